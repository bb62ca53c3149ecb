// output_path.cpp -- checking an output path without opening it; the new file and its place
//
// A path is judged by stat and access alone: opening a FIFO blocks until a
// reader comes, and opening a device acts on it. The one thing opened in the
// check is the folder, with O_TMPFILE, which makes a file without a name that
// goes when it is closed: it shows whether a file can really be made there
// (a read-only mount, or root, whom access lets through) and leaves nothing.
//
// The picture itself goes to such an unnamed file too, which nothing, not
// even SIGKILL, can leave behind; it gets its name only when complete.
#include "replay/output_path.h"

#include <fcntl.h>      // open: O_TMPFILE; linkat
#include <sys/random.h> // getrandom: the name an unnamed file takes for its rename
#include <sys/stat.h>   // stat, lstat, fchmod, umask
#include <unistd.h>     // access, readlink, write, fsync, close, unlink, fchown, linkat

#include <cerrno>       // errno
#include <cstdio>       // rename
#include <cstdlib>      // mkostemp
#include <cstring>      // strerror

#include "replay/run_cleanup.h"   // the new files go whatever ends the run

constexpr int    MaxLinkHops = 40;             // as the kernel allows, then ELOOP
constexpr size_t OutputBufferSize = 1 << 16;   // bytes gathered before one write
constexpr char   TemporaryName[] = ".vantor-replay-XXXXXX";
constexpr int    MaxNameTries = 100;           // names taken before the rename gives up, as mkostemp's

// What a path leads to: the file a picture would replace or create.
struct OutputTarget {
    std::string Path;           // the path, or the end of its chain of symlinks
    bool        Exists = false; // a regular file is there
    struct stat Status = {};    // its status when it exists
};

static bool Refuse(std::string& reason, const std::string& why)
{
    reason = why;
    return false;
}

static bool RefuseErrno(std::string& reason, int error)
{
    return Refuse(reason, strerror(error));
}

static std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

static const char* FileKind(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    return "a special file";
}

static bool ReadLink(const std::string& link, std::string& target)
{
    std::vector<char> text(256);
    for (;;) {
        const ssize_t length = readlink(link.c_str(), text.data(), text.size());
        if (length < 0)
            return false;
        if (static_cast<size_t>(length) < text.size()) {
            target.assign(text.data(), static_cast<size_t>(length));
            return true;
        }
        text.resize(text.size() * 2);
    }
}

// The name at the end of path's symlinks, which the rename must replace;
// the folders on the way are the kernel's to follow.
static bool FollowLinks(const std::string& path, std::string& target, std::string& reason)
{
    target = path;
    for (int hops = 0; hops <= MaxLinkHops; hops++) {
        struct stat status;
        if (lstat(target.c_str(), &status) != 0)
            return errno == ENOENT || RefuseErrno(reason, errno);
        if (!S_ISLNK(status.st_mode))
            return true;
        std::string link;
        if (!ReadLink(target, link))
            return RefuseErrno(reason, errno);
        if (link[0] == '/') {
            target = link;
            continue;
        }
        std::string folder = FolderOf(target);
        folder += '/';
        target = folder + link;
    }
    return RefuseErrno(reason, ELOOP);
}

// What open says where O_TMPFILE is not there: a file system without it, or
// a kernel that takes the flag for O_DIRECTORY alone.
static bool TmpFileUnsupported(int error)
{
    return error == EOPNOTSUPP || error == EISDIR;
}

// A new file can be made in folder: it is a searchable, writable directory,
// and the file system takes a file there.
static bool CheckFolder(const std::string& folder, std::string& reason)
{
    struct stat status;
    if (stat(folder.c_str(), &status) != 0)
        return RefuseErrno(reason, errno);
    if (!S_ISDIR(status.st_mode))
        return RefuseErrno(reason, ENOTDIR);
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return RefuseErrno(reason, errno);
    const int probe = open(folder.c_str(), O_WRONLY | O_TMPFILE | O_EXCL | O_CLOEXEC, 0600);
    if (probe >= 0) {
        close(probe);
        return true;
    }
    // A kernel or file system without O_TMPFILE: access has answered.
    return TmpFileUnsupported(errno) || RefuseErrno(reason, errno);
}

