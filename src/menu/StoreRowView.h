#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace game {

class DataContainer;

// One store row as the record has it: its price while it is for sale, "Owned" once
// bought, and which prop the next level's free try will bring.
class StoreRowView : public rp::Behaviour {
public:
    rp::Ref<DataContainer> dataContainer;
    int row = 0;
    rp::Ref<rp::TextLabel> price;
    rp::Ref<rp::Button> buyButton;
    rp::Ref<rp::Button> freeTryButton;

    void OnActivate() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};

}  // namespace game
