#pragma once
#include <glm/glm.hpp>

namespace rp {

class World;
class UiPainter;
class TextCache;

// The simulated ad network's full-screen ad: a dark overlay with the ad's kind, its
// countdown and, once it may be closed, a close button.
class AdOverlay {
public:
    explicit AdOverlay(World& world) : world_(world) {}

    bool showing() const;
    void draw(UiPainter& painter, TextCache& text, glm::ivec2 screen);
    // A tap while the ad shows belongs to the overlay; on the close button it closes
    // the ad. True when the overlay took the tap.
    bool tap(glm::vec2 at, glm::ivec2 screen);

    struct Box {
        glm::vec2 min, max;
        bool contains(glm::vec2 p) const {
            return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
        }
    };
    static Box closeButton(glm::ivec2 screen);

private:
    World& world_;
};

}  // namespace rp