// stat follows the path as an open would, so the kernel's own rules on
// following links (protected_symlinks) apply; a missing file is only a
// missing file when stat says ENOENT.
static bool FindOutputTarget(const std::string& path, OutputTarget& target, std::string& reason)
{
    struct stat status = {};
    const bool found = stat(path.c_str(), &status) == 0;
    if (!found && errno != ENOENT)
        return RefuseErrno(reason, errno);
    if (!FollowLinks(path, target.Path, reason))
        return false;
    const std::string via = target.Path == path ? "" : "it leads to '" + target.Path + "', ";
    if (found && !S_ISREG(status.st_mode))
        return Refuse(reason, via + FileKind(status.st_mode) + ", not a regular file");
    target.Exists = found;
    target.Status = status;
    // An existing file that may not be written is not replaced behind its back.
    if (found && access(target.Path.c_str(), W_OK) != 0)
        return RefuseErrno(reason, errno);
    return CheckFolder(FolderOf(target.Path), reason);
}

bool CheckOutputPath(const std::string& path, std::string& reason)
{
    OutputTarget target;
    return FindOutputTarget(path, target, reason);
}

static std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string OutputFileIdentity(const std::string& path)
{
    std::string target, reason;
    struct stat folder;
    if (!FollowLinks(path, target, reason) || stat(FolderOf(target).c_str(), &folder) != 0)
        return "";
    return std::to_string(folder.st_dev) + ":" + std::to_string(folder.st_ino) + "/" + NameOf(target);
}

// ---- writing ----

static mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The replaced file's permissions (not set-id or sticky bits, which new
// contents must not inherit), and its owner as far as we may give it.
static bool TakeOverAttributes(int descriptor, const OutputTarget& target)
{
    if (!target.Exists)
        return fchmod(descriptor, NewFileMode()) == 0;
    if (fchown(descriptor, target.Status.st_uid, target.Status.st_gid) != 0) {
        // Only root may give a file away: otherwise the new file stays ours.
    }
    return fchmod(descriptor, target.Status.st_mode & 0777) == 0;
}

bool OutputFilesUnnamed = true;

// A kernel or file system without O_TMPFILE, or the tests' choice.
static int OpenUnnamed(const std::string& folder)
{
    if (!OutputFilesUnnamed) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return open(folder.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0600);
}

// The named new file of the fallback, on the clean-up list from the start.
static int OpenNamed(const std::string& folder, std::string& name)
{
    name = folder + "/" + TemporaryName;
    const int descriptor = mkostemp(&name[0], O_CLOEXEC);
    if (descriptor >= 0)
        RememberFile(name.c_str());
    return descriptor;
}

bool CreateOutputFile(const std::string& path, OutputFile& file, std::string& reason)
{
    OutputTarget target;
    if (!FindOutputTarget(path, target, reason))
        return false;
    const std::string folder = FolderOf(target.Path);
    std::string name;
    int descriptor = OpenUnnamed(folder);
    if (descriptor < 0 && TmpFileUnsupported(errno))
        descriptor = OpenNamed(folder, name);
    if (descriptor < 0)
        return RefuseErrno(reason, errno);
    file.Target = target.Path;
    file.Temporary = name;
    file.Descriptor = descriptor;
    file.Error = 0;
    file.Buffer.clear();
    if (!TakeOverAttributes(descriptor, target)) {
        const int error = errno;
        DiscardOutputFile(file);
        return RefuseErrno(reason, error);
    }
    return true;
}

// Every byte of the buffer, or the errno of the write that failed.
static void FlushOutput(OutputFile& file)
{
    size_t done = 0;
    while (file.Error == 0 && done < file.Buffer.size()) {
        const ssize_t written = write(file.Descriptor, file.Buffer.data() + done, file.Buffer.size() - done);
        if (written > 0)
            done += static_cast<size_t>(written);
        else if (written == 0)
            file.Error = EIO;
        else if (errno != EINTR)
            file.Error = errno;
    }
    file.Buffer.clear();
}

