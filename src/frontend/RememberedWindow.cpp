/*
 * Loads and stores the window's size and fullscreen flag, applying the same size limits both ways.
 */
#include "frontend/RememberedWindow.h"

#include "platform/storage/PreferenceStore.h"

namespace rp {

namespace {
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;

bool sane(int side) {
    return side >= kMinSide && side <= kMaxSide;
}

void update(PreferenceStore& prefs, const char* key, int value) {
    // The key check also stores a value that equals what getInt gives for a missing key.
    if (!prefs.hasKey(key) || prefs.getInt(key) != value) prefs.setInt(key, value);
}
}  // namespace

RememberedWindow RememberedWindow::read(PreferenceStore& prefs, const RememberedWindow& fallback) {
    RememberedWindow out = fallback;
    const int w = prefs.getInt(widthKey, 0), h = prefs.getInt(heightKey, 0);
    // Both sides must pass, or the whole fallback size stays; a missing key reads as 0 and fails.
    if (sane(w) && sane(h)) out.size = {w, h};
    if (prefs.hasKey(fullscreenKey)) out.fullscreen = prefs.getInt(fullscreenKey) != 0;
    return out;
}

void RememberedWindow::write(PreferenceStore& prefs) const {
    if (sane(size.x) && sane(size.y)) {
        update(prefs, widthKey, size.x);
        update(prefs, heightKey, size.y);
    }
    update(prefs, fullscreenKey, fullscreen ? 1 : 0);
}

}  // namespace rp
