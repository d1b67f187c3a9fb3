#pragma once
#include <memory>
#include <string>
#include <utility>

#include "content/audio/SoundBank.h"
#include "content/prefabs/Runners.h"
#include "content/prefabs/StateSound.h"
#include "level/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"
#include "runner/CollectableCollector.h"
#include "runner/NavPlayerController.h"

namespace testsupport {

// A short silent clip that the sound recorder shows by its name.
inline rp::ClipRef namedClip(const std::string& name) {
    auto c = std::make_shared<rp::AudioClip>();
    c->name = name;
    c->samples.assign(100, 0);
    return c;
}

// The game's sounds as clips named for what they are, so a test reads the one-shots
// played by name.
inline const content::SoundBank& namedSounds() {
    static const content::SoundBank bank = [] {
        content::SoundBank b;
        for (auto [clip, name] : {std::pair{&b.jump, "jump"},
                                  {&b.slide, "slide"},
                                  {&b.side, "side"},
                                  {&b.coin, "coin"},
                                  {&b.hit, "hit"},
                                  {&b.throwProp, "throw"},
                                  {&b.hurt, "hurt"},
                                  {&b.click, "click"},
                                  {&b.prize, "prize"},
                                  {&b.success, "success"},
                                  {&b.fail, "fail"},
                                  {&b.husbandHit1, "husbandHit"},
                                  {&b.menuMusic, "menuMusic"},
                                  {&b.levelMusic, "levelMusic"},
                                  {&b.loadingMusic, "loadingMusic"}})
            *clip = namedClip(name);
        return b;
    }();
    return bank;
}

// The husband and the wife as the level builds them, both still switched off, with
// the part of the level's wiring that needs only the game manager: her controls play
// their sounds through it, her collector counts into it and her "Hit" state is heard.
// What else of the level their behaviours reach, the fixture or the test sets.
struct PrefabRunners {
    content::Husband him;
    content::Wife her;

    PrefabRunners(rp::World& world, game::GameManager& manager, const content::WifeTunables& tunables = {})
        : him(content::buildHusband(world, namedSounds())),
          her(content::buildWife(world, him, namedSounds(), tunables)) {
        her.controls->gameManager = &manager;
        her.collector->gameManager = &manager;
        her.animator->addHook("Hit", std::make_shared<content::StateSound>(manager, namedSounds().hit));
    }
};

}  // namespace testsupport
