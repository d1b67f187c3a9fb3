#pragma once
#include <algorithm>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace game {

// One row of the prop table.
struct Prop {
    enum PropName : int32_t {
        BROOM = 0,
        VIPER = 1,
        SPOON = 2,
        FRYPAN = 3,
        LOAFROLLER = 4,
        BOTTLE = 5,
        SHOE = 6
    };
    static constexpr int kPropCount = 7;

    PropName propName = BROOM;
    int32_t coins_value = 0;
    bool unlock = false;
    // The unlock lasts one level: the result screens take it back.
    bool freeForOneRun = false;

    bool operator==(const Prop&) const = default;
};

// Adds to a wallet counter (the coins, the diamonds), or takes away with a negative
// amount, stopping at the counter's limit instead of wrapping: a wallet near the limit
// stays full.
inline void addToWallet(int32_t& counter, int64_t amount) {
    int64_t sum = int64_t{counter} + amount;
    counter = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// The player's whole progress, saved whole under "GameData". A fresh record is all
// zero, false and empty; the authored default lives in the DataContainer asset.
struct GameData {
    int32_t coins = 0;
    int32_t diamonds = 0;
    bool sound = false;
    bool music = false;
    // Entry i describes the prop whose PropName is i.
    std::vector<Prop> unlockProps;
    int32_t freeTryPropIndex = 0;
    bool freePropSet = false;

    bool operator==(const GameData&) const = default;

    // The prop changes of the store, the rewards and the result screens, so that a
    // prop owned for good is never taken back at the end of a level. Indices are
    // checked (rp::at): a row that does not exist is a missing reference.
    // A lasting unlock (a purchase, a lasting reward): the row stops being temporary.
    void UnlockForGood(int index) {
        Prop& row = rp::at(unlockProps, index);
        row.unlock = true;
        row.freeForOneRun = false;
    }
    // An unlock for the next level only; a prop already owned for good stays owned.
    void UnlockForOneRun(int index) {
        Prop& row = rp::at(unlockProps, index);
        if (row.unlock && !row.freeForOneRun) return;
        row.unlock = true;
        row.freeForOneRun = true;
    }
    // The end of a level: every temporary row is locked again. The mark stays, so the
    // row is locked at every later level's end until a lasting unlock clears it.
    void LockOneRunProps() {
        for (Prop& row : unlockProps)
            if (row.freeForOneRun) row.unlock = false;
    }
};

// The persisted form: a JSON object whose field names are the record's.
nlohmann::json toJson(const GameData& data);

// Reads a stored value back, or says why it is not a GameData record: a missing field,
// a field of the wrong type or range, a prop table shorter than the seven props or out
// of order, a free-try index that names no prop.
std::optional<GameData> gameDataFromJson(const nlohmann::json& value, std::string* why = nullptr);

}  // namespace game
