#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class AICube;
class FireBaseEventGetter;
class NavAIController;
class NavPlayerController;

// Rides with the wife: the first frame in which she is in the husband's lane and within
// catchDistance of his root, he is caught. Once per level.
class HusbandCatcher : public rp::Behaviour {
public:
    rp::Ref<NavPlayerController> wifeControler;
    rp::Ref<NavAIController> aIController;
    rp::Ref<AICube> aICube;
    float catchDistance = 0.0f;

private:
    bool catched = false;

public:
    rp::Ref<FireBaseEventGetter> fireBase;

    void Update() override;

    bool caught() const { return catched; }

private:
    bool InSameLine() const;
};

}  // namespace game
