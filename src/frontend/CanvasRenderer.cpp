/*
 * Walks each canvas's object tree and turns it into quads and text for the painter, parents before
 * children so that children cover them. One CanvasDrawing serves a single drawCanvases call: its
 * constructor looks up the focused button and the films, canvas() then starts a tree with the
 * whole screen as its box, and element() recurses, handing each box down. Models are drawn by a
 * callback in the painter's queue instead of as quads. Boxes are in screen pixels; sizes given in
 * reference pixels are multiplied by scale_ first.
 */
#include "frontend/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>

#include "frontend/ModelPicture.h"
#include "frontend/SceneRenderer.h"
#include "frontend/TextCache.h"
#include "frontend/UiPainter.h"
#include "frontend/UiText.h"
#include "platform/core/World.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"

namespace rp {

namespace {

// Reference pixels of the focus frame, and its colour.
constexpr float kFocusFrame = 8.0f;
constexpr glm::vec4 kFocusColour{1.0f, 0.9f, 0.35f, 1.0f};

// Corners in screen pixels with y up from the bottom of the game's rect, so adding origin_ gives
// the window coordinates glScissor takes.
struct Box {
    glm::vec2 min, max;
};

class CanvasDrawing {
public:
    CanvasDrawing(World& world, UiPainter& painter, TextCache& text, glm::ivec2 screen, SceneRenderer* models,
                  glm::ivec2 origin)
        : painter_(painter),
          text_(text),
          models_(models),
          origin_(origin),
          screen_(screen),
          scale_(RectPlacement::scaleFor(glm::vec2(screen))) {
        // While the UI does not show its focus, focus_ stays null and no button gets the glow or
        // the frame.
        if (auto& ui = world.system<UiSystem>(); ui.focusShown()) focus_ = ui.focused();
        // Cinematics are drawn where their canvas is.
        for (VideoPlayer* v : world.findAll<VideoPlayer>())
            if (v->enabled() && v->clip) videos_[v->targetCanvas ? v->targetCanvas.get() : &v->object()] = v;
    }

    void canvas(const Canvas& c) { element(c.object(), c, {{0, 0}, glm::vec2(screen_)}); }

private:
    // An inactive object hides its whole subtree. One whose alpha is zero only skips its own
    // drawing: its children are still visited and each asks for its own alpha.
    void element(const SceneObject& o, const Canvas& canvas, Box parent) {
        if (!o.activeInHierarchy()) return;
        if (auto* other = o.get<Canvas>(); other && other != &canvas) return;  // drawn in its own turn
        // Without an enabled RectPlacement an object takes its parent's box unchanged. With one,
        // x, y, width and height become corners: {100, 50, 200, 40} gives (100, 50) to (300, 90).
        Box box = parent;
        if (auto* r = o.get<RectPlacement>(); r && r->enabled()) {
            glm::vec4 px = r->screenRect(glm::vec2(screen_));
            box = {{px.x, px.y}, {px.x + px.z, px.y + px.w}};
        }
        const float alpha = CanvasGroup::alphaOf(o);
        if (alpha > 0.0f) {
            // The order from here is back to front: film, glow, image, model, button caption,
            // label, focus frame. Moving the glow after the image would tint the button instead of
            // surrounding it.
            if (auto it = videos_.find(&o); it != videos_.end()) video(*it->second, box, alpha);
            auto* button = o.get<Button>();
            // An enabled button that is not usable has its caption and label at half alpha, so a
            // group alpha of 0.8 gives 0.4. Its image is not dimmed.
            const bool dimmed = button && button->enabled() && !button->usable();
            const bool focused = button && button == focus_;
            if (focused) glow(box, alpha);
            if (auto* img = o.get<Image>(); img && img->enabled()) image(*img, box, alpha);
            if (auto* view = o.get<ModelView>(); view && view->enabled()) model(*view, box);
            if (button && button->enabled()) {
                // The dark backing depends on the Image component being absent, so a disabled
                // Image leaves the button with neither picture nor backing.
                if (!o.get<Image>()) painter_.fill(box.min, box.max, {0.15f, 0.17f, 0.22f, 0.85f * alpha});
                if (!button->label.empty())
                    label(button->label, 48, TextLabel::Align::Center, {1, 1, 1, 1}, box,
                          alpha * (dimmed ? 0.5f : 1));
            }
            if (auto* t = o.get<TextLabel>(); t && t->enabled())
                label(t->text, t->fontSize, t->align, t->color, box, alpha * (dimmed ? 0.5f : 1));
            if (focused) outline(box, alpha);
        }
        for (const SceneObject* child : o.children()) element(*child, canvas, box);
    }

