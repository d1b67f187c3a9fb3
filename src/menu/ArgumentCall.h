#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

// Buttons call operations that take nothing; the store's rows and the settings'
// switches take a number. A button binds "Call" of one of these, which hands its
// argument on, so each row's button stays a plain binding in the scene.
template <class T>
class ArgumentCall : public rp::Behaviour {
public:
    rp::Ref<T> target;
    void (T::*operation)(int) = nullptr;
    int argument = 0;

    ArgumentCall() { this->expose("Call", &ArgumentCall::Call); }

    void Call() {
        if (!operation) throw rp::MissingReference("no operation to call");
        (target.deref().*operation)(argument);
    }
};

}  // namespace game
