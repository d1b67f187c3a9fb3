/*
 * Draws the simulated ad over the whole screen and takes the taps while it shows. The overlay
 * keeps no ad state: showing, draw and tap each ask AdsSdk afresh, and a world without that system
 * counts as having no ad. draw and tap share closeButton, so the visible button and the one that
 * reacts agree as long as both get the same screen size.
 */
#include "frontend/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/TextCache.h"
#include "frontend/UiPainter.h"
#include "frontend/UiText.h"
#include "platform/core/World.h"
#include "platform/sdk/AdsSdk.h"

namespace rp {

namespace {

// The smaller ratio wins, so sizes shrink to fit the tighter side: 1080 by 960 gives 0.5.
float unit(glm::ivec2 screen) {
    return std::min(screen.x / 1080.0f, screen.y / 1920.0f);
}

// The floor of 8 keeps text sizes positive even on a screen of zero size.
int px(float referencePixels, glm::ivec2 screen) {
    return std::max(8, static_cast<int>(std::lround(referencePixels * unit(screen))));
}

}  // namespace

bool AdOverlay::showing() const {
    const AdsSdk* sdk = world_.findSystem<AdsSdk>();
    return sdk && sdk->showing();
}

// At 1080 by 1920 the scale is 1 and the box runs from (320, 314) to (760, 454).
AdOverlay::Box AdOverlay::closeButton(glm::ivec2 screen) {
    const float u = unit(screen);
    const glm::vec2 centre{screen.x / 2.0f, screen.y * 0.2f};
    const glm::vec2 half{220 * u, 70 * u};
    return {centre - half, centre + half};
}

void AdOverlay::draw(UiPainter& painter, TextCache& text, glm::ivec2 screen) {
    const AdsSdk* sdk = world_.findSystem<AdsSdk>();
    const ShowingAd* ad = sdk ? sdk->showing() : nullptr;
    if (!ad) return;
    const glm::vec2 s = screen;
    painter.fill({0, 0}, s, {0.04f, 0.04f, 0.07f, 0.94f});
    const glm::vec4 white{1, 1, 1, 1};
    drawText(painter, text, "Ad", px(200, screen), true, {0, s.y * 0.62f}, {s.x, s.y * 0.78f},
             TextAlign::Centre, white);
    drawText(painter, text, ad->kind == AdKind::Rewarded ? "Rewarded video" : "Interstitial", px(60, screen),
             false, {0, s.y * 0.55f}, {s.x, s.y * 0.61f}, TextAlign::Centre, {0.75f, 0.78f, 0.85f, 1});
    // Rounding up keeps the count at 1 until the time is out: 0.2 s left still shows 1.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0f, ad->secondsLeft)));
    if (!ad->closable)
        drawText(painter, text, std::to_string(seconds), px(150, screen), true, {0, s.y * 0.38f},
                 {s.x, s.y * 0.5f}, TextAlign::Centre, {1, 0.85f, 0.3f, 1});
    if (ad->closable) {
        const Box b = closeButton(screen);
        painter.fill(b.min, b.max, {0.95f, 0.95f, 0.97f, 1});
        drawText(painter, text, "Close", px(70, screen), true, b.min, b.max, TextAlign::Centre,
                 {0.1f, 0.1f, 0.15f, 1});
    }
}

bool AdOverlay::tap(glm::vec2 at, glm::ivec2 screen) {
    AdsSdk* sdk = world_.findSystem<AdsSdk>();
    if (!sdk || !sdk->showing()) return false;
    if (sdk->showing()->closable && closeButton(screen).contains(at)) sdk->CloseShowing();
    // A tap that misses the button, or comes before the ad may be closed, is also reported as
    // taken.
    return true;
}

}  // namespace rp
