#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class DataContainer;

// The sound and music switches. Play stands still while the panel is open; each switch
// is saved at once.
class SettingPanel : public rp::Behaviour {
public:
    rp::Ref<DataContainer> dataContainer;
    rp::ClipRef btnclick;
    rp::ClipRef bGM;
    rp::Ref<rp::SceneObject> soundOnBtn;
    rp::Ref<rp::SceneObject> soundOffBtn;
    rp::Ref<rp::SceneObject> musicOnBtn;
    rp::Ref<rp::SceneObject> musicOffBtn;

    SettingPanel();

    void OnActivate() override;
    // Any way the panel goes, play resumes, also if it was paused before.
    void OnDeactivate() override;

    // 1 on, 0 off; any other value changes nothing. Saved in every case.
    void Sound(int s);
    void Music(int m);
    void CloseBtn();

private:
    void AssignPreviousSetting();
};

}  // namespace game
