/*
 * Times the making of the game's audio in three benchmarks: the whole bank, then its tunes and its
 * one-shot effects through their own generator functions, so that a change in the bank's cost can
 * be traced to one kind.
 */
#include <benchmark/benchmark.h>

#include "content/audio/Music.h"
#include "content/audio/SoundBank.h"
#include "content/audio/SoundEffects.h"

namespace {

// The whole bank, as the game builds it at start; reported with the sound it makes per
// millisecond of work.
void BM_BuildSoundBank(benchmark::State& state) {
    size_t samples = 0;
    for (auto _ : state) {
        // The bank lives for one iteration, so freeing its clips is timed along with building
        // them.
        content::SoundBank bank = content::buildSoundBank();
        // Starting again from zero leaves the size of one bank after the loop, not a running sum;
        // the item count below multiplies by the iterations itself.
        samples = 0;
        for (auto& c : bank.oneShots()) samples += c->samples.size();
        for (auto& c : bank.tunes()) samples += c->samples.size();
        benchmark::DoNotOptimize(bank);
    }
    state.counters["audio_seconds"] = static_cast<double>(samples) / 44100.0;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * samples));
}
BENCHMARK(BM_BuildSoundBank)->Unit(benchmark::kMillisecond);

// The three tunes alone: most of the bank's cost.
void BM_BuildTunes(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(content::menuTune());
        benchmark::DoNotOptimize(content::levelTune());
        benchmark::DoNotOptimize(content::loadingTune());
    }
}
BENCHMARK(BM_BuildTunes)->Unit(benchmark::kMillisecond);

void BM_BuildOneShots(benchmark::State& state) {
    for (auto _ : state) {
        // The braced list needs one common function type, so a new maker must share the others'
        // signature. One iteration makes all fifteen effects.
        for (auto make :
             {content::jumpSound, content::slideSound, content::sideSound, content::coinSound,
              content::diamondSound, content::hitSound, content::throwSound, content::propHitSound,
              content::hurtSound, content::clickSound, content::prizeSound, content::successSound,
              content::failSound, content::husbandHit1Sound, content::husbandHit2Sound})
            benchmark::DoNotOptimize(make());
    }
}
BENCHMARK(BM_BuildOneShots)->Unit(benchmark::kMillisecond);

}  // namespace
