#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "platform/core/World.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SaveStore.h"
#include "support/TempDir.h"

namespace rp::testing {

// A fresh data directory per test, removed afterwards; worlds made on it stand for
// separate runs of the game.
struct StorageFixture : ::testing::Test {
    testsupport::TempDir root{"rp-storage"};
    std::filesystem::path dir = root / "data";
    std::unique_ptr<World> world;

    StorageFixture() { restart(); }
    ~StorageFixture() override {
        // A test may have locked the data directory; it must still go.
        std::error_code ec;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    }

    // A new run of the game on the same data directory.
    void restart() {
        world = std::make_unique<World>(1);
        store().setDirectory(dir);
    }
    SaveStore& store() { return world->system<SaveStore>(); }
    PreferenceStore& prefs() { return world->system<PreferenceStore>(); }

    void writeRaw(const std::string& file, const std::string& content) {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / file, std::ios::binary) << content;
    }
    std::string readRaw(const std::string& file) const {
        std::ifstream in(dir / file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::set<std::string> files() const {
        std::set<std::string> out;
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(dir, ec)) out.insert(e.path().filename().string());
        return out;
    }
    std::vector<std::string> errors() const { return world->log().errors(); }
};

}  // namespace rp::testing
