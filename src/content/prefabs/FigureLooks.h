#pragma once
#include <memory>

#include "platform/media/FigureLook.h"

namespace content {

// The runners as the renderer draws them, shared by every scene that shows them. The
// wife wears a dress and long hair, the husband a shirt, trousers and a moustache; both
// play the same table of poses by animator state.
const std::shared_ptr<const rp::FigureLook>& wifeLook();
const std::shared_ptr<const rp::FigureLook>& husbandLook();

// The runners' poses by state name: run, jump, slide/slip, dodge left/right, hit,
// throw, fall, idle; for films also caught/startled, giveup/surrender and
// raise/brandish; anything else runs.
const std::shared_ptr<const rp::FigurePoseTable>& runnerPoses();

}  // namespace content
