#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "FileText.h"

namespace fuzz {

namespace fs = std::filesystem;

// One data directory for the whole fuzzing process, emptied before every input.
class FuzzFolder {
public:
    FuzzFolder() {
        std::string pattern = (fs::temp_directory_path() / "rp-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
    }
    ~FuzzFolder() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& dir() const { return dir_; }

    // A fresh folder holding only `name` with exactly these bytes.
    void hold(const std::string& name, const uint8_t* data, size_t size) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path(), ec);
        testfiles::spit(dir_ / name, std::string(reinterpret_cast<const char*>(data), size));
    }

    // What became of `name` after a loader read it: in place with the bytes it was
    // given (accepted, or refused and left alone), or moved aside whole (refused). A file
    // gone, changed, or kept aside short is the player's data lost: the run stops there.
    enum class Fate { InPlace, KeptAside };
    Fate fateOf(const std::string& name, const std::string& bytes) const {
        std::optional<std::string> aside;
        int asideCount = 0;
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string file = e.path().filename().string();
            if (file.rfind(name + ".corrupt", 0) != 0) continue;
            ++asideCount;
            aside = testfiles::slurp(e.path());
        }
        const bool inPlace = fs::exists(fs::symlink_status(dir_ / name));
        if (inPlace) {
            expect(asideCount == 0, name + " was both kept aside and left in place");
            expect(testfiles::slurp(dir_ / name) == bytes, name + " was changed by reading it");
            return Fate::InPlace;
        }
        expect(asideCount == 1, name + " vanished instead of being kept aside");
        expect(aside == bytes, name + " kept aside is not the file it was");
        return Fate::KeptAside;
    }

    // A broken promise is a crash for the fuzzer, with the reason on stderr.
    static void expect(bool ok, const std::string& what) {
        if (ok) return;
        std::fprintf(stderr, "broken: %s\n", what.c_str());
        std::abort();
    }

private:
    fs::path dir_;
};

}  // namespace fuzz
