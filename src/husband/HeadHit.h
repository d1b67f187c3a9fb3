#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class Animator;
class ParticleEffect;
}  // namespace rp

namespace game {

class NavAIController;

// The husband's head: a thrown prop striking it sets off his hit reaction.
class HeadHit : public rp::Behaviour {
public:
    rp::Ref<NavAIController> husband;
    rp::Ref<rp::ParticleEffect> particleEffect;
    // How long he reels is the striking prop's: its hitReaction becomes the length of
    // this state of his animator (none: his reaction is as authored).
    rp::Ref<rp::Animator> animator;
    std::string reactionState = "Hit";

    void OnTriggerEnter(rp::Collider& other) override;

    // The tags of the seven kinds of thrown prop.
    static bool IsPropTag(const std::string& tag);
};

}  // namespace game
