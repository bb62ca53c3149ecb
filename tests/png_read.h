// png_read.h -- a PNG snapshot read back as top-down RGB, for the tests
#pragma once

#include <string>
#include <vector>

// The picture's pixels, 8 bits a channel, rows top-down; false when the
// file cannot be read as a PNG.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgb);
