#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"

namespace game {
class DataContainer;
}

namespace content {

// The main menu's coins and diamonds, as the record has them now.
class WalletLabel : public rp::Behaviour {
public:
    rp::Ref<game::DataContainer> dataContainer;
    rp::Ref<rp::TextLabel> label;

    void OnActivate() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};

}  // namespace content
