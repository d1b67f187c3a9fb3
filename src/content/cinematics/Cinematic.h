#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class Animator;
class Camera;
class SceneObject;
class TextLabel;
class VideoPlayer;
}  // namespace rp

namespace content {

// A key of a camera path, in the frame of the cinematic's anchor (x right, y up, z ahead).
struct CameraKey {
    float at = 0;  // fraction of the clip, 0 to 1
    glm::vec3 position{0.0f};
    glm::vec3 target{0.0f};
};

// Where a figure of the cast stands at a moment of the clip, in the anchor's frame; its
// heading in degrees about the anchor's up axis, 0 facing the anchor's +z. Between two
// marks it moves (and turns) at an even pace.
struct CastMark {
    float at = 0;  // fraction of the clip, 0 to 1
    glm::vec3 position{0.0f};
    float heading = 0;
};

enum class PropHold { None, InHand, Raised };

// From `at` on, the figure's animator plays `state` and the figure holds its prop so.
struct CastCue {
    float at = 0;
    std::string state;
    PropHold prop = PropHold::None;
};

// One figure's part in a shot: "wife" or "husband", its marks and cues in order of `at`.
struct CastPart {
    std::string role;
    std::vector<CastMark> marks;
    std::vector<CastCue> cues;
};

// What one clip shows: a camera path, a caption and the cast's parts.
struct CinematicShot {
    std::string clipName;
    std::string caption;
    std::vector<CameraKey> keys;  // in order of `at`
    float captionFrom = 0.06f;    // fractions of the clip between which the caption shows
    float captionTo = 0.94f;
    std::vector<CastPart> cast;
};

// A figure of the film's own cast, posed by the film alone: the runners in play never
// appear in it. Switched off while no shot of the film gives it a part.
struct CastFigure {
    std::string role;
    rp::Ref<rp::SceneObject> object;
    rp::Ref<rp::Animator> animator;
    rp::Ref<rp::SceneObject> propInHand;  // optional, both
    rp::Ref<rp::SceneObject> propRaised;
};

// The in-engine film behind a video clip. Late in each frame, while the video player is
// playing a clip it has a shot for, it flies its camera along that shot's path by the
// player's time and shows the caption; for that time its camera is the main one. When the
// clip ends or the video canvas goes away, the camera that was main before gets the view
// back and the caption is cleared. The path is laid in the anchor's frame as it stands
// when the clip starts (in world space without an anchor). The cast plays its parts in
// the same frame, by the player's time, and leaves with the film.
class Cinematic : public rp::Behaviour {
public:
    rp::Ref<rp::VideoPlayer> videoPlayer;
    rp::Ref<rp::Camera> camera;
    rp::Ref<rp::TextLabel> caption;
    rp::Ref<rp::SceneObject> anchor;
    std::vector<CinematicShot> shots;
    std::vector<CastFigure> cast;

    bool isRunning() const { return shot_ >= 0; }
    // The shot playing, or null.
    const CinematicShot* currentShot() const;

    // Camera position and target of a shot at a fraction of its clip, in the shot's frame.
    static CameraKey sample(const CinematicShot& shot, float fraction);
    // Where a part puts its figure at a fraction of the clip, and the cue in force then
    // (null before the first).
    static CastMark place(const CastPart& part, float fraction);
    static const CastCue* cueAt(const CastPart& part, float fraction);

    void LateUpdate() override;
    void OnDeactivate() override;

private:
    int findShot(const std::string& clipName) const;
    void begin(int shot);
    void end();
    void film(float fraction);
    void poseCast(float fraction);
    void dismissCast();

    int shot_ = -1;
    std::string clip_;
    std::string reportedMissing_;
    glm::mat4 frame_{1.0f};
    rp::Ref<rp::Camera> previous_;
    bool previousWasMain_ = false;
    bool previousSwitchedOff_ = false;
    std::vector<const CastCue*> cueShown_;  // per cast figure
};

}  // namespace content
