#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace fs = std::filesystem;

// The built game started in the prototypes scene from the command line, for a minute
// headless with its log on: no step fails, whatever the runner meets.
TEST(PrototypesApp, AMinuteHeadlessFromTheCommandLineLogsNoError) {
    const char* bin = std::getenv("RP_BINARY_DIR");
    if (!bin) GTEST_SKIP() << "RP_BINARY_DIR not set (run through ctest)";
    const testsupport::TempDir temp{"rp-prototypes"};
    const fs::path& dir = temp.path();
    const fs::path log = dir / "log.txt";
    const std::string cmd = (fs::path(bin) / "rollingpin").string() + " --data-dir " + dir.string() +
                            " --headless --start-scene prototypes --frames 3600 --log 2>" + log.string();
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(log);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
    }
    EXPECT_GT(lines, 0) << "the fallen runner's lines, at least";
}
