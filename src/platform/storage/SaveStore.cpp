#include "platform/storage/SaveStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/core/World.h"

namespace rp {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxKeyBytes = 128;
const std::string kTempMark = ".json.tmp-";

// Keys come from outside: print them so they stay on one line.
std::string printable(const std::string& key) {
    std::string out;
    for (char c : key.substr(0, kMaxKeyBytes)) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    if (key.size() > kMaxKeyBytes) out += "...";
    return out;
}

std::string errnoText(int err) {
    return std::strerror(err);
}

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

// A rename is only durable once the directory that holds the names is synced.
bool syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string utcStamp(std::chrono::system_clock::time_point t) {
    std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%S", &tm);
    return buf;
}

}  // namespace

fs::path defaultDataDirectory() {
    // The XDG rule: a relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "rolling-pin-run";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "rolling-pin-run";
    return fs::path("rolling-pin-run");
}

bool isSafeStorageKey(const std::string& key) {
    if (key.empty() || key.size() > kMaxKeyBytes) return false;
    if (key.find("..") != std::string::npos) return false;
    for (char c : key)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

SaveStore::SaveStore(World& world) : world_(world), dir_(defaultDataDirectory()) {}

void SaveStore::setDirectory(fs::path dir) {
    dir_ = std::move(dir);
    swept_ = false;
}

void SaveStore::fail(const std::string& line) {
    world_.log().write(std::string(Log::errorPrefix) + "save store: " + line);
}

bool SaveStore::checkKey(const std::string& key, const char* what) {
    if (isSafeStorageKey(key)) return true;
    fail(std::string("refused to ") + what + " the unsafe key \"" + printable(key) + "\"");
    return false;
}

void SaveStore::sweepUnfinishedWrites() {
    // A temporary file left behind is a write that died before its rename: the record
    // it was to replace is still whole, so the leftover only goes.
    if (swept_) return;
    std::error_code ec;
    if (!fs::is_directory(dir_, ec)) return;
    swept_ = true;
    for (auto it = fs::directory_iterator(dir_, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() < 2 || name[0] != '.' || name.find(kTempMark) == std::string::npos) continue;
        std::error_code rm;
        if (fs::remove(it->path(), rm))
            world_.log().write("save store: removed the unfinished write " + name);
    }
}

std::optional<nlohmann::json> SaveStore::load(const std::string& key) {
    if (!checkKey(key, "load")) return std::nullopt;
    sweepUnfinishedWrites();
    fs::path path = pathOf(key);
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (!fs::exists(status)) return std::nullopt;
    if (!fs::is_regular_file(status)) {
        fail("cannot read " + key + ": " + path.filename().string() + " is not a plain file");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in.is_open()) text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        fail("cannot read " + key + ": " + errnoText(errno));
        return std::nullopt;
    }
    std::string content = text.str();
    if (content.find_first_not_of(" \t\r\n") == std::string::npos) {
        quarantine(key, "is empty");
        return std::nullopt;
    }
    auto value = nlohmann::json::parse(content, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        quarantine(key, "is not valid JSON");
        return std::nullopt;
    }
    return value;
}

bool SaveStore::exists(const std::string& key) {
    return load(key).has_value();
}

bool SaveStore::save(const std::string& key, const nlohmann::json& value) {
    if (!checkKey(key, "save")) return false;
    std::string data;
    try {
        data = value.dump(2) + "\n";
    } catch (const std::exception& e) {
        fail("cannot save " + key + ": " + e.what());
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) {
        fail("cannot save " + key + ": cannot create " + dir_.string() + ": " + ec.message());
        return false;
    }
    sweepUnfinishedWrites();

    fs::path target = pathOf(key);
    fs::path temp =
        dir_ / ("." + key + kTempMark + std::to_string(::getpid()) + "-" + std::to_string(++tempCounter_));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        fail("cannot save " + key + ": cannot create a file in " + dir_.string() + ": " + errnoText(errno));
        return false;
    }
    bool written = writeAll(fd, data);
    int err = errno;
    if (written && ::fsync(fd) != 0) {
        written = false;
        err = errno;
    }
    if (::close(fd) != 0 && written) {
        written = false;
        err = errno;
    }
    if (!written) {
        ::unlink(temp.c_str());
        fail("cannot save " + key + ": " + errnoText(err));
        return false;
    }
    if (crashBeforeRename_) return false;
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        fail("cannot save " + key + ": cannot replace " + target.filename().string() + ": " + errnoText(err));
        return false;
    }
    if (!syncDirectory(dir_))
        fail("saved " + key + " but could not sync " + dir_.string() + ": " + errnoText(errno));
    return true;
}

void SaveStore::quarantine(const std::string& key, const std::string& reason) {
    if (!checkKey(key, "quarantine")) return;
    fs::path path = pathOf(key);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return;
    std::string base = key + ".json.corrupt-" + utcStamp(clock());
    fs::path aside = dir_ / base;
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = dir_ / (base + "-" + std::to_string(n));
    std::string file = path.filename().string();
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        // Left where it is rather than removed: a damaged record may still be worth
        // rescuing by hand. It keeps reading as absent.
        fail(file + " " + reason + "; could not keep it aside: " + errnoText(errno));
        return;
    }
    syncDirectory(dir_);
    fail(file + " " + reason + "; kept aside as " + aside.filename().string());
}

}  // namespace rp
