/*
 * Passes the canvas's activation on to the scene when its purpose is Complete.
 */
#include "content/prefabs/EndingCue.h"

#include "level/VideoCanvasEnabler.h"

namespace content {

void EndingCue::OnActivate() {
    if (canvasEnabler->purpose == game::VideoCanvasEnabler::Purpose::Complete) onEnding.Invoke();
}

}  // namespace content
