// snapshot.h -- a frame's picture as a PNG file
#pragma once

// Writes width x height RGB pixels, 8 bits per channel, whose rows run
// bottom-up as GL reads them back; the file has them top-down. The same
// pixels give the same file bytes. Returns false if the file cannot be written.
bool WriteSnapshotPng(const char* path, const unsigned char* bottomUpRgb, int width, int height);
