#pragma once
#include <vector>

#include "content/level/Track.h"
#include "content/prefabs/CameraRig.h"
#include "content/prefabs/Runners.h"
#include "content/prefabs/Screens.h"

namespace rp {
class World;
}

namespace game {
class AdInitializer;
class AdsManagerScriptable;
class DataContainer;
class FireBaseEventGetter;
class GameController;
class GameManager;
}  // namespace game

namespace content {

struct LevelOptions {
    WifeTunables wife;
    HusbandTunables husband;
    ThrownPropTunables thrown;
    CameraRigTunables camera;
    ScreenTunables screens;
    TrackTunables track;
    // The scene "Play again" loads; below 0, the scene named "level" in the scene list.
    int playAgainScene = -1;
    // The scene "Main menu" loads; below 0, the one named "menu". Without one the screens
    // offer no way to the menu.
    int menuScene = -1;
};

// The objects of the level scene that the app, tests and the autoplay bot reach for.
struct Level {
    game::GameController* controller = nullptr;
    game::GameManager* gameManager = nullptr;
    game::FireBaseEventGetter* fireBase = nullptr;
    game::AdInitializer* adInitializer = nullptr;
    Wife wife;
    Husband husband;
    CameraRig camera;
    Track track;
    VideoScreen video;
    FaderScreen fader;
    PlayOverlay overlay;
    PauseScreen pause;
    SettingsScreen settings;
    RevivalScreen revival;
    ResultScreen complete;
    ResultScreen fail;
    LoadingView loading;
    LoadingView menuLoading;  // switched off for good when there is no menu
};

// Lays the whole level scene out in the world, inside one build: the intro and its
// fader, the runners, the endless track from its start slots, the camera and every
// screen of the level, all wired to the level controller.
Level buildLevel(rp::World& world);
Level buildLevel(rp::World& world, const LevelOptions& options);

// The two halves of buildLevel, run inside its build. layOutLevel makes every object of
// the level in the order they wake; wireLevel then hands them their references to one
// another and adds the switches, sounds and keys that tie the screens together.
Level layOutLevel(rp::World& world, const LevelOptions& options);
void wireLevel(rp::World& world, Level& level, const LevelOptions& options, game::DataContainer& data,
               game::AdsManagerScriptable& ads);

}  // namespace content
