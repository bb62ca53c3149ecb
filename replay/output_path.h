// output_path.h -- the one check of every file the replay writes
//
// Snapshots and GIFs both go through it, before the first frame, so that a
// refused run writes nothing.
#pragma once

#include <string>

// True when path can be written: it is opened for appending once (an existing
// file keeps its bytes) and a file that only the check created is removed
// again. On failure reason says why, e.g. "No such file or directory".
bool CheckOutputPath(const std::string& path, std::string& reason);
