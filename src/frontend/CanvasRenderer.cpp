#include "frontend/CanvasRenderer.h"

#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>

#include "frontend/TextCache.h"
#include "frontend/UiPainter.h"
#include "frontend/UiText.h"
#include "platform/core/World.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"

namespace rp {

namespace {

struct Box {
    glm::vec2 min, max;
};

class CanvasDrawing {
public:
    CanvasDrawing(World& world, UiPainter& painter, TextCache& text, glm::ivec2 screen)
        : painter_(painter), text_(text), screen_(screen), scale_(RectPlacement::scaleFor(glm::vec2(screen))) {
        // Cinematics are drawn where their canvas is.
        for (VideoPlayer* v : world.findAll<VideoPlayer>())
            if (v->enabled() && v->clip) videos_[v->targetCanvas ? v->targetCanvas.get() : &v->object()] = v;
    }

    void canvas(const Canvas& c) { element(c.object(), c, {{0, 0}, glm::vec2(screen_)}); }

private:
    void element(const SceneObject& o, const Canvas& canvas, Box parent) {
        if (!o.activeInHierarchy()) return;
        if (auto* other = o.get<Canvas>(); other && other != &canvas) return;  // drawn in its own turn
        Box box = parent;
        if (auto* r = o.get<RectPlacement>(); r && r->enabled()) {
            glm::vec4 px = r->screenRect(glm::vec2(screen_));
            box = {{px.x, px.y}, {px.x + px.z, px.y + px.w}};
        }
        const float alpha = CanvasGroup::alphaOf(o);
        if (alpha > 0.0f) {
            if (auto it = videos_.find(&o); it != videos_.end()) video(*it->second, box, alpha);
            if (auto* img = o.get<Image>(); img && img->enabled()) image(*img, box, alpha);
            auto* button = o.get<Button>();
            const bool dimmed = button && button->enabled() && !button->usable();
            if (button && button->enabled()) {
                if (!o.get<Image>()) painter_.fill(box.min, box.max, {0.15f, 0.17f, 0.22f, 0.85f * alpha});
                if (!button->label.empty())
                    label(button->label, 48, TextLabel::Align::Center, {1, 1, 1, 1}, box, alpha * (dimmed ? 0.5f : 1));
            }
            if (auto* t = o.get<TextLabel>(); t && t->enabled())
                label(t->text, t->fontSize, t->align, t->color, box, alpha * (dimmed ? 0.5f : 1));
        }
        for (const SceneObject* child : o.children()) element(*child, canvas, box);
    }

    void image(const Image& img, Box box, float alpha) {
        glm::vec4 c = img.color;
        c.a *= alpha;
        if (img.filled) box.max.x = box.min.x + (box.max.x - box.min.x) * img.fillAmount();
        painter_.fill(box.min, box.max, c);
    }

    void label(const std::string& s, float fontSize, TextLabel::Align align, glm::vec4 colour, Box box, float alpha) {
        colour.a *= alpha;
        const int pixels = static_cast<int>(std::lround(fontSize * scale_));
        const TextAlign a = align == TextLabel::Align::Left    ? TextAlign::Left
                            : align == TextLabel::Align::Right ? TextAlign::Right
                                                               : TextAlign::Centre;
        drawText(painter_, text_, s, pixels, fontSize >= 60, box.min, box.max, a, colour);
    }

    // There are no films on disk: a cinematic shows as a picture tinted by its name,
    // its title and how far it has played.
    void video(const VideoPlayer& v, Box box, float alpha) {
        const size_t h = std::hash<std::string>{}(v.clipName());
        const glm::vec3 tint{0.25f + 0.35f * ((h & 0xff) / 255.0f), 0.25f + 0.35f * (((h >> 8) & 0xff) / 255.0f),
                             0.3f + 0.35f * (((h >> 16) & 0xff) / 255.0f)};
        const float t = static_cast<float>(v.progress());
        const float height = box.max.y - box.min.y;
        painter_.fill(box.min, box.max, {0.02f, 0.02f, 0.03f, alpha});
        painter_.fill({box.min.x, box.min.y + height * 0.3f}, {box.max.x, box.max.y - height * 0.3f},
                      glm::vec4(tint * (0.8f + 0.2f * std::sin(6.28f * t)), alpha));
        label(v.clipName(), 72, TextLabel::Align::Center, {1, 1, 1, 1}, box, alpha);
        const glm::vec2 barMin{box.min.x, box.min.y + height * 0.3f};
        painter_.fill(barMin, {box.min.x + (box.max.x - box.min.x) * t, barMin.y + 12 * scale_},
                      {1, 1, 1, 0.8f * alpha});
    }

    UiPainter& painter_;
    TextCache& text_;
    glm::ivec2 screen_;
    float scale_;
    std::unordered_map<const SceneObject*, const VideoPlayer*> videos_;
};

}  // namespace

void drawCanvases(World& world, UiPainter& painter, TextCache& text, glm::ivec2 screen) {
    CanvasDrawing drawing(world, painter, text, screen);
    for (Canvas* c : world.system<UiSystem>().canvasesInOrder()) drawing.canvas(*c);
}

}  // namespace rp
