/*
 * Checks the seeded number generator behind `range`: integer ranges leave out their upper bound,
 * float ranges include it. Each test builds its own `Random` from a fixed seed, so even the
 * statistical checks give the same result on every run. `draws()` shows whether the generator was
 * used at all, which is how empty ranges and scripted values are told apart from real draws.
 * Scripted values are queued on the same object and answer `range` before the generator does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "platform/core/Random.h"

using rp::Random;

// Recorded runs are replayed from their seed: these first draws are a promise to every
// record file written so far, whatever compiler built the game.
TEST(Random, TheFirstDrawsOfASeedAreFixed) {
    Random ints(4);
    std::vector<int> firstInts;
    for (int i = 0; i < 8; ++i) firstInts.push_back(ints.range(0, 100));
    EXPECT_EQ(firstInts, (std::vector<int>{78, 45, 59, 6, 54, 5, 84, 3}));

    Random wide(4);
    EXPECT_EQ(wide.range(INT_MIN, INT_MAX), 1226420565);
    EXPECT_EQ(wide.range(INT_MIN, INT_MAX), -198299739);

    // The same seed gives the same fractions whatever type is asked for: 0.7855 here is the 78 of
    // the integers above, and 0.4538 the 45. The third, 0.4713 in [-2.5, 2.5], lies 0.594 of the
    // way up, matching the 59.
    Random floats(4);
    EXPECT_EQ(floats.range(0.0f, 1.0f), 0.785548329f);
    EXPECT_EQ(floats.range(0.0f, 1.0f), 0.453829736f);
    EXPECT_EQ(floats.range(-2.5f, 2.5f), 0.471253276f);
}

TEST(Random, IntegersFallInTheHalfOpenRangeAndReachBothEnds) {
    struct Case {
        int a, b;
    };
    for (Case c : {Case{0, 2}, Case{0, 10}, Case{-3, 3}, Case{-10, -7}, Case{5, 6}, Case{0, 100},
                   Case{INT_MAX - 3, INT_MAX}, Case{INT_MIN, INT_MIN + 3}}) {
        SCOPED_TRACE(::testing::Message() << "[" << c.a << "," << c.b << ")");
        Random r(7);
        std::set<int> seen;
        // With at most 100 values in a range, 5000 draws leave a practically zero chance of
        // missing one.
        for (int i = 0; i < 5000; ++i) {
            int v = r.range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            seen.insert(v);
        }
        // The assertions above keep strangers out of the set, so a size equal to the width proves
        // that no value was skipped.
        EXPECT_EQ(static_cast<int>(seen.size()), c.b - c.a) << "every value drawn";
    }
}

TEST(Random, TheWidestIntegerRangeStaysInsideAndSpreadsToItsEnds) {
    Random r(9);
    int lo = INT_MAX, hi = INT_MIN;
    for (int i = 0; i < 20000; ++i) {
        int v = r.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Dividing before multiplying keeps the limit inside int: -21474836 * 99 = -2126008764. About
    // 0.5% of the range lies beyond it at each end, so some 100 of the 20000 draws should land
    // there.
    EXPECT_LT(lo, INT_MIN / 100 * 99);
    EXPECT_GT(hi, INT_MAX / 100 * 99);
}

TEST(Random, AnEmptyIntegerRangeGivesItsLowerBoundAndDrawsNothing) {
    Random r(3);
    EXPECT_EQ(r.range(4, 4), 4);
    // With the bounds reversed the first argument comes back, not the smaller one.
    EXPECT_EQ(r.range(4, 1), 4);
    EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(r.draws(), 0u);
}

TEST(Random, FloatsFallInTheClosedRange) {
    struct Case {
        float a, b;
    };
    // The hard cases are two neighbouring floats, a range of one value, a span too large for a
    // float and one that is tiny.
    for (Case c : {Case{0.0f, 1.0f}, Case{-2.5f, 2.5f}, Case{-300.0f, -299.0f}, Case{1.0f, 1.0000001f},
                   Case{3.0f, 3.0f}, Case{-FLT_MAX, FLT_MAX}, Case{0.0f, 1e-30f}}) {
        SCOPED_TRACE(::testing::Message() << "[" << c.a << "," << c.b << "]");
        Random r(11);
        float lo = c.b, hi = c.a;
        for (int i = 0; i < 20000; ++i) {
            float v = r.range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LE(v, c.b);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Taken in double because FLT_MAX - -FLT_MAX is infinite in float. For [3, 3] the span is
        // 0, and the checks below then demand exact equality.
        const double span = static_cast<double>(c.b) - c.a;
        EXPECT_LE(lo - static_cast<double>(c.a), span * 0.01);
        EXPECT_LE(static_cast<double>(c.b) - hi, span * 0.01);
    }
}

TEST(Random, BothBoundsOfAFloatRangeAreReached) {
    // Two neighbouring floats: every draw rounds to one end or the other.
    const float a = 1.0f, b = std::nextafter(1.0f, 2.0f);
    Random r(5);
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) seen.insert(r.range(a, b));
    EXPECT_EQ(seen, (std::set<float>{a, b}));
}

// Pearson's chi-square over equal buckets; with 9 degrees of freedom 40 is far beyond
// chance (p < 1e-5), while a biased draw overshoots it by orders of magnitude.
TEST(Random, DrawsSpreadEvenlyOverTheirRange) {
    constexpr int kBuckets = 10, kDraws = 100000;
    auto chiSquare = [](const std::vector<int>& counts) {
        const double expected = static_cast<double>(kDraws) / kBuckets;
        double sum = 0;
        // With 10000 expected per bucket, one that got 10300 adds 300 * 300 / 10000 = 9 to the
        // sum.
        for (int n : counts) sum += (n - expected) * (n - expected) / expected;
        return sum;
    };
    struct Case {
        const char* name;
        int (*bucket)(Random&);
    };
    // Each function maps one draw to a bucket from 0 to 9. For [-30, 0) the remainder puts three
    // values in each bucket: -27, -17 and -7 all give 3. The float cases cap at 9 because the
    // included upper bound would otherwise give bucket 10.
    const Case cases[] = {
        {"ints [0, 10)", [](Random& r) { return r.range(0, 10); }},
        {"ints [-30, 0) by tens", [](Random& r) { return (r.range(-30, 0) + 30) % 10; }},
        {"ints over the whole int range",
         [](Random& r) {
             // Widened first, since the distance from INT_MIN can reach 4294967294. Dividing by
             // the 4294967295 possible values keeps the bucket at 9 or less.
             const int64_t offset = static_cast<int64_t>(r.range(INT_MIN, INT_MAX)) - INT_MIN;
             return static_cast<int>(offset * kBuckets / (int64_t{UINT32_MAX}));
         }},
        {"floats [0, 1]",
         [](Random& r) { return std::min(static_cast<int>(r.range(0.0f, 1.0f) * kBuckets), 9); }},
        {"floats [-5, 5]",
         [](Random& r) { return std::min(static_cast<int>(r.range(-5.0f, 5.0f) + 5.0f), 9); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Random r(21);
        std::vector<int> counts(kBuckets);
        for (int i = 0; i < kDraws; ++i) ++counts.at(c.bucket(r));
        EXPECT_LT(chiSquare(counts), 40.0);
    }
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
    Random a(42), b(42), other(43);
    std::vector<int> da, db, dother;
    // The draws are interleaved so that state shared between generators would make the first two
    // sequences differ.
    for (int i = 0; i < 50; ++i) {
        da.push_back(a.range(0, 1000));
        db.push_back(b.range(0, 1000));
        dother.push_back(other.range(0, 1000));
    }
    EXPECT_EQ(da, db);
    EXPECT_NE(da, dother);
}

TEST(Random, ScriptedDrawsComeFirstInOrderClampedIntoTheAskedRange) {
    Random r(1);
    Random fresh(1);
    // Integers and floats wait in separate queues: the 0.25 below is handed out while -5 is still
    // waiting.
    r.scriptInts({3, 9, -5});
    r.scriptFloats({0.25f, 7.0f});
    EXPECT_EQ(r.range(0, 10), 3);
    EXPECT_EQ(r.range(0, 5), 4) << "clamped below the excluded upper bound";
    EXPECT_FLOAT_EQ(r.range(0.0f, 1.0f), 0.25f);
    EXPECT_EQ(r.range(0, 5), 0);
    // 7 is clamped to 2 itself, because a float range includes its upper bound.
    EXPECT_FLOAT_EQ(r.range(0.0f, 2.0f), 2.0f);
    EXPECT_TRUE(r.scriptEmpty());
    EXPECT_EQ(r.draws(), 0u);
    EXPECT_EQ(r.range(0, 1000), fresh.range(0, 1000)) << "scripted draws do not use the generator";
}
