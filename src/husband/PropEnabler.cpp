#include "husband/PropEnabler.h"

#include "platform/core/SceneObject.h"

namespace game {

void PropEnabler::ActiveFreeTryProp(int i) {
    for (auto& p : props) p->setActive(false);
    rp::at(props, i)->setActive(true);
    particleEffect->setActive(true);
}

}  // namespace game