    // The focused button of a menu walked with keys or a d-pad: a soft glow behind it and
    // a bright frame around it, so it reads on any colour of button.
    void glow(Box box, float alpha) {
        // Twice the frame's width: at a scale_ of 0.5 the glow reaches 8 pixels beyond the box and
        // the frame 4.
        const float grow = kFocusFrame * scale_ * 2;
        painter_.fill(box.min - grow, box.max + grow,
                      {kFocusColour.r, kFocusColour.g, kFocusColour.b, 0.3f * alpha});
    }
    void outline(Box box, float alpha) {
        // Never thinner than two pixels: at a scale_ of 0.2 the frame would be 1.6 pixels wide and
        // is drawn at 2.
        const float t = std::max(2.0f, kFocusFrame * scale_);
        const glm::vec2 lo = box.min - t, hi = box.max + t;
        const glm::vec4 c{kFocusColour.r, kFocusColour.g, kFocusColour.b, alpha};
        // The two horizontal strips include the corners and the vertical ones span only the box's
        // height, so no pixel is blended twice when alpha is below 1.
        painter_.fill(lo, {hi.x, box.min.y}, c);
        painter_.fill({lo.x, box.max.y}, hi, c);
        painter_.fill({lo.x, box.min.y}, {box.min.x, box.max.y}, c);
        painter_.fill({box.max.x, box.min.y}, {hi.x, box.max.y}, c);
    }

    void image(const Image& img, Box box, float alpha) {
        glm::vec4 c = img.color;
        c.a *= alpha;
        // The box is this method's own copy, so shortening it leaves the caption and the children
        // their full width. From x 100 to 300, a fill of 0.25 ends at 150.
        if (img.filled) box.max.x = box.min.x + (box.max.x - box.min.x) * img.fillAmount();
        painter_.fill(box.min, box.max, c);
    }

    // The model's own meshes over what is drawn before it, clipped to the rect.
    void model(const ModelView& view, Box box) {
        // Rounded outwards to the whole pixels a scissor needs, so 10.4 to 20.2 becomes 10 to 21
        // and no edge is cut.
        const glm::ivec2 lo = glm::ivec2(glm::floor(box.min)), hi = glm::ivec2(glm::ceil(box.max));
        const glm::ivec2 size = hi - lo;
        // The size test also keeps the aspect ratio below from dividing by zero.
        if (!models_ || size.x <= 0 || size.y <= 0) return;
        if (!frameModel(view, float(size.x) / float(size.y), picture_)) return;
        // Drawn in its turn among the queued quads, so later siblings still cover it.
        painter_.between([models = models_, picture = picture_, size, at = origin_ + lo] {
            // The scissor box in force is saved and put back, so the quads after the model are
            // clipped as those before it.
            GLint scissor[4];
            glGetIntegerv(GL_SCISSOR_BOX, scissor);
            glScissor(at.x, at.y, size.x, size.y);
            models->drawOver(picture.list, picture.viewProjection, size, at);
            glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
        });
    }

    void label(const std::string& s, float fontSize, TextLabel::Align align, glm::vec4 colour, Box box,
               float alpha) {
        colour.a *= alpha;
        // A size of 48 at a scale_ of 0.5 asks for 24 pixel text.
        const int pixels = static_cast<int>(std::lround(fontSize * scale_));
        const TextAlign a = align == TextLabel::Align::Left    ? TextAlign::Left
                            : align == TextLabel::Align::Right ? TextAlign::Right
                                                               : TextAlign::Centre;
        // The threshold of 60 is held against the unscaled size, so resizing the window does not
        // switch a label's style.
        drawText(painter_, text_, s, pixels, fontSize >= 60, box.min, box.max, a, colour);
    }

    // The films are in-engine cinematics: the scene shows through, framed by letterbox
    // bars, with a thin bar for how far the clip has played.
    void video(const VideoPlayer& v, Box box, float alpha) {
        const float t = static_cast<float>(v.progress());
        const float height = box.max.y - box.min.y;
        const float bar = height * 0.11f;
        const glm::vec4 black{0.0f, 0.0f, 0.0f, alpha};
        painter_.fill(box.min, {box.max.x, box.min.y + bar}, black);
        painter_.fill({box.min.x, box.max.y - bar}, box.max, black);
        // A strip 8 reference pixels high along the top edge of the lower bar, filled after the
        // bar so that it shows on it.
        const glm::vec2 progressMin{box.min.x, box.min.y + bar - 8 * scale_};
        painter_.fill(progressMin, {box.min.x + (box.max.x - box.min.x) * t, box.min.y + bar},
                      {1, 1, 1, 0.6f * alpha});
    }

    UiPainter& painter_;
    TextCache& text_;
    SceneRenderer* models_;
    glm::ivec2 origin_;
    // Reused for each model view, which is why the queued callback takes a copy and does not refer
    // to this object.
    ModelPicture picture_;
    glm::ivec2 screen_;
    float scale_;
    // Keyed by the object the film is drawn on: the target canvas if set, else the player's own
    // object. Of two players with one key, the later found wins.
    std::unordered_map<const SceneObject*, const VideoPlayer*> videos_;
    const Button* focus_ = nullptr;
};

}  // namespace

void drawCanvases(World& world, UiPainter& painter, TextCache& text, glm::ivec2 screen, SceneRenderer* models,
                  glm::ivec2 origin) {
    CanvasDrawing drawing(world, painter, text, screen, models, origin);
    for (Canvas* c : world.system<UiSystem>().canvasesInOrder()) drawing.canvas(*c);
}

}  // namespace rp
