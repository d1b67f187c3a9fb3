#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rp {

// The one way the game reads and writes the files of its data directory.

// No file the game reads is allowed to be larger: a record of a whole game's progress
// is a few kilobytes.
constexpr std::size_t kMaxDataFileBytes = 1 << 20;

struct FileRead {
    enum Status {
        Read,        // `text` holds the whole file
        Absent,      // nothing by that name
        Refused,     // not a regular file, or over the size cap: a bad file
        Unreadable,  // there, but it could not be read (permissions, an I/O error)
    };
    Status status = Absent;
    std::string text;
    // Why it was refused or could not be read, to follow the file's name in a line.
    std::string why;
};

// Reads a whole file without ever blocking: opened non-blocking, then it must be a
// regular file of at most `maxBytes`. A FIFO, a device or a directory is refused
// unread. `injectedError` (a test seam) fails the read with that errno.
FileRead readDataFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxDataFileBytes,
                      int injectedError = 0);

// Replaces `dir/name` atomically: a unique temporary file `.<name>.tmp-<pid>-<n>` in the
// same directory, fsynced, renamed over the name, then the directory fsynced. A reader
// sees the old file or the new one, never a mix. On failure the temporary file is
// removed and the old file untouched. `crashBeforeRename` (a test seam) stops after the
// temporary file is synced, leaving it behind, with no error.
struct FileWrite {
    bool replaced = false;
    // Why it failed; or, when replaced, that the directory could not be synced.
    std::string error;
};
FileWrite writeFileAtomically(const std::filesystem::path& dir, const std::string& name,
                              const std::string& data, bool crashBeforeRename = false);

// True for the temporary files `writeFileAtomically` leaves when it dies writing a
// `.json` file (every file the game writes there is one).
bool isUnfinishedWrite(const std::string& fileName);

// Moves a bad file aside as `<name>.corrupt-<UTC yyyymmddThhmmss>` (then `-2`, `-3` ...),
// never over an earlier one. Returns the new name, or the reason it stayed where it is.
struct KeptAside {
    std::optional<std::string> name;
    std::string error;
};
KeptAside keepAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

// A rename is only durable once the directory that holds the names is synced.
bool syncDirectory(const std::filesystem::path& dir);

}  // namespace rp
