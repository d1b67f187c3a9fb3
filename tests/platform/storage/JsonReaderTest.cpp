/*
 * Checks the typed field readers of JsonReader: each returns whether the value was taken, and
 * why() gives the reason for the first refusal.
 */
#include <gtest/gtest.h>

#include "platform/storage/JsonReader.h"

using nlohmann::json;
using rp::JsonReader;

TEST(JsonReader, AWholeNumberIsTakenOnlyInsideItsRange) {
    struct Case {
        const char* value;
        int64_t lo, hi;
        const char* why;  // empty: taken
    };
    // 18446744073709551615 is 2 to the 64th less one; cast to a signed 64-bit integer it would
    // pass as -1, so it must be refused before any cast. 1e300 has no fraction but is parsed as
    // floating point, and counts as not whole.
    const std::vector<Case> cases = {
        {"5", 1, 10, ""},
        {"0", 1, 10, "n is out of range"},
        {"11", 1, 10, "n is out of range"},
        {"-3", -5, 0, ""},
        {"-6", -5, 0, "n is out of range"},
        {"18446744073709551615", INT64_MIN, INT64_MAX, "n is out of range"},
        {"-9223372036854775808", INT64_MIN, INT64_MAX, ""},
        {"2.5", 0, 10, "n is not a whole number"},
        {"1e300", INT64_MIN, INT64_MAX, "n is not a whole number"},
        {"\"5\"", 0, 10, "n is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        JsonReader r;
        int64_t out = 42;
        json obj = json::parse(std::string("{\"n\": ") + c.value + "}");
        EXPECT_EQ(r.integer(obj, "n", out, c.lo, c.hi), std::string(c.why).empty());
        EXPECT_EQ(r.why(), c.why);
        if (*c.why) {
            EXPECT_EQ(out, 42) << "a refused value leaves the field alone";
        }
    }
}

TEST(JsonReader, TheFirstReasonIsTheOneKept) {
    JsonReader r;
    float f = 0;
    bool b = false;
    // Three refusals in a row: 1e300 fits a double but not a float, 1 is not a boolean, and "gone"
    // is missing.
    json obj = {{"f", 1e300}, {"b", 1}};
    EXPECT_FALSE(r.number(obj, "f", f));
    EXPECT_FALSE(r.boolean(obj, "b", b));
    EXPECT_FALSE(r.field(obj, "gone", "row."));
    EXPECT_EQ(r.why(), "f is out of range");
}
