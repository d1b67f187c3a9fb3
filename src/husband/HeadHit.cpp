/*
 * Turns a prop's collision with the head into a hit: it fits the reaction's length to the prop,
 * has the husband react, plays the particles and removes the prop. Colliders without a prop tag
 * are ignored.
 */
#include "husband/HeadHit.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "husband/NavAIController.h"
#include "husband/ThrowingProp.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/media/ParticleEffect.h"
#include "platform/physics/Collider.h"

namespace game {

bool HeadHit::IsPropTag(const std::string& tag) {
    static constexpr std::array<std::string_view, 7> kTags = {"Broom", "Bottle", "Ballan", "Heel",
                                                              "Pan",   "Spoon",  "Wipper"};
    return std::find(kTags.begin(), kTags.end(), tag) != kTags.end();
}

void HeadHit::OnTriggerEnter(rp::Collider& other) {
    if (!IsPropTag(other.object().tag)) return;
    const ThrowingProp* prop = other.object().get<ThrowingProp>();
    if (prop && prop->hitReaction > 0.0f && animator) {
        if (const rp::AnimState* reaction = animator->state(reactionState)) {
            // The state is const here, so a copy is changed and handed back.
            rp::AnimState reel = *reaction;
            reel.length = prop->hitReaction;
            animator->addState(reel);
        }
    }
    // The new length must be in place before this call, which sets off the reaction.
    husband->Hit_Prop();
    particleEffect->Play();
    world().destroy(other.object());
}

}  // namespace game