void WriteOutput(OutputFile& file, const void* bytes, size_t size)
{
    if (file.Error != 0)
        return;
    const unsigned char* first = static_cast<const unsigned char*>(bytes);
    file.Buffer.insert(file.Buffer.end(), first, first + size);
    if (file.Buffer.size() >= OutputBufferSize)
        FlushOutput(file);
}

// Just before the rename: what is at the target now may still be replaced.
static bool StillReplaceable(const std::string& target, std::string& reason)
{
    struct stat status;
    if (lstat(target.c_str(), &status) != 0)
        return errno == ENOENT || RefuseErrno(reason, errno);
    return S_ISREG(status.st_mode) ||
           Refuse(reason, std::string(S_ISLNK(status.st_mode) ? "a symlink" : FileKind(status.st_mode)) +
                              " now, not a regular file");
}

// A name for the unnamed file beside the target, as mkostemp would pick one.
static std::string RandomTemporaryName(const std::string& folder)
{
    constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[6] = {};
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        // Fewer random bytes only make a taken name likelier: linkat then says EEXIST.
    }
    std::string name = folder + "/" + TemporaryName;
    for (size_t i = 0; i < sizeof bytes; i++)
        name[name.size() - sizeof bytes + i] = Letters[bytes[i] % (sizeof Letters - 1)];
    return name;
}

// linkat through /proc gives an unnamed file a name without the privilege
// that AT_EMPTY_PATH needs.
static bool LinkUnnamed(int descriptor, const std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// A new target takes the unnamed file's first name at once. One that is
// there is replaced by a rename, which needs a name to rename from: the file
// has one, on the clean-up list, only between the link and the rename.
static bool PlaceUnnamed(const OutputFile& file, std::string& reason)
{
    if (LinkUnnamed(file.Descriptor, file.Target))
        return true;
    if (errno != EEXIST)
        return RefuseErrno(reason, errno);
    for (int tries = 0; tries < MaxNameTries; tries++) {
        const std::string name = RandomTemporaryName(FolderOf(file.Target));
        RememberFile(name.c_str());
        if (!LinkUnnamed(file.Descriptor, name)) {
            const int error = errno;
            ForgetFile(name.c_str());
            if (error == EEXIST)
                continue;
            return RefuseErrno(reason, error);
        }
        const bool renamed = rename(name.c_str(), file.Target.c_str()) == 0 || RefuseErrno(reason, errno);
        if (!renamed)
            unlink(name.c_str());
        ForgetFile(name.c_str());
        return renamed;
    }
    return RefuseErrno(reason, EEXIST);
}

static bool PlaceNamed(const OutputFile& file, std::string& reason)
{
    if (rename(file.Temporary.c_str(), file.Target.c_str()) != 0)
        return RefuseErrno(reason, errno);
    ForgetFile(file.Temporary.c_str());
    return true;
}

// fsync before the file gets its place: close reports no error of a write
// the kernel has not done yet (NFS, a full disk found at write-back), and
// after a crash the path holds either the old file or the whole new one. A
// named file is closed before its rename, so that close's report counts too;
// an unnamed one stays open until it has its name.
bool CommitOutputFile(OutputFile& file, std::string& reason)
{
    if (file.Descriptor < 0)
        return Refuse(reason, "no file open");
    FlushOutput(file);
    const bool named = !file.Temporary.empty();
    int error = file.Error;
    if (error == 0 && fsync(file.Descriptor) != 0)
        error = errno;
    if (named) {
        if (close(file.Descriptor) != 0 && error == 0)
            error = errno;
        file.Descriptor = -1;
    }
    bool placed = error == 0 ? StillReplaceable(file.Target, reason) : RefuseErrno(reason, error);
    if (placed)
        placed = named ? PlaceNamed(file, reason) : PlaceUnnamed(file, reason);
    if (named && placed)
        file.Temporary.clear();
    DiscardOutputFile(file);
    return placed;
}

void DiscardOutputFile(OutputFile& file)
{
    if (file.Descriptor >= 0)
        close(file.Descriptor);
    file.Descriptor = -1;
    if (!file.Temporary.empty()) {
        unlink(file.Temporary.c_str());
        ForgetFile(file.Temporary.c_str());
        file.Temporary.clear();
    }
    file.Buffer.clear();
}
