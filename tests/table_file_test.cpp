// table_file_test.cpp -- the solver's table files: read back whole, refused when anything differs, written atomically
#include <gtest/gtest.h>

#include <dirent.h>     // opendir: the files left in a folder
#include <sys/stat.h>   // mkdir
#include <sys/wait.h>   // waitpid
#include <unistd.h>     // fork, _exit

#include <algorithm>    // sort
#include <cstdlib>      // system, getenv, setenv
#include <fstream>
#include <string>
#include <vector>

#include "solver/table_file.h"

// Drives WriteTableFile and ReadTableFile on real files below the cache folder. Each file test
// takes an emptied folder from TestFolder, writes a computed Payload under this Format and Digest,
// and reads it back with the same pair, or with one of the two off by one to be refused. FileBytes
// and WriteBytes go round the table code, so that a test can damage a good file byte by byte.
// FilesIn shows what a write left behind. The first test changes the environment that
// TableCacheFolder reads, so it has to put it back for the others.
constexpr uint32_t Format = 7;
constexpr uint64_t Digest = 0x0123456789abcdefu;

// A folder of its own for each test, under the cache folder the tests are given.
static std::string TestFolder(const std::string& name)
{
    const std::string folder = TableCacheFolder() + "/table-file-test/" + name;
    std::string command = "rm -rf '" + folder + "'";
    // With -f, rm also succeeds when the folder is not there yet. The folder is only removed here;
    // the first write makes it again.
    EXPECT_EQ(0, system(command.c_str()));
    return folder;
}

static std::vector<uint8_t> Payload(size_t size, uint8_t seed)
{
    std::vector<uint8_t> payload(size);
    // 131 is odd, so i * 131 runs through all 256 byte values before it repeats, and i >> 11
    // shifts the pattern by one every 2048 bytes. With seed 1, bytes 0, 1 and 2 are 1, 132 and 7,
    // and byte 2048 is 2. Two different seeds give payloads that differ in every byte.
    for (size_t i = 0; i < size; i++)
        payload[i] = static_cast<uint8_t>(i * 131 + seed + (i >> 11));
    return payload;
}

static std::vector<uint8_t> FileBytes(const std::string& path)
{
    // A file that cannot be opened gives an empty vector.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The stream is closed when it goes out of scope, so the bytes are with the system once the
    // function returns.
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

static std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    // Names that start with a dot are left out, "." and ".." among them. readdir promises no
    // order, so a caller that expects several names must sort them.
    for (dirent* entry = readdir(dir); entry != nullptr; entry = readdir(dir))
        if (entry->d_name[0] != '.')
            names.push_back(entry->d_name);
    closedir(dir);
    return names;
}

TEST(TableFile, TheCacheFolderFollowsXdgCacheHomeAndHome)
{
    const char* cache = getenv("XDG_CACHE_HOME");
    ASSERT_NE(nullptr, cache) << "the tests run with XDG_CACHE_HOME in their build folder";
    EXPECT_EQ(std::string(cache) + "/vantor", TableCacheFolder());
    // Copied before the first unsetenv or setenv, since either may invalidate what getenv
    // returned.
    const std::string kept = cache;
    const char* home = getenv("HOME");
    const std::string keptHome = home != nullptr ? home : "";
    unsetenv("XDG_CACHE_HOME");
    setenv("HOME", "/nowhere/home", 1);
    EXPECT_EQ("/nowhere/home/.cache/vantor", TableCacheFolder());
    setenv("XDG_CACHE_HOME", "relative/cache", 1);
    EXPECT_EQ("/nowhere/home/.cache/vantor", TableCacheFolder()) << "a relative XDG_CACHE_HOME is ignored";
    unsetenv("HOME");
    EXPECT_EQ("", TableCacheFolder()) << "neither set: no cache";
    // From the first unsetenv on the checks are EXPECT, which do not leave the test, so this
    // restore is reached even after a failure.
    setenv("XDG_CACHE_HOME", kept.c_str(), 1);
    if (home != nullptr)
        setenv("HOME", keptHome.c_str(), 1);
}

TEST(TableFile, AFileWrittenReadsBackWhole)
{
    const std::string folder = TestFolder("whole") + "/deeper";
    const std::string path = folder + "/tables.bin";
    const std::vector<uint8_t> payload = Payload(100003, 1);
    ASSERT_TRUE(WriteTableFile(path, Format, Digest, payload)) << "the folders on the way are made";
    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadTableFile(path, Format, Digest, read));
    EXPECT_EQ(payload, read);
    EXPECT_EQ(std::vector<std::string>{"tables.bin"}, FilesIn(folder)) << "no temporary file left";
}

