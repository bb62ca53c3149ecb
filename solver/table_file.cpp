// table_file.cpp -- the solver's table files: header, checksum, atomic write
#include "solver/table_file.h"

#include <fcntl.h>      // open
#include <sys/stat.h>   // mkdir
#include <unistd.h>     // read, write, fsync, close, unlink

#include <cerrno>
#include <cstdio>       // rename
#include <cstdlib>      // getenv, mkstemp
#include <cstring>      // memcpy, memcmp

constexpr char TableMagic[8] = {'V', 'N', 'T', 'R', 'T', 'B', 'L', '\n'};

struct TableFileHeader {
    char     Magic[8];
    uint32_t Format;        // the layout of the payload, raised with every change
    uint32_t HeaderBytes;   // sizeof this header, as written
    uint64_t Digest;        // of what the tables were built from
    uint64_t PayloadBytes;
    uint64_t Checksum;      // DigestBytes of the payload
};

static uint64_t Mix(uint64_t digest, uint64_t word)
{
    digest ^= word;
    digest = (digest << 31 | digest >> 33) * 0x9e3779b97f4a7c15u;
    return digest ^ digest >> 29;
}

// Eight bytes at a time, then the rest one by one; the count closes it.
uint64_t DigestBytes(const void* bytes, size_t count, uint64_t digest)
{
    const auto* in = static_cast<const uint8_t*>(bytes);
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t word;
        memcpy(&word, in + i, 8);
        digest = Mix(digest, word);
    }
    for (; i < count; i++)
        digest = Mix(digest, in[i] | 0x100u);
    return Mix(digest, count);
}

// Reads or writes count bytes whole, through short transfers; false at the
// end of the file or an error. transfer is read or write.
template <typename Byte, typename Transfer>
static bool Whole(int fd, Byte* at, size_t count, Transfer transfer)
{
    while (count > 0) {
        const ssize_t done = transfer(fd, at, count);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        at += done;
        count -= static_cast<size_t>(done);
    }
    return true;
}

static bool ReadWhole(int fd, void* to, size_t count)
{
    return Whole(fd, static_cast<uint8_t*>(to), count, read);
}

static bool WriteWhole(int fd, const void* from, size_t count)
{
    return Whole(fd, static_cast<const uint8_t*>(from), count, write);
}

static bool HeaderFits(const TableFileHeader& header, uint32_t format, uint64_t digest, off_t fileBytes)
{
    return memcmp(header.Magic, TableMagic, sizeof TableMagic) == 0 && header.Format == format &&
           header.HeaderBytes == sizeof header && header.Digest == digest &&
           header.PayloadBytes == static_cast<uint64_t>(fileBytes) - sizeof header;
}

bool ReadTableFile(const std::string& path, uint32_t format, uint64_t digest, std::vector<uint8_t>& payload)
{
    payload.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info = {};
    TableFileHeader header = {};
    bool good = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= static_cast<off_t>(sizeof header) &&
                ReadWhole(fd, &header, sizeof header) && HeaderFits(header, format, digest, info.st_size);
    if (good) {
        payload.resize(header.PayloadBytes);
        good = ReadWhole(fd, payload.data(), payload.size()) &&
               DigestBytes(payload.data(), payload.size()) == header.Checksum;
    }
    close(fd);
    if (!good)
        payload.clear();
    return good;
}

// Every folder on the way to path's own, made when missing (owner only, as a cache's).
static bool MakeFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

bool WriteTableFile(const std::string& path, uint32_t format, uint64_t digest, const std::vector<uint8_t>& payload)
{
    if (!MakeFolders(path))
        return false;
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0)
        return false;
    TableFileHeader header = {};
    memcpy(header.Magic, TableMagic, sizeof TableMagic);
    header.Format = format;
    header.HeaderBytes = sizeof header;
    header.Digest = digest;
    header.PayloadBytes = payload.size();
    header.Checksum = DigestBytes(payload.data(), payload.size());
    bool good = fchmod(fd, 0644) == 0 && WriteWhole(fd, &header, sizeof header) &&
                WriteWhole(fd, payload.data(), payload.size()) && fsync(fd) == 0;
    good = close(fd) == 0 && good;
    good = good && rename(temporary.c_str(), path.c_str()) == 0;
    if (!good)
        unlink(temporary.c_str());
    return good;
}

std::string TableCacheFolder()
{
#ifdef __EMSCRIPTEN__
    return "";      // a page's files would be one more copy of the tables in its own memory
#endif
    const char* cache = getenv("XDG_CACHE_HOME");
    if (cache != nullptr && cache[0] == '/')
        return std::string(cache) + "/vantor";
    const char* home = getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.cache/vantor";
    return "";
}
