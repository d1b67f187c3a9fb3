#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "StorageFixture.h"

namespace rp {
namespace {

using KilledSave = testing::StorageFixture;

// Record n: its number and a body that can only belong to it, long enough that a
// write of it is more than one small block.
nlohmann::json record(int64_t n) {
    return {{"n", n}, {"body", std::string(48 * 1024, static_cast<char>('a' + n % 26))}};
}

// The rounds a run makes; RP_KILL_ROUNDS asks for more (docs/ARCHITECTURE.md, the CI section).
int rounds() {
    const char* asked = std::getenv("RP_KILL_ROUNDS");
    return asked ? std::max(1, std::atoi(asked)) : 300;
}

}  // namespace

// A process saving one record after another is killed at a moment nobody chose: the next
// start reads a whole record, the last one it had saved or the one it was saving, and
// nothing is ever taken for damaged.
TEST_F(KilledSave, ASaveKilledAtAnyMomentLeavesTheLastRecordOrTheNext) {
    ASSERT_TRUE(store().save("GameData", record(0)));
    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed());
    int64_t last = 0;  // the newest record known to be saved
    const int total = rounds();
    for (int round = 0; round < total; ++round) {
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child: save the next records for as long as it lives, saying after
            // each which one is safely stored.
            close(acks[0]);
            World world(1);
            world.system<SaveStore>().setDirectory(dir);
            for (int64_t n = last + 1;; ++n)
                if (world.system<SaveStore>().save("GameData", record(n)) &&
                    write(acks[1], &n, sizeof n) != sizeof n)
                    _exit(1);
        }
        close(acks[1]);
        usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        int64_t acked = last;
        for (int64_t n; read(acks[0], &n, sizeof n) == sizeof n;) acked = n;
        close(acks[0]);

        restart();
        const auto loaded = store().load("GameData");
        ASSERT_TRUE(loaded.has_value()) << "round " << round << ": the record is gone";
        const int64_t n = loaded->at("n").get<int64_t>();
        ASSERT_TRUE(n == acked || n == acked + 1)
            << "round " << round << ": read " << n << ", saved " << acked;
        ASSERT_EQ(*loaded, record(n)) << "round " << round << ": record " << n << " is not whole";
        last = n;
    }
    EXPECT_EQ(errors(), std::vector<std::string>{});
    for (const std::string& f : files()) EXPECT_EQ(f, "GameData.json") << "left behind";
}

}  // namespace rp
