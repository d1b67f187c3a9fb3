#include <gtest/gtest.h>

#include <string>

#include "platform/media/FigureLook.h"

using namespace rp;

namespace {

// Each motion marks its pose with its own lift and passes the time on in the pelvis drop.
FigureMotion marked(float mark) {
    return [mark](float t) {
        FigurePose p;
        p.lift = mark;
        p.pelvisDrop = t;
        return p;
    };
}

}  // namespace

TEST(FigurePoseTable, AStatePlaysTheFirstEntryWhoseWordItsNameHolds) {
    FigurePoseTable table;
    table.entries = {{{"hit"}, marked(1)}, {{"left", "right"}, marked(2)}, {{"jump"}, marked(3)}};
    table.otherwise = marked(9);

    struct Case {
        const char* state;
        float mark;
    };
    const Case cases[] = {
        {"Jump", 3},        // any case
        {"DodgeRight", 2},  // any of an entry's words
        {"HitLeft", 1},     // two entries match: the earlier one
        {"Running", 9},     // no word: the otherwise motion
        {"", 9},            // no state at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        const FigurePose p = table.at(c.state, 0.4f);
        EXPECT_EQ(p.lift, c.mark);
        EXPECT_EQ(p.pelvisDrop, 0.4f) << "the motion gets the state's time";
    }
}

TEST(FigurePoseTable, WithoutAMotionForTheStateTheFigureStandsAtRest) {
    FigurePoseTable table;
    table.entries = {{{"jump"}, marked(3)}};
    const FigurePose p = table.at("Run", 0.5f);
    EXPECT_EQ(p.lift, 0.0f);
    EXPECT_EQ(p.bodyPitch, 0.0f);
    EXPECT_EQ(p.hip[0], 0.0f);
}
