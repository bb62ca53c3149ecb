// video_frames.h -- the page's video pictures as the browser's encoder takes them
//
// 4:2:0 planes (Y, then U, then V) with the BT.601 matrix in studio range, as
// vantor-replay's videos are: each chroma sample the mean of its 2 x 2 pixels.
// No GL here.
#pragma once

#include <vector>

// A plane's size for a picture size: whole chroma samples, so an odd size is
// padded by one, the last column or row repeated.
int VideoCodedSize(int size);

// Top-down RGB of width x height as I420 planes of the coded size.
void RgbToI420(const std::vector<unsigned char>& rgb, int width, int height, std::vector<unsigned char>& planes);
