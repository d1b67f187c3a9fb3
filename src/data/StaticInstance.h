#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace game {

// A class-wide registration of one live instance of T. The latest instance to load
// takes the registration over; the earlier one stays alive, unregistered. The
// registration is a Ref, so it reads as none once its instance is destroyed.
template <class T>
class StaticInstance : public rp::Behaviour {
public:
    static T* Instance() { return instance_.get(); }

protected:
    void OnLoad() override { instance_ = static_cast<T*>(this); }

    void OnApplicationQuit() override {
        instance_.reset();
        world().destroy(object());
    }

    static inline rp::Ref<T> instance_;
};

// The first instance keeps the registration; a later one removes its own object at
// the end of the frame.
template <class T>
class Singleton : public StaticInstance<T> {
protected:
    void OnLoad() override {
        if (StaticInstance<T>::Instance()) {
            this->world().destroy(this->object());
            return;
        }
        StaticInstance<T>::OnLoad();
    }
};

// A singleton whose object survives scene loads.
template <class T>
class PersistentSingleton : public Singleton<T> {
protected:
    void OnLoad() override {
        Singleton<T>::OnLoad();
        // Only the registered one is kept: keeping marks a whole root, and a newcomer's
        // root belongs to the scene that brought it.
        if (StaticInstance<T>::Instance() == this) this->world().keepAcrossLoads(this->object());
    }
};

}  // namespace game
