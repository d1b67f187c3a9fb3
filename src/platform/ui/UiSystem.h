#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/System.h"

namespace rp {

class Button;
class Canvas;
class SceneObject;
class World;

// Hit testing of the interface: the front end and the autoplay bot turn taps into
// button clicks through it. Touches still reach the game as touches.
//
// It also keeps the focus of menus walked with the arrows or a d-pad: one button of the
// navigable canvases shown (Canvas::navigable), moved to the nearest button in the
// arrow's direction and clicked by Return. A button is focusable when a tap on its
// middle would click it, so covered, hidden, faded-out and unusable buttons never are;
// when a dialog opens the focus goes to it, and when it closes the focus comes back to
// the button the dialog covered.
class UiSystem : public System {
public:
    SystemOrder order() const override { return SystemOrder::Interface; }
    explicit UiSystem(World& world);

    // Active canvases in drawing order, bottom first (sortingOrder, then creation).
    std::vector<Canvas*> canvasesInOrder() const;
    // The button under the pixel (window pixels, y up), or null. The top-most thing
    // that catches taps decides: a button (or a picture or label inside one) if it is
    // usable, while a visible image covering the pixel shields whatever lies below.
    // Canvas groups that do not block raycasts let taps through.
    Button* hit(glm::vec2 pixel, glm::vec2 windowSize) const;
    // Clicks the button under the pixel; false if there is none.
    bool tap(glm::vec2 pixel, glm::vec2 windowSize);
    // Sees every tap before it is hit-tested: a recorded run keeps its taps with its
    // input, since they reach the buttons around the input backend.
    std::function<void(glm::vec2 pixel, glm::vec2 windowSize)> onTap;

    // The canvas an interface object belongs to: its nearest Canvas, self included.
    static Canvas* canvasOf(const SceneObject& object);

    // The focused button, or null while no navigable canvas offers one.
    Button* focused() const { return focused_.get(); }
    // Whether the focus is drawn: a key press shows it, a touch hides it. While it is
    // hidden, the first arrow or Return only brings it back.
    bool focusShown() const { return focusShown_ && focused(); }
    // A navigable canvas is shown: the keys of play (all but Escape and Back) are the
    // interface's this frame, not the game's.
    bool navigating() const;
    // Called by each canvas as it loads: the frame asks the few canvases there are
    // whether one is navigable and shown, not every object of the world.
    void enrol(Canvas& canvas);

    // Right after the input latch: shows or hides the focus, takes the keys of play
    // while navigating, and moves or clicks the focus.
    void onInput(World&) override;
    // After the frame's steps: the focus follows dialogs opened or closed this frame, so
    // the front end draws it where it now is.
    void onAfterLateUpdate(World&) override { settleFocus(); }

private:
    glm::vec2 windowSize() const;
    bool focusable(const Button& b) const;
    // The focusable buttons of the top-most navigable canvas that has any.
    std::vector<Button*> candidates() const;
    void settleFocus();
    void moveFocus(glm::vec2 direction);

    World& world_;
    Ref<Button> focused_;
    // Buttons that had the focus when something covered them, latest last.
    std::vector<Ref<Button>> covered_;
    // The canvases loaded so far; destroyed ones read as empty until the next enrols.
    std::vector<Ref<Canvas>> canvases_;
    bool focusShown_ = false;
};

}  // namespace rp
