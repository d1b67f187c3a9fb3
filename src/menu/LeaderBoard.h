#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"

namespace game {

class DataContainer;

// A board of made-up rivals around the player: filled afresh each time it opens, the
// player on a random row, richer names above and poorer ones below.
class LeaderBoard : public rp::Behaviour {
public:
    rp::Ref<DataContainer> dataContainer;
    std::vector<std::string> maleNames;
    std::vector<std::string> femaleNames;
    // Row 0 at the top; both columns have one label per row.
    std::vector<rp::Ref<rp::TextLabel>> playerName;
    std::vector<rp::Ref<rp::TextLabel>> cointText;

    void OnActivate() override;

    static constexpr const char* kPlayerLabel = "You";

private:
    void GetRadomPosition();
    std::string RandomName();
    void FillRow(int row, const std::string& name, long count);

    int coins = 0;
};

}  // namespace game
