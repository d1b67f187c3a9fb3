/*
 * Turns a press of Escape or Back into a click on one button: the close button of the top-most
 * open dialog, or the exit button when none is open.
 */
#include "menu/MenuEscape.h"

#include <utility>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace game {

void MenuEscape::Update() {
    const rp::Input& input = world().system<rp::Input>();
    if (!input.keyDown(rp::Key::Escape) && !input.keyDown(rp::Key::Back)) return;
    // A shown ad is watched to its close button, and the menu under it waits.
    if (auto* ads = world().findSystem<rp::AdsSdk>(); ads && ads->showing()) return;
    if (loadingScreen->activeInHierarchy()) return;
    const Dialog* top = nullptr;
    auto rank = [](const Dialog& d) {
        const rp::Canvas* canvas = rp::UiSystem::canvasOf(*d.screen);
        int depth = 0;
        for (const rp::SceneObject* o = d.screen->parent(); o; o = o->parent()) ++depth;
        // Pairs compare by sorting order first and depth second: (1, 2) beats (0, 5), and (1, 3)
        // beats (1, 2).
        return std::pair(canvas ? canvas->sortingOrder : 0, depth);
    };
    // Hidden dialogs are skipped. The comparison is strict, so of two equal ranks the earlier in
    // the list wins.
    for (const Dialog& d : dialogs)
        if (d.screen->activeInHierarchy() && (!top || rank(d) > rank(*top))) top = &d;
    if (top)
        top->close->Click();
    else
        exitButton->Click();
}

}  // namespace game
