// output_path.h -- the replay's output files: the one check, and the safe write
//
// Snapshots and GIFs both go through here. The check runs before the first
// frame and opens nothing, so a refused run creates, changes and removes
// nothing. A picture is written to a new file without a name (O_TMPFILE) in
// its target's folder and linked in place of the target only once it is
// complete, so a failed write, or any end of the process, leaves whatever was
// at the path as it was and no new file. Where the file system refuses
// O_TMPFILE, the new file has a name (.vantor-replay-XXXXXX) from the start,
// removed again by every end but SIGKILL. A symlink is followed: the link
// stays and the file it leads to gets the picture.
#pragma once

#include <cstddef>  // size_t
#include <string>
#include <vector>

// True when path can take a picture: it names a regular file that may be
// written, or nothing yet in a folder where a file may be made; a symlink is
// judged by the file it leads to. A directory, device, FIFO or socket is
// refused without being opened. On failure reason says why, e.g. "No such
// file or directory" or "a FIFO, not a regular file".
bool CheckOutputPath(const std::string& path, std::string& reason);

// The file that path writes, as "device:inode/name" of the folder and the
// name at the end of its symlinks: two paths that lead to one file get the
// same text. Empty when the folder cannot be found (a path the check refuses).
std::string OutputFileIdentity(const std::string& path);

// ---- writing ----

// false: every new file is a named one, as where O_TMPFILE is refused (the tests' switch)
extern bool OutputFilesUnnamed;

struct OutputFile {
    std::string                Target;      // where the picture goes: the path, or the end of its symlinks
    std::string                Temporary;   // the named new file in Target's folder; empty when unnamed or none
    int                        Descriptor = -1;
    int                        Error = 0;   // errno of the first failed write; 0 while none failed
    std::vector<unsigned char> Buffer;      // bytes not yet handed to the file
};

// Checks path as CheckOutputPath does and makes the new file beside its
// target, with the target's mode when it exists, else 0666 less the umask.
bool CreateOutputFile(const std::string& path, OutputFile& file, std::string& reason);

// Buffered; a failure shows in file.Error and at CommitOutputFile.
void WriteOutput(OutputFile& file, const void* bytes, size_t size);

// Writes out the rest, syncs, and puts the new file in place of the target:
// a link for a new target, else a rename over it. On any failure the new
// file is removed, the target is left as it was, and reason says why.
bool CommitOutputFile(OutputFile& file, std::string& reason);

// Closes and removes the new file; nothing when none is open.
void DiscardOutputFile(OutputFile& file);
