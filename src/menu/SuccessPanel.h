#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace game {

// Sits on a store result panel and holds what the panel can show. The store fills the
// panel itself; this behaviour does nothing of its own.
class SuccessPanel : public rp::Behaviour {
public:
    rp::Ref<rp::Image> itemIcon;
    std::vector<std::string> itemsSprites;
    rp::Ref<rp::TextLabel> congTxt;
    std::vector<std::string> congtexts;
};

}  // namespace game
