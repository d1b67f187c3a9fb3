/*
 * Plays an in-engine scene in step with a video clip. Late in each frame it reads the player's
 * clip name and time; a name that differs from the clip being filmed picks another shot, which
 * fixes the coordinate frame and, at the start of a film, takes over the main camera. The time, as
 * a fraction of the clip, then drives camera, caption and figures. Positions are worked out afresh
 * from that fraction, while the displaced camera and each figure's last cue are remembered until
 * the film ends.
 */
#include "content/cinematics/Cinematic.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/TextLabel.h"

namespace content {

namespace {

constexpr float kCaptionFade = 0.3f;  // seconds

// The curve passes through p1 at u = 0 and p2 at u = 1; p0 and p3 only shape how it bends between
// them.
glm::vec3 catmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float u) {
    float u2 = u * u, u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

}  // namespace

const CinematicShot* Cinematic::currentShot() const {
    return shot_ >= 0 && shot_ < static_cast<int>(shots.size()) ? &shots[static_cast<size_t>(shot_)]
                                                                : nullptr;
}

CameraKey Cinematic::sample(const CinematicShot& shot, float fraction) {
    const auto& k = shot.keys;
    if (k.empty()) return {};
    // `at` runs on an eased clock, so the film starts and settles gently.
    float f = std::clamp(fraction, 0.0f, 1.0f);
    // Keys are compared with this eased value, not with plain clip time: a quarter into the clip f
    // is about 0.156, and a key at 0.3 is reached at about 0.36.
    f = f * f * (3.0f - 2.0f * f);
    if (f <= k.front().at) return {f, k.front().position, k.front().target};
    if (f >= k.back().at) return {f, k.back().position, k.back().target};
    // Past the two returns above there are at least two keys, and the loop stops early enough that
    // k[i + 1] exists.
    size_t i = 0;
    while (i + 2 < k.size() && k[i + 1].at <= f) ++i;
    const float span = k[i + 1].at - k[i].at;
    const float u = span > 0 ? (f - k[i].at) / span : 0.0f;
    // The first and last segments lack an outer neighbour, so their own end key stands in for it.
    const CameraKey& a = k[i > 0 ? i - 1 : i];
    const CameraKey& d = k[i + 2 < k.size() ? i + 2 : i + 1];
    return {f, catmullRom(a.position, k[i].position, k[i + 1].position, d.position, u),
            catmullRom(a.target, k[i].target, k[i + 1].target, d.target, u)};
}

// Figures run on the plain clip fraction, without the camera's easing. Headings blend as plain
// numbers, not by the shortest turn: 180 to 0 passes through 90.
CastMark Cinematic::place(const CastPart& part, float fraction) {
    const auto& m = part.marks;
    if (m.empty()) return {};
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    if (f <= m.front().at) return {f, m.front().position, m.front().heading};
    for (size_t i = 0; i + 1 < m.size(); ++i) {
        if (f > m[i + 1].at) continue;
        const float span = m[i + 1].at - m[i].at;
        // Marks at 0.45 and 0.6 with z -11 and -9 give u = 0.5 and z = -10 at fraction 0.525.
        const float u = span > 0 ? (f - m[i].at) / span : 1.0f;
        return {f, glm::mix(m[i].position, m[i + 1].position, u),
                glm::mix(m[i].heading, m[i + 1].heading, u)};
    }
    return {f, m.back().position, m.back().heading};
}

// The last cue reached wins, which relies on the cues being sorted. The result points into the
// part, and poseCast compares such pointers between frames, so the shots must stay put while one
// runs.
const CastCue* Cinematic::cueAt(const CastPart& part, float fraction) {
    const CastCue* found = nullptr;
    for (const CastCue& c : part.cues)
        if (c.at <= fraction) found = &c;
    return found;
}

int Cinematic::findShot(const std::string& clipName) const {
    for (size_t i = 0; i < shots.size(); ++i)
        if (shots[i].clipName == clipName) return static_cast<int>(i);
    return -1;
}

void Cinematic::LateUpdate() {
    rp::VideoPlayer& player = *videoPlayer;
    if (!player.isPlaying()) {
        if (isRunning()) end();
        return;
    }
    const std::string name = player.clipName();
    // A change of clip in mid-film goes to begin without end, so the camera displaced at the start
    // is still the one to restore.
    if (!isRunning() || name != clip_) {
        int found = findShot(name);
        if (found < 0) {
            if (isRunning()) end();
            // Remembering the name keeps this to one log line while the same clip plays on.
            if (reportedMissing_ != name) world().log().write("no cinematic shot for clip " + name);
            reportedMissing_ = name;
            return;
        }
        begin(found);
    }
    const double length = player.clipLength();
    // Without a usable length the shot is held at its final pose.
    film(length > 0 ? static_cast<float>(player.time() / length) : 1.0f);
}

void Cinematic::OnDeactivate() {
    if (isRunning()) end();
    // Needed for when no shot is running and end was skipped; after end it changes nothing.
    dismissCast();
}

void Cinematic::begin(int shot) {
    rp::Camera& own = *camera;
    if (!isRunning()) {
        rp::Camera* current = rp::Camera::mainCamera(world());
        if (current && current != &own) {
            previous_ = current;
            previousWasMain_ = current->isMain;
            current->isMain = false;
            // A camera tagged as the main one stays main whatever its flag: it sits out
            // the film switched off instead.
            previousSwitchedOff_ = current->object().compareTag("MainCamera");
            if (previousSwitchedOff_) current->setEnabled(false);
            own.clearColor = current->clearColor;
            own.farClip = current->farClip;
        }
        own.isMain = true;
    }
    shot_ = shot;
    clip_ = shots[static_cast<size_t>(shot)].clipName;
    // Only the anchor's rotation and position are taken, so its scale does not stretch the path.
    frame_ = glm::mat4(1.0f);
    if (rp::SceneObject* a = anchor.get()) {
        frame_ = glm::mat4_cast(a->transform.rotation());
        frame_[3] = glm::vec4(a->transform.position(), 1.0f);
    }
    caption->text = shots[static_cast<size_t>(shot)].caption;
    // Also forgets the cues shown, so the new shot's first cues are played.
    dismissCast();
}

void Cinematic::end() {
    shot_ = -1;
    clip_.clear();
    if (rp::Camera* p = previous_.get()) {
        // The saved flag is put back rather than true, since a tagged camera can be main with its
        // flag off.
        p->isMain = previousWasMain_;
        if (previousSwitchedOff_) p->setEnabled(true);
    }
    previous_.reset();
    previousSwitchedOff_ = false;
    camera->isMain = false;
    caption->text.clear();
    dismissCast();
}

void Cinematic::dismissCast() {
    for (CastFigure& f : cast)
        if (rp::SceneObject* o = f.object.get()) o->setActive(false);
    cueShown_.assign(cast.size(), nullptr);
}

void Cinematic::poseCast(float fraction) {
    const CinematicShot& shot = shots[static_cast<size_t>(shot_)];
    const glm::quat turn = glm::quat_cast(glm::mat3(frame_));
    // Makes room for figures added since the last dismissal; existing entries are kept.
    cueShown_.resize(cast.size(), nullptr);
    for (size_t i = 0; i < cast.size(); ++i) {
        CastFigure& figure = cast[i];
        const CastPart* part = nullptr;
        for (const CastPart& p : shot.cast)
            if (p.role == figure.role) part = &p;
        rp::SceneObject& object = *figure.object;
        if (!part) {
            object.setActive(false);
            continue;
        }
        object.setActive(true);
        const CastMark mark = place(*part, fraction);
        const glm::quat heading = glm::angleAxis(glm::radians(mark.heading), glm::vec3(0, 1, 0));
        // The heading turns the figure within the anchor's frame first, then the anchor's own
        // rotation is applied.
        object.transform.setPositionAndRotation(glm::vec3(frame_ * glm::vec4(mark.position, 1.0f)),
                                                turn * heading);
        const CastCue* cue = cueAt(*part, fraction);
        // A state is started once per cue, not again on every frame the cue stays in force.
        if (!cue || cue == cueShown_[i]) continue;
        cueShown_[i] = cue;
        figure.animator->Play(cue->state);
        if (rp::SceneObject* held = figure.propInHand.get()) held->setActive(cue->prop == PropHold::InHand);
        if (rp::SceneObject* high = figure.propRaised.get()) high->setActive(cue->prop == PropHold::Raised);
    }
}

void Cinematic::film(float fraction) {
    const CinematicShot& shot = shots[static_cast<size_t>(shot_)];
    CameraKey key = sample(shot, fraction);
    rp::Transform& t = camera->transform();
    t.setPosition(glm::vec3(frame_ * glm::vec4(key.position, 1.0f)));
    t.lookAt(glm::vec3(frame_ * glm::vec4(key.target, 1.0f)));

    const float length = static_cast<float>(videoPlayer->clipLength());
    const float now = fraction * length;
    const float in = std::clamp((now - shot.captionFrom * length) / kCaptionFade, 0.0f, 1.0f);
    const float out = std::clamp((shot.captionTo * length - now) / kCaptionFade, 0.0f, 1.0f);
    // The smaller ramp wins: in a 10 s clip with bounds 0.06 and 0.65 the caption fades in from
    // 0.6 to 0.9 s and out from 6.2 to 6.5 s.
    caption->color.a = std::min(in, out);
    poseCast(fraction);
}

}  // namespace content
