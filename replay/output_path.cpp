// output_path.cpp -- whether an output file of the replay can be written
#include "replay/output_path.h"

#include <cerrno>       // errno: why the path cannot be written
#include <cstdio>       // fopen, remove
#include <cstring>      // strerror
#include <sys/stat.h>   // stat: whether the file was there before the check

bool CheckOutputPath(const std::string& path, std::string& reason)
{
    struct stat before;
    const bool existed = stat(path.c_str(), &before) == 0;
    FILE* file = fopen(path.c_str(), "ab");
    if (file == nullptr) {
        reason = strerror(errno);
        return false;
    }
    fclose(file);
    if (!existed)
        remove(path.c_str());
    return true;
}
