#pragma once
#include <string>

#include "platform/core/Ref.h"

namespace rp {

class World;

// A shared data asset: lives for the whole run of the application and is referenced
// from every scene that needs it. Activated when first loaded, deactivated at quit.
class DataAsset : public Lifetime {
public:
    ~DataAsset() override = default;
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    World& world() const { return *world_; }
    std::string name;

private:
    friend class World;
    World* world_ = nullptr;
};

}  // namespace rp