// Any difference from what was written, or from what the reader expects, and the file is refused.
TEST(TableFile, AChangedForeignOrShortFileIsRefused)
{
    const std::string folder = TestFolder("refused");
    const std::string path = folder + "/tables.bin";
    const std::vector<uint8_t> payload = Payload(4096, 2);
    ASSERT_TRUE(WriteTableFile(path, Format, Digest, payload));
    const std::vector<uint8_t> good = FileBytes(path);
    // The offsets follow the file's layout: the payload starts at byte 40, so a cut to 20 bytes
    // ends inside the header.
    struct Case {
        const char* what;
        size_t at;      // the byte changed, or the size cut to
        bool cut;
    } cases[] = {
        {"the magic", 0, false}, {"the format", 8, false}, {"the digest", 16, false}, {"the size", 24, false},
        {"the checksum", 32, false}, {"the payload's first byte", 40, false}, {"its last", good.size() - 1, false},
        {"cut inside the header", 20, true}, {"cut by a byte", good.size() - 1, true}, {"empty", 0, true},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so only one thing is wrong at a time. The XOR flips a
        // single bit and therefore changes the byte whatever its value.
        std::vector<uint8_t> bytes = good;
        if (c.cut)
            bytes.resize(c.at);
        else
            bytes[c.at] ^= 0x10;
        WriteBytes(path, bytes);
        // Starts with one byte in it, so the check for empty shows that a refused read clears the
        // caller's vector.
        std::vector<uint8_t> read = {1};
        EXPECT_FALSE(ReadTableFile(path, Format, Digest, read)) << c.what;
        EXPECT_TRUE(read.empty()) << c.what;
    }
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    WriteBytes(path, longer);
    std::vector<uint8_t> read;
    EXPECT_FALSE(ReadTableFile(path, Format, Digest, read)) << "a byte more";
    // The good bytes are put back first, so that only the arguments differ in the next two reads.
    WriteBytes(path, good);
    EXPECT_FALSE(ReadTableFile(path, Format + 1, Digest, read)) << "another format";
    EXPECT_FALSE(ReadTableFile(path, Format, Digest + 1, read)) << "another model";
    // As long as the good file, so its size alone does not give it away.
    WriteBytes(path, std::vector<uint8_t>(good.size(), 'x'));
    EXPECT_FALSE(ReadTableFile(path, Format, Digest, read)) << "a foreign file";
    EXPECT_FALSE(ReadTableFile(folder + "/missing.bin", Format, Digest, read));
    EXPECT_FALSE(ReadTableFile(folder, Format, Digest, read)) << "a folder";
    // The good bytes are accepted at the end, which shows that the refusals above came from the
    // changes and not from the path.
    WriteBytes(path, good);
    EXPECT_TRUE(ReadTableFile(path, Format, Digest, read)) << "the file as written";
}

TEST(TableFile, AWriteThatCannotBeDoneLeavesNothing)
{
    const std::string folder = TestFolder("blocked");
    const std::string path = folder + "/tables.bin";
    // A plain file cannot serve as a folder, not even for root, so this fails under any user where
    // a permission bit might not.
    ASSERT_TRUE(WriteTableFile(folder + "/file", Format, Digest, Payload(10, 3)));
    EXPECT_FALSE(WriteTableFile(folder + "/file/tables.bin", Format, Digest, Payload(10, 3))) << "a file on the way";
    ASSERT_EQ(0, mkdir(path.c_str(), 0700));
    EXPECT_FALSE(WriteTableFile(path, Format, Digest, Payload(10, 3))) << "a folder in its place";
    std::vector<std::string> left = FilesIn(folder);
    std::sort(left.begin(), left.end());
    // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ((std::vector<std::string>{"file", "tables.bin"}), left) << "no temporary file left";
}

// Writers at the same time: the file is always one of theirs, whole.
TEST(TableFile, WritersAtOnceLeaveOneWholeFile)
{
    const std::string folder = TestFolder("racing");
    const std::string path = folder + "/tables.bin";
    constexpr int Writers = 4;
    // 4194304 bytes for each write; 4 writers with 5 rounds make 20 writes to the one path.
    const size_t size = 4u << 20;
    pid_t children[Writers];
    for (int i = 0; i < Writers; i++) {
        children[i] = fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            // The write stands to the left of &&, so every round is run even after one has failed.
            // _exit ends the child without running the rest of the tests or flushing output
            // buffers copied from the parent.
            bool good = true;
            for (int round = 0; round < 5; round++)
                good = WriteTableFile(path, Format, Digest, Payload(size, static_cast<uint8_t>(i))) && good;
            _exit(good ? 0 : 1);
        }
    }
    // Once there is a file, every read finds one whole.
    bool there = false;
    // Reads race with the writers. A refusal is allowed until the first whole read; from then on
    // "there" stays true and a refusal fails the test.
    for (int reads = 0; reads < 100; reads++) {
        std::vector<uint8_t> read;
        const bool whole = ReadTableFile(path, Format, Digest, read);
        EXPECT_TRUE(whole || !there) << "read " << reads;
        there = there || whole;
    }
    // All writers must be done before the final checks. WEXITSTATUS means something only after a
    // normal exit, so WIFEXITED is asked first.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadTableFile(path, Format, Digest, read));
    // The writers' payloads differ in every byte, so a mixture of two would equal none of them.
    bool one = false;
    for (int i = 0; i < Writers; i++)
        one = one || read == Payload(size, static_cast<uint8_t>(i));
    EXPECT_TRUE(one) << "the file is not any writer's";
    EXPECT_EQ(std::vector<std::string>{"tables.bin"}, FilesIn(folder)) << "temporary files left";
}
