#include <cstdlib>

// Linked into every test binary and run before its first test, whether ctest starts
// it or a person does: the player's data directory, and HOME's fallback for it, point
// into the build, so a world that quits without a folder of its own saves there and
// scripts/check-data-guard.sh fails the run. The games the tests start inherit it.
namespace {

const bool guarded = [] {
    setenv("XDG_DATA_HOME", RP_PLAYER_DATA_GUARD, 1);
    setenv("HOME", RP_TEST_HOME, 1);
    setenv("RP_BINARY_DIR", RP_TEST_BINARY_DIR, 0);
    return true;
}();

}  // namespace
