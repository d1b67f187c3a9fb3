#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "content/audio/Score.h"
#include "content/audio/SoundBank.h"
#include "content/audio/Synth.h"

using namespace content;

namespace {

constexpr float kFull = 32767.0f;

struct Level {
    float peak = 0, rms = 0, mean = 0;
};

Level measure(const rp::AudioClip& c) {
    Level l;
    double sum = 0, squares = 0;
    for (int16_t s : c.samples) {
        sum += s;
        squares += double(s) * s;
        l.peak = std::max(l.peak, std::abs(float(s)) / kFull);
    }
    const double n = double(std::max<size_t>(1, c.samples.size()));
    l.mean = float(sum / n) / kFull;
    l.rms = float(std::sqrt(squares / n)) / kFull;
    return l;
}

// The largest step between neighbouring samples in [from, to).
int largestStep(const std::vector<int16_t>& s, size_t from, size_t to) {
    int top = 0;
    for (size_t i = from + 1; i < to; ++i) top = std::max(top, std::abs(s[i] - s[i - 1]));
    return top;
}

}  // namespace

TEST(SoundBank, EveryClipIsAudibleWithinRangeCentredAndTheOneShotsStartAndEndAtRest) {
    const SoundBank& bank = soundBank();
    auto shots = bank.oneShots();
    auto tunes = bank.tunes();
    std::vector<rp::ClipRef> all = shots;
    all.insert(all.end(), tunes.begin(), tunes.end());
    for (const rp::ClipRef& clip : all) {
        ASSERT_TRUE(clip);
        SCOPED_TRACE(clip->name);
        EXPECT_EQ(clip->sampleRate, 44100);
        Level l = measure(*clip);
        EXPECT_GT(l.rms, 0.03f);
        EXPECT_GT(l.peak, 0.3f);
        EXPECT_LT(l.peak, 0.95f);
        EXPECT_LT(std::abs(l.mean), 0.005f);
    }
    for (const rp::ClipRef& clip : shots) {
        SCOPED_TRACE(clip->name);
        EXPECT_GE(clip->seconds(), 0.01);
        EXPECT_LE(clip->seconds(), 2.5);
        EXPECT_LE(std::abs(clip->samples.front()), 1);
        EXPECT_LE(std::abs(clip->samples.back()), 1);
    }
    for (const rp::ClipRef& clip : tunes) {
        SCOPED_TRACE(clip->name);
        EXPECT_GE(clip->seconds(), 8.0);
        EXPECT_LE(clip->seconds(), 16.0);
    }
}

TEST(SoundBank, TunesLoopWithoutAStepAtTheSeam) {
    // Played in a loop the last sample is followed by the first: that step must look like
    // any other step around it, not like a note cut off.
    const size_t window = 441;  // 10 ms either side
    for (const rp::ClipRef& tune : soundBank().tunes()) {
        SCOPED_TRACE(tune->name);
        const auto& s = tune->samples;
        ASSERT_GT(s.size(), 2 * window);
        int seam = std::abs(s.back() - s.front());
        int around = std::max(largestStep(s, s.size() - window, s.size()), largestStep(s, 0, window));
        EXPECT_LE(seam, around + around / 2);
        // ... and the tune really rings across it: a loop that fell silent there would pass
        // the step test trivially.
        float tail = 0;
        for (size_t i = s.size() - window; i < s.size(); ++i)
            tail = std::max(tail, std::abs(float(s[i])) / kFull);
        EXPECT_GT(tail, 0.01f);
    }
}

TEST(SoundBank, IsMadeOnceAndItsClipsAreDistinctAndOfModestSize) {
    const SoundBank& bank = soundBank();
    EXPECT_EQ(&bank, &soundBank());

    auto all = bank.oneShots();
    for (auto& t : bank.tunes()) all.push_back(t);
    std::set<std::string> names;
    std::set<std::vector<int16_t>> waves;
    size_t samples = 0;
    for (auto& c : all) {
        names.insert(c->name);
        waves.insert(c->samples);
        samples += c->samples.size();
    }
    EXPECT_EQ(names.size(), all.size());
    EXPECT_EQ(waves.size(), all.size());  // e.g. the husband's two hits are two sounds
    // Under a minute of sound in all: the bank is built at start.
    EXPECT_LT(samples, size_t(60 * 44100));
}

TEST(Synth, ALoopingBufferWrapsATailRoundToItsStartAndAOneShotDropsIt) {
    synth::Tone t;
    t.held = 0.1f;
    t.env = {0.001f, 0.0f, 1.0f, 0.01f};
    const size_t n = synth::samplesFor(0.2);
    for (bool loop : {true, false}) {
        synth::Buffer b(n, loop);
        b.add(t, 0.15);  // rings on 0.06 s past the end
        float head = 0;
        for (size_t i = 0; i < synth::samplesFor(0.05); ++i) head = std::max(head, std::abs(b.data()[i]));
        if (loop)
            EXPECT_GT(head, 0.1f);
        else
            EXPECT_EQ(head, 0.0f);
    }
}

TEST(Synth, EnvelopeRisesThroughItsAttackHoldsAndFallsToNothingAfterItsRelease) {
    synth::Adsr env{0.1f, 0.2f, 0.5f, 0.3f};
    struct Case {
        float t, held, want;
    } cases[] = {
        {-0.1f, 1.0f, 0.0f},   // before the note
        {0.05f, 1.0f, 0.5f},   // half way up
        {0.1f, 1.0f, 1.0f},    // the top
        {5.0f, 10.0f, 0.5f},   // long held: the sustain level
        {10.3f, 10.0f, 0.0f},  // released
        {0.05f, 0.05f, 0.5f},  // released during the attack, from where it got to
    };
    for (auto c : cases) EXPECT_NEAR(env.level(c.t, c.held), c.want, 1e-3f) << c.t;
    EXPECT_LT(env.level(1.2f, 1.0f), env.level(1.0f, 1.0f));
}

TEST(Score, ReadsNotesHoldsRestsAndBarLines) {
    auto notes = score::parseMelody("A4 - . C#5 | Bb3 - - x E5");
    struct Want {
        int step, steps, midi;
    } want[] = {{0, 2, 69}, {3, 1, 73}, {4, 3, 58}, {8, 1, 76}};
    ASSERT_EQ(notes.size(), std::size(want));
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].step, want[i].step) << i;
        EXPECT_EQ(notes[i].steps, want[i].steps) << i;
        EXPECT_EQ(notes[i].midi, want[i].midi) << i;
    }
    // A hold after a rest or an unreadable token holds nothing.
    EXPECT_EQ(score::parseMelody(". - x - C4").size(), 1u);

    auto hits = score::parseDrums("x.o. |x...");
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[1].step, 2);
    EXPECT_FLOAT_EQ(hits[1].velocity, 0.5f);
    EXPECT_EQ(hits[2].step, 4);
}
