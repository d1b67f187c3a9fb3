/*
 * Reads, replaces and sets aside whole files through POSIX calls, and hands system call failures
 * back as text in the returned struct. A write goes to a temporary file, is synced, renamed over
 * the target and made durable by syncing the directory, in that order. The temporary name carries
 * kTempMark, which isUnfinishedWrite later looks for to recognise leftovers. A file set aside is
 * renamed, never copied or opened.
 */
#include "platform/storage/DataFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace rp {

namespace fs = std::filesystem;

namespace {

// Shared by the writer and isUnfinishedWrite: leftovers under another mark would no longer be
// recognised.
const std::string kTempMark = ".tmp-";

std::string errnoText(int err) {
    return std::strerror(err);
}

// One write may take only part of the data, so the loop goes on from where it stopped. On failure
// errno is left for the caller.
bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string utcStamp(std::chrono::system_clock::time_point t) {
    std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%S", &tm);
    return buf;
}

// Closes the descriptor on every return path; the negative value of a failed open is skipped.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

FileRead readDataFile(const fs::path& path, std::size_t maxBytes, int injectedError) {
    FileRead out;
    auto unreadable = [&](int err) {
        out.status = FileRead::Unreadable;
        out.why = errnoText(err);
        out.text.clear();
        return out;
    };
    // Non-blocking, so a named pipe with no writer cannot hold the start; the check of
    // the kind comes before any read.
    Fd file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) {
        // Nothing by that name, or no directory to hold it: absent either way.
        if (errno == ENOENT || errno == ENOTDIR) return out;
        return unreadable(errno);
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) return unreadable(errno);
    // Set before the checks, so the early returns below count as refusals unless they go through
    // unreadable().
    out.status = FileRead::Refused;
    if (!S_ISREG(st.st_mode)) {
        out.why = std::string("is ") + kindOf(st.st_mode);
        return out;
    }
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        out.why = tooLarge;
        return out;
    }
    // Comes after the checks of kind and size, so the injected error reaches only files that would
    // really be read.
    if (injectedError) return unreadable(injectedError);
    // A file that grows while it is read is still held to the cap.
    out.text.resize(static_cast<size_t>(st.st_size) + 1);
    size_t have = 0;
    for (;;) {
        // The buffer starts one byte over the reported size: an unchanged 10-byte file fills 10 of
        // 11, and the next read returns 0 without growing it. With a cap of 15, a growing file
        // gets a buffer of 16, and filling that last byte proves it too large.
        if (have == out.text.size()) {
            if (out.text.size() > maxBytes) {
                out.text.clear();
                out.why = tooLarge;
                return out;
            }
            out.text.resize(std::min(out.text.size() * 2, maxBytes + 1));
        }
        ssize_t n = ::read(file.fd, out.text.data() + have, out.text.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            return unreadable(errno);
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    out.text.resize(have);
    out.status = FileRead::Read;
    return out;
}

bool syncDirectory(const fs::path& dir) {
    Fd d{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    return d.fd >= 0 && ::fsync(d.fd) == 0;
}

// ".a.json.tmp-41-1" matches; "a.json" does not, having neither the leading dot nor the mark.
bool isUnfinishedWrite(const std::string& fileName) {
    // Only the data files' own temporaries: anything else a player keeps there stays.
    return fileName.size() > 1 && fileName[0] == '.' &&
           fileName.find(".json" + kTempMark) != std::string::npos;
}

FileWrite writeFileAtomically(const fs::path& dir, const std::string& name, const std::string& data,
                              bool crashBeforeRename) {
    // Atomic, so threads of one process get different numbers; the process id separates processes,
    // and O_EXCL refuses a name that still exists.
    static std::atomic<unsigned long> counter{0};
    FileWrite out;
    auto failed = [&](std::string why) {
        out.error = std::move(why);
        return out;
    };
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return failed("cannot create " + dir.string() + ": " + ec.message());

    fs::path target = dir / name;
    fs::path temp =
        dir / ("." + name + kTempMark + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return failed("cannot create a file in " + dir.string() + ": " + errnoText(errno));
    bool written = writeAll(fd, data);
    // Saved at once, because the close and unlink below may overwrite errno.
    int err = errno;
    if (written && ::fsync(fd) != 0) {
        written = false;
        err = errno;
    }
    // Closing can report a late write error. It counts only if nothing failed earlier, so the
    // first cause is the one reported.
    if (::close(fd) != 0 && written) {
        written = false;
        err = errno;
    }
    if (!written) {
        ::unlink(temp.c_str());
        return failed(errnoText(err));
    }
    if (crashBeforeRename) return out;
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return failed("cannot replace " + name + ": " + errnoText(err));
    }
    // Set before the directory sync, since the new content is already in place: a failed sync
    // gives replaced with an error text.
    out.replaced = true;
    if (!syncDirectory(dir)) out.error = "could not sync " + dir.string() + ": " + errnoText(errno);
    return out;
}

KeptAside keepAside(const fs::path& file, std::chrono::system_clock::time_point now) {
    KeptAside out;
    std::error_code ec;
    // Empty for a bare file name, which is why the sync at the end falls back to ".".
    const fs::path dir = file.parent_path();
    const std::string base = file.filename().string() + ".corrupt-" + utcStamp(now);
    fs::path aside = dir / base;
    // A rename that refuses to replace, so an earlier file kept aside is never lost even
    // to another process; a FIFO or a device moves aside without ever being opened.
    for (int n = 2;; ++n) {
        int rc = ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE);
        // The fallback sets EEXIST itself, so a taken name follows the same path as with the flag.
        // symlink_status does not follow links, so a dangling link also counts as taken.
        if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without the flag: look, then rename.
            rc = fs::exists(fs::symlink_status(aside, ec)) ? (errno = EEXIST, -1)
                                                           : ::rename(file.c_str(), aside.c_str());
        }
        if (rc == 0) break;
        // Only a taken name is worth another try; any other error would come back for each new
        // suffix.
        if (errno != EEXIST) {
            out.error = errnoText(errno);
            return out;
        }
        aside = dir / (base + "-" + std::to_string(n));
    }
    syncDirectory(dir.empty() ? fs::path(".") : dir);
    out.name = aside.filename().string();
    return out;
}

}  // namespace rp
