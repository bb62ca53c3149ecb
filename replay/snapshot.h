// snapshot.h -- a frame's picture as a PNG file
#pragma once

#include <string>

// Writes width x height RGB pixels, 8 bits per channel, whose rows run
// bottom-up as GL reads them back; the file has them top-down. The same
// pixels give the same file bytes. The PNG is made in memory and goes to a
// new file beside the target, renamed over it when complete (output_path.h):
// on failure the target is as it was and reason says why.
bool WriteSnapshotPng(const std::string& path, const unsigned char* bottomUpRgb, int width, int height,
                      std::string& reason);
