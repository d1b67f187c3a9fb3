#pragma once
#include <glm/glm.hpp>

namespace rp {

class PreferenceStore;

// The window as the player left it, kept in the preferences: "WindowWidth" and
// "WindowHeight" (its last size outside fullscreen, in window units) and "Fullscreen"
// (1 or 0).
struct RememberedWindow {
    static constexpr const char* widthKey = "WindowWidth";
    static constexpr const char* heightKey = "WindowHeight";
    static constexpr const char* fullscreenKey = "Fullscreen";

    glm::ivec2 size{540, 960};
    bool fullscreen = false;

    // What the preferences say, each key falling back to `fallback` when it is missing;
    // a size out of any sane range counts as missing.
    static RememberedWindow read(PreferenceStore& prefs, const RememberedWindow& fallback);
    // Writes only what changed, since every set rewrites the file.
    void write(PreferenceStore& prefs) const;
};

}  // namespace rp
