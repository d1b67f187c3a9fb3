#include "services/FireBaseEventGetter.h"

#include "platform/core/World.h"
#include "services/FireBaseInitializer.h"

namespace game {

void FireBaseEventGetter::OnFirstFrame() {
    auto* initializer = world().findFirst<FireBaseInitializer>();
    if (!initializer) return;
    app = initializer->app;
}

// Sent whether or not the dependency check has finished: the SDK records early events.
void FireBaseEventGetter::FireBaseButtonEvent(const std::string& name) {
    world().system<rp::AnalyticsSdk>().LogEvent(name);
}

}  // namespace game
