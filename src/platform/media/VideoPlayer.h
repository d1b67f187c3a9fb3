#pragma once
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {

class SceneObject;

// A cinematic by name; the pictures are drawn by content/front end from the name and
// the player's time.
struct VideoClip {
    std::string name;
    double length = 0;  // seconds
};

// Plays the clip last put into it whenever its canvas is active in hierarchy: the
// targetCanvas object, or its own object when none is set. Time advances by scaled
// seconds in Update and starts again from 0 each time the canvas becomes active again
// or the clip changes. At the end of a clip that does not loop it stops at its length.
class VideoPlayer : public Behaviour {
public:
    std::optional<VideoClip> clip;
    Ref<SceneObject> targetCanvas;
    bool isLooping = false;

    void setClip(const VideoClip& c);
    void clearClip();
    // Seconds; 0 without a clip.
    double clipLength() const { return clip ? clip->length : 0.0; }
    std::string clipName() const { return clip ? clip->name : std::string(); }

    // Showing and not yet at its end.
    bool isPlaying() const { return playing_; }
    bool finished() const { return finished_; }
    double time() const { return time_; }
    // time / length in [0, 1]; 0 without a clip or with a clip of no length.
    double progress() const;

    void Update() override;
    void OnDeactivate() override;

private:
    bool canvasActive() const;
    void restart();

    double time_ = 0;
    bool playing_ = false;
    bool finished_ = false;
    bool wasShowing_ = false;
    bool clipChanged_ = false;
};

}  // namespace rp
