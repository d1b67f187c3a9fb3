#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class PlayerCube;
class Target;

// A trigger around a waypoint that only the wife reacts to. The inner one, before the
// waypoint, sends her on to the waypoint ahead and opens the moment in which a sideways
// swipe takes a branch; the outer one, after it, closes that moment and hands her the
// next waypoint's record. An inner trigger opens once a pass: once its junction has
// closed, it opens again only after another inner trigger has opened.
class Turn : public rp::Behaviour {
public:
    enum class TurnType { INNER = 0, OUTER = 1 };

    rp::Ref<Target> target;
    TurnType turnType = TurnType::INNER;

    void OnActivate() override;
    void OnTriggerEnter(rp::Collider& other) override;

private:
    rp::Ref<PlayerCube> playerCube;
};

// A trigger that reacts to nothing.
class NavTurn : public rp::Behaviour {
public:
    rp::Ref<PlayerCube> playerCube;

    void OnTriggerEnter(rp::Collider&) override {}
};

}  // namespace game
