// table_file.h -- the solver's tables kept between runs: one file, checked whole before it is trusted
//
// A file holds a header (its kind, the format, a digest of what the tables
// were built from, the payload's size and checksum) and the payload. A file
// that differs in any of these, or is cut short, is refused. A file is written
// under a name of its own in the same folder and renamed over the old one, so
// that a reader sees a whole file or none, whoever writes at the same time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

uint64_t DigestBytes(const void* bytes, size_t count, uint64_t digest = 0);    // a 64-bit digest, continued from digest

// The payload of the file at path when its header says format and digest and
// the payload checks; false otherwise, payload then empty.
bool ReadTableFile(const std::string& path, uint32_t format, uint64_t digest, std::vector<uint8_t>& payload);

// Writes the file whole through a temporary in its folder, making the
// folders on the way; false when any step fails (then nothing is left behind).
bool WriteTableFile(const std::string& path, uint32_t format, uint64_t digest, const std::vector<uint8_t>& payload);

// $XDG_CACHE_HOME/vantor, or $HOME/.cache/vantor; empty when neither is set,
// and in the browser, which keeps no files.
std::string TableCacheFolder();
