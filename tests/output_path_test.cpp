// output_path_test.cpp -- the replay's output files: the check that opens
// nothing, and the new file renamed over the target only when complete
#include <gtest/gtest.h>

#include <fcntl.h>          // open: the target held open across a replace
#include <sys/socket.h>     // socket, bind: a socket to refuse
#include <sys/stat.h>       // mkfifo, stat, chmod, umask
#include <grp.h>            // setgroups: the refusals as a user
#include <sys/un.h>         // sockaddr_un
#include <sys/wait.h>       // waitpid
#include <unistd.h>         // close, dup2, getuid, symlink, read, fork, setuid

#include <cerrno>           // ENOSPC
#include <cstdlib>          // mkdtemp
#include <cstdio>           // printf, fflush
#include <cstring>          // strncpy, strerror
#include <filesystem>       // remove_all, directory_iterator: the fixture's folder
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "replay/output_path.h"

class OutputPath : public testing::Test {
protected:
    std::string dir;        // a fresh folder per test: ctest runs the tests side by side

    void SetUp() override
    {
        std::string name = testing::TempDir() + "output_path_test.XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(&name[0]));
        dir = name;
    }

    void TearDown() override
    {
        chmod(dir.c_str(), 0700);
        std::filesystem::remove_all(dir);
    }

    std::string At(const std::string& name) const { return dir + "/" + name; }

    void Put(const std::string& name, const std::string& text) const
    {
        std::ofstream(At(name), std::ios::binary) << text;
    }

    std::string Text(const std::string& name) const
    {
        std::ifstream in(At(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The names in the folder: a temporary file left behind shows here.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.insert(entry.path().filename().string());
        return names;
    }

    void MakeSocket(const std::string& name) const
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const std::string path = At(name);
        ASSERT_LT(path.size(), sizeof address.sun_path);
        strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(0, bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address));
        close(fd);
    }

    // A new file for name with text written, not yet committed.
    void Create(const std::string& name, OutputFile& file, const std::string& text) const
    {
        std::string reason;
        ASSERT_TRUE(CreateOutputFile(At(name), file, reason)) << reason;
        WriteOutput(file, text.data(), text.size());
    }
};

// The writing tests run twice: with the new file unnamed until it is in
// place, and with the named new file of a file system without O_TMPFILE.
class NewFile : public OutputPath, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        OutputPath::SetUp();
        OutputFilesUnnamed = GetParam();
    }

    void TearDown() override
    {
        OutputFilesUnnamed = true;
        OutputPath::TearDown();
    }
};

INSTANTIATE_TEST_SUITE_P(OutputPath, NewFile, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Unnamed" : "Named"; });

// A FIFO opened for writing would block here for ever, and a device opened
// would be acted on: the check must only look at them.
TEST_F(OutputPath, EveryKindOfFileButARegularOneIsRefusedByKindWithoutBeingOpened)
{
    ASSERT_EQ(0, mkdir(At("folder").c_str(), 0755));
    ASSERT_EQ(0, mkfifo(At("fifo").c_str(), 0644));
    MakeSocket("socket");
    Put("plain", "x");
    ASSERT_EQ(0, symlink("fifo", At("to-fifo").c_str()));
    ASSERT_EQ(0, symlink("/dev/null", At("to-null").c_str()));
    ASSERT_EQ(0, symlink("loop", At("loop").c_str()));
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {At("folder"), "a directory, not a regular file"},
        {"/dev/null", "a character device, not a regular file"},
        {At("fifo"), "a FIFO, not a regular file"},
        {At("socket"), "a socket, not a regular file"},
        {At("to-fifo"), "it leads to '" + At("fifo") + "', a FIFO, not a regular file"},
        {At("to-null"), "it leads to '/dev/null', a character device, not a regular file"},
        {At("loop"), "Too many levels of symbolic links"},
        {At("missing/a.png"), "No such file or directory"},
        {At("plain/a.png"), "Not a directory"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_FALSE(CheckOutputPath(c.path, reason)) << c.path;
        EXPECT_EQ(c.reason, reason) << c.path;
    }
    struct stat status;
    ASSERT_EQ(0, stat(At("fifo").c_str(), &status));
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ((std::set<std::string>{"folder", "fifo", "socket", "plain", "to-fifo", "to-null", "loop"}), Names());
}

TEST_F(OutputPath, ARegularFileANewNameAndSymlinksToEitherAreAcceptedAndLeftAsTheyWere)
{
    Put("plain", "old");
    ASSERT_EQ(0, symlink("plain", At("to-plain").c_str()));
    ASSERT_EQ(0, symlink("not-yet", At("dangling").c_str()));
    for (const char* name : {"plain", "new.png", "to-plain", "dangling"}) {
        std::string reason;
        EXPECT_TRUE(CheckOutputPath(At(name), reason)) << name << ": " << reason;
    }
    EXPECT_EQ("old", Text("plain"));
    EXPECT_EQ((std::set<std::string>{"plain", "to-plain", "dangling"}), Names());
}

// Root may write anything, so the refusals by permission are a user's: as
// root, the checks run in a child process that has become nobody, in the
// fixture's folder made nobody's own, and fail if it cannot become nobody.
static void AsAUser(const std::string& dir, const std::function<void()>& checks)
{
    if (getuid() != 0) {
        checks();
        return;
    }
    const uid_t nobody = 65534;
    ASSERT_EQ(0, chown(dir.c_str(), nobody, nobody)) << strerror(errno);
    fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0) << strerror(errno);
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0 || getuid() != nobody) {
            printf("cannot become the user nobody: %s\n", strerror(errno));
            fflush(stdout);
            _exit(2);
        }
        checks();
        fflush(stdout);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the checks as nobody failed, status " << status;
}

