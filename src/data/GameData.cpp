/*
 * Turns the player's record into JSON and back, with strict checks on the way in. toJson writes
 * what it is given, while gameDataFromJson fills a local record and returns it only after the last
 * field has passed, so a failed read hands back no half-filled data. Field names and types must
 * match on both sides: a field added to the reader makes saves without it fail.
 */
#include "data/GameData.h"

#include <nlohmann/json.hpp>

#include "platform/storage/JsonReader.h"

namespace game {

using nlohmann::json;

json toJson(const GameData& data) {
    json props = json::array();
    // The enum is stored as its number, so renumbering PropName would change what the rows of
    // existing saves mean.
    for (const auto& p : data.unlockProps)
        props.push_back({{"propName", static_cast<int32_t>(p.propName)},
                         {"coins_value", p.coins_value},
                         {"unlock", p.unlock},
                         {"freeForOneRun", p.freeForOneRun}});
    return {{"coins", data.coins},
            {"diamonds", data.diamonds},
            {"sound", data.sound},
            {"music", data.music},
            {"unlockProps", std::move(props)},
            {"freeTryPropIndex", data.freeTryPropIndex},
            {"freePropSet", data.freePropSet}};
}

namespace {

bool isPropName(int32_t v) {
    return v >= 0 && v < Prop::kPropCount;
}

}  // namespace

std::optional<GameData> gameDataFromJson(const json& value, std::string* why) {
    rp::JsonReader r;
    GameData d;
    // The shared failure exit. The caller's string is written only on failure, and only if one was
    // passed.
    auto done = [&]() -> std::optional<GameData> {
        if (why) *why = r.why();
        return std::nullopt;
    };
    if (!value.is_object()) {
        r.fail("the value is not a record");
        return done();
    }
    if (!r.int32(value, "coins", d.coins) || !r.int32(value, "diamonds", d.diamonds) ||
        !r.boolean(value, "sound", d.sound) || !r.boolean(value, "music", d.music))
        return done();

    const json* props = r.field(value, "unlockProps", "");
    if (!props) return done();
    if (!props->is_array()) {
        r.fail("unlockProps is not a list");
        return done();
    }
    // A longer table is accepted. Rows from index 7 on skip the position check below but must
    // still name a prop, so an eighth row may repeat one of 0 to 6.
    if (props->size() < size_t(Prop::kPropCount)) {
        r.fail("unlockProps holds " + std::to_string(props->size()) + " props, fewer than " +
               std::to_string(Prop::kPropCount));
        return done();
    }
    for (size_t i = 0; i < props->size(); ++i) {
        const json& row = (*props)[i];
        std::string where = "unlockProps[" + std::to_string(i) + "].";
        if (!row.is_object()) {
            r.fail("unlockProps[" + std::to_string(i) + "] is not a record");
            return done();
        }
        Prop p;
        // Read as a plain integer and cast only after the range check, so no value outside the
        // enum reaches the record.
        int32_t name = 0;
        if (!r.int32(row, "propName", name, where) || !r.int32(row, "coins_value", p.coins_value, where) ||
            !r.boolean(row, "unlock", p.unlock, where) ||
            !r.boolean(row, "freeForOneRun", p.freeForOneRun, where))
            return done();
        if (!isPropName(name)) {
            r.fail(where + "propName " + std::to_string(name) + " names no prop");
            return done();
        }
        // The store and the rewards address the table by prop number.
        if (i < size_t(Prop::kPropCount) && name != int32_t(i)) {
            // If rows 2 and 3 were swapped, the read would stop here at i = 2, having found 3
            // where 2 is due.
            r.fail(where + "propName is " + std::to_string(name) + ", not " + std::to_string(i));
            return done();
        }
        p.propName = static_cast<Prop::PropName>(name);
        d.unlockProps.push_back(p);
    }

    if (!r.int32(value, "freeTryPropIndex", d.freeTryPropIndex)) return done();
    // The table has at least seven rows by now, so an index that passes this check also has a row
    // to point at.
    if (!isPropName(d.freeTryPropIndex)) {
        r.fail("freeTryPropIndex " + std::to_string(d.freeTryPropIndex) + " names no prop");
        return done();
    }
    if (!r.boolean(value, "freePropSet", d.freePropSet)) return done();
    return d;
}

}  // namespace game
