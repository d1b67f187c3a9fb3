#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace rp {
class Button;
class CanvasGroup;
class Image;
class SceneObject;
class TextLabel;
class VideoPlayer;
class World;
}  // namespace rp

namespace game {
class CompletePanel;
class FailPanel;
class GamePlayPanel;
class LevelFader;
class LoadingBar;
class LoadingScreen;
class PausePanel;
class RevivalPanel;
class ReducedShakeSwitch;
class SettingPanel;
class ThrownBtnEnable;
class VideoCanvasEnabler;
}  // namespace game

namespace content {

class EndingCue;
class FadeCurtain;

struct ScreenTunables {
    glm::vec4 panel{0.08f, 0.09f, 0.13f, 0.94f};
    glm::vec4 dim{0.0f, 0.0f, 0.0f, 0.55f};
    glm::vec4 button{0.18f, 0.52f, 0.86f, 1.0f};
    glm::vec4 reward{0.93f, 0.62f, 0.12f, 1.0f};
    glm::vec4 gold{1.0f, 0.82f, 0.2f, 1.0f};
    glm::vec4 text{1.0f, 1.0f, 1.0f, 1.0f};
    // Real seconds before a result screen's buttons come up (its event list).
    float resultEventsAfter = 1.2f;
    float pauseEventsAfter = 0.0f;
    // The revival count starts at 3, then 2, 1, 0; its bar empties over the four seconds.
    float timeForRevival = 3.0f;
    float revivalBarSeconds = 4.0f;
    float revivalBarStart = 1.0f;
    float revivalBarEnd = 0.0f;
    float curtainCloses = 0.25f;  // scaled seconds
    float curtainOpens = 0.45f;
    int playOrder = 0;
    int videoOrder = 10;
    int faderOrder = 15;
    int resultOrder = 20;
    int pauseOrder = 30;
    int settingsOrder = 35;
    int revivalOrder = 40;
    int loadingOrder = 60;
};

struct VideoScreen {
    rp::SceneObject* canvas = nullptr;
    rp::VideoPlayer* player = nullptr;
    game::VideoCanvasEnabler* enabler = nullptr;
    EndingCue* endingCue = nullptr;
};
// The video canvas, shown at load with the intro (VideoCanvasEnabler for the start).
VideoScreen buildVideoCanvas(rp::World& w, const ScreenTunables& t = {});

struct FaderScreen {
    rp::SceneObject* object = nullptr;
    game::LevelFader* fader = nullptr;
    FadeCurtain* curtain = nullptr;
};
// The level fader with its black curtain, switched off; the curtain calls StartGame.
FaderScreen buildLevelFader(rp::World& w, const ScreenTunables& t = {});

struct PlayOverlay {
    rp::SceneObject* canvas = nullptr;
    game::GamePlayPanel* panel = nullptr;
    rp::TextLabel* timer = nullptr;
    rp::TextLabel* coins = nullptr;
    rp::TextLabel* diamonds = nullptr;
    rp::Button* pause = nullptr;
    rp::Button* throwButton = nullptr;
    game::ThrownBtnEnable* throwIcons = nullptr;
};
// The play overlay (switched off until play begins): the timer, the coin and diamond
// counters, the pause button and the throw button (off until she holds a prop) with one
// icon per prop.
PlayOverlay buildPlayOverlay(rp::World& w, const ScreenTunables& t = {});

struct PauseScreen {
    rp::SceneObject* object = nullptr;
    game::PausePanel* panel = nullptr;
    rp::TextLabel* time = nullptr;
    rp::Button* resume = nullptr;
    rp::Button* settings = nullptr;
    rp::Button* playAgain = nullptr;
    rp::Button* menu = nullptr;
};
PauseScreen buildPauseScreen(rp::World& w, const ScreenTunables& t = {});

struct SettingsScreen {
    rp::SceneObject* object = nullptr;
    game::SettingPanel* panel = nullptr;
    game::ReducedShakeSwitch* shake = nullptr;
    rp::Button* back = nullptr;
};
// The sound and music switches (a SettingPanel; its record and clips are the level's to
// set) and the reduced camera shake switch, opened from the pause screen.
SettingsScreen buildSettingsScreen(rp::World& w, const ScreenTunables& t = {});

struct RevivalScreen {
    rp::SceneObject* object = nullptr;
    game::RevivalPanel* panel = nullptr;
    rp::Button* revive = nullptr;
};
RevivalScreen buildRevivalScreen(rp::World& w, const ScreenTunables& t = {});

struct ResultScreen {
    rp::SceneObject* object = nullptr;
    rp::CanvasGroup* group = nullptr;
    rp::TextLabel* time = nullptr;
    rp::TextLabel* coins = nullptr;      // completion only
    rp::SceneObject* buttons = nullptr;  // shown by the screen's event list
    rp::Button* doubleReward = nullptr;  // completion only
    rp::Button* playAgain = nullptr;
    rp::Button* menu = nullptr;
    game::CompletePanel* complete = nullptr;
    game::FailPanel* fail = nullptr;
};
ResultScreen buildCompleteScreen(rp::World& w, const ScreenTunables& t = {});
ResultScreen buildFailScreen(rp::World& w, const ScreenTunables& t = {});

struct LoadingView {
    rp::SceneObject* object = nullptr;
    game::LoadingScreen* screen = nullptr;
    game::LoadingBar* bar = nullptr;
};
// A loading screen for the scene at `sceneIndex`, switched off: it loads as soon as it
// is switched on. With `percentBar` it also shows the five-step bar with a percentage.
LoadingView buildLoadingView(rp::World& w, const std::string& name, int sceneIndex, bool percentBar,
                             const ScreenTunables& t = {});

}  // namespace content