TEST_F(OutputPath, AFileOrFolderThatMayNotBeWrittenIsRefusedForAUser)
{
    AsAUser(dir, [&] {
        Put("locked", "old");
        ASSERT_EQ("old", Text("locked"));
        ASSERT_EQ(0, chmod(At("locked").c_str(), 0444));
        std::string reason;
        EXPECT_FALSE(CheckOutputPath(At("locked"), reason));
        EXPECT_EQ("Permission denied", reason);
        ASSERT_EQ(0, chmod(dir.c_str(), 0555));
        EXPECT_FALSE(CheckOutputPath(At("new.png"), reason));
        EXPECT_EQ("Permission denied", reason);
    });
}

// The old file stays whole until the rename: a reader that has it open
// still reads the old bytes afterwards, where a rewrite in place would
// have changed them under it.
TEST_P(NewFile, CommitReplacesTheTargetByRenameKeepingItsMode)
{
    Put("shot.png", "old");
    ASSERT_EQ(0, chmod(At("shot.png").c_str(), 0640));
    const int reader = open(At("shot.png").c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    OutputFile file;
    Create("shot.png", file, "new picture");
    EXPECT_EQ("old", Text("shot.png"));
    // The target, and the new file beside it only where it has a name.
    EXPECT_EQ(GetParam() ? 1u : 2u, Names().size());
    std::string reason;
    ASSERT_TRUE(CommitOutputFile(file, reason)) << reason;
    EXPECT_EQ("new picture", Text("shot.png"));
    char old[8] = {};
    EXPECT_EQ(3, read(reader, old, sizeof old));
    EXPECT_STREQ("old", old);
    close(reader);
    struct stat status;
    ASSERT_EQ(0, stat(At("shot.png").c_str(), &status));
    EXPECT_EQ(0640u, status.st_mode & 07777);
    EXPECT_EQ(std::set<std::string>{"shot.png"}, Names());
    EXPECT_TRUE(file.Temporary.empty());
}

TEST_P(NewFile, ANewFileGetsTheUsualModeAndEveryBytePastTheBuffer)
{
    const mode_t mask = umask(027);
    OutputFile file;
    const std::string picture(200000, 'p');     // several of the writer's buffers
    Create("new.png", file, picture);
    std::string reason;
    EXPECT_TRUE(CommitOutputFile(file, reason)) << reason;
    umask(mask);
    EXPECT_EQ(picture, Text("new.png"));
    struct stat status;
    ASSERT_EQ(0, stat(At("new.png").c_str(), &status));
    EXPECT_EQ(0640u, status.st_mode & 07777);
    EXPECT_EQ(std::set<std::string>{"new.png"}, Names());
}

// The link stays a link; the file it leads to, or would lead to, gets the picture.
TEST_P(NewFile, ASymlinkIsFollowedAndStays)
{
    Put("plain", "old");
    ASSERT_EQ(0, mkdir(At("sub").c_str(), 0755));
    ASSERT_EQ(0, symlink("../plain", At("sub/to-plain").c_str()));
    ASSERT_EQ(0, symlink("not-yet", At("dangling").c_str()));
    for (const char* name : {"sub/to-plain", "dangling"}) {
        OutputFile file;
        Create(name, file, std::string("via ") + name);
        std::string reason;
        EXPECT_TRUE(CommitOutputFile(file, reason)) << name << ": " << reason;
    }
    EXPECT_EQ("via sub/to-plain", Text("plain"));
    EXPECT_EQ("via dangling", Text("not-yet"));
    struct stat status;
    ASSERT_EQ(0, lstat(At("sub/to-plain").c_str(), &status));
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    ASSERT_EQ(0, lstat(At("dangling").c_str(), &status));
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ((std::set<std::string>{"plain", "sub", "dangling", "not-yet"}), Names());
}

// A write that fails, however it fails, leaves the old file and no new one.
TEST_P(NewFile, AFailedWriteLeavesTheTargetAsItWasAndNoNewFile)
{
    const struct {
        const char* how;
        void (*breakFile)(OutputFile&);
        const char* reason;
    } cases[] = {
        {"an error noted", [](OutputFile& file) { file.Error = ENOSPC; }, "No space left on device"},
        {"a full disk under the descriptor",
         [](OutputFile& file) {
             const int full = open("/dev/full", O_WRONLY);
             ASSERT_GE(full, 0);
             ASSERT_EQ(file.Descriptor, dup2(full, file.Descriptor));
             close(full);
         },
         "No space left on device"},
        {"the descriptor closed", [](OutputFile& file) { close(file.Descriptor); }, "Bad file descriptor"},
    };
    for (const auto& c : cases) {
        Put("shot.png", "old");
        OutputFile file;
        Create("shot.png", file, "new picture");
        c.breakFile(file);
        std::string reason;
        EXPECT_FALSE(CommitOutputFile(file, reason)) << c.how;
        EXPECT_EQ(c.reason, reason) << c.how;
        EXPECT_EQ("old", Text("shot.png")) << c.how;
        EXPECT_EQ(std::set<std::string>{"shot.png"}, Names()) << c.how;
    }
}

// Between the check and the rename something else took the name: it is
// not replaced.
TEST_P(NewFile, ATargetThatIsNoLongerARegularFileIsNotReplaced)
{
    OutputFile file;
    Create("shot.png", file, "new picture");
    ASSERT_EQ(0, mkfifo(At("shot.png").c_str(), 0644));
    std::string reason;
    EXPECT_FALSE(CommitOutputFile(file, reason));
    EXPECT_EQ("a FIFO now, not a regular file", reason);
    struct stat status;
    ASSERT_EQ(0, lstat(At("shot.png").c_str(), &status));
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(std::set<std::string>{"shot.png"}, Names());
}

TEST_P(NewFile, DiscardRemovesTheNewFileAndLeavesTheTarget)
{
    Put("shot.png", "old");
    OutputFile file;
    Create("shot.png", file, std::string(100000, 'p'));
    DiscardOutputFile(file);
    EXPECT_EQ("old", Text("shot.png"));
    EXPECT_EQ(std::set<std::string>{"shot.png"}, Names());
    EXPECT_EQ(-1, file.Descriptor);
    DiscardOutputFile(file);    // nothing open: nothing to do
    std::string reason;
    EXPECT_FALSE(CommitOutputFile(file, reason));
    EXPECT_EQ("no file open", reason);
}

TEST_P(NewFile, CreateRefusesWhatTheCheckRefusesAndMakesNothing)
{
    ASSERT_EQ(0, mkfifo(At("fifo").c_str(), 0644));
    OutputFile file;
    std::string reason;
    EXPECT_FALSE(CreateOutputFile(At("fifo"), file, reason));
    EXPECT_EQ("a FIFO, not a regular file", reason);
    EXPECT_FALSE(CreateOutputFile(At("missing/a.png"), file, reason));
    EXPECT_EQ("No such file or directory", reason);
    EXPECT_TRUE(file.Temporary.empty());
    EXPECT_EQ(std::set<std::string>{"fifo"}, Names());
}

// An unnamed new file shows in the folder at no moment before it is in
// place, also when it replaces a file, which takes a rename.
TEST_F(OutputPath, AnUnnamedNewFileHasNoNameBeforeItsPlace)
{
    ASSERT_TRUE(OutputFilesUnnamed);
    Put("old.png", "old");
    for (const char* name : {"new.png", "old.png"}) {
        const std::set<std::string> before = Names();
        OutputFile file;
        Create(name, file, std::string("picture for ") + name);
        EXPECT_TRUE(file.Temporary.empty()) << name;
        EXPECT_EQ(before, Names()) << name;
        std::string reason;
        ASSERT_TRUE(CommitOutputFile(file, reason)) << name << ": " << reason;
        EXPECT_EQ(std::string("picture for ") + name, Text(name));
    }
    EXPECT_EQ((std::set<std::string>{"old.png", "new.png"}), Names());
}

// A file that turns up at a new target between the check and the commit is
// replaced, as one that was there from the start would have been.
TEST_P(NewFile, AFileMadeAtTheTargetMeanwhileIsReplaced)
{
    OutputFile file;
    Create("new.png", file, "new picture");
    Put("new.png", "someone else's");
    std::string reason;
    ASSERT_TRUE(CommitOutputFile(file, reason)) << reason;
    EXPECT_EQ("new picture", Text("new.png"));
    EXPECT_EQ(std::set<std::string>{"new.png"}, Names());
}
