#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/scene/DataAsset.h"

namespace game {

// A shared asset holding the background music, for scenes that take it from here.
class SoundsManager : public rp::DataAsset {
public:
    rp::ClipRef BGM;
};

}  // namespace game
