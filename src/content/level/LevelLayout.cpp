#include "content/audio/SoundBank.h"
#include "content/cinematics/Cinematics.h"
#include "content/level/Level.h"
#include "content/shared/SharedAssets.h"
#include "content/themes/EnvironmentTheme.h"
#include "data/DataContainer.h"
#include "level/GameController.h"
#include "level/GameManager.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "services/AdInitializer.h"
#include "services/FireBaseEventGetter.h"

namespace content {

Level layOutLevel(rp::World& w, const LevelOptions& o) {
    Level level;
    const SoundBank& sounds = soundBank();
    const int slots = static_cast<int>(o.track.slotEnvironments.size());

    // The video canvas wakes first: the intro is on screen from the first frame.
    level.video = buildVideoCanvas(w, o.screens);
    level.fader = buildLevelFader(w, o.screens);

    auto& services = w.create("Services");
    level.fireBase = &services.add<game::FireBaseEventGetter>();
    level.adInitializer = &services.add<game::AdInitializer>();
    level.gameManager = &w.create("GameManager").add<game::GameManager>();

    level.husband = buildHusband(w, sounds, o.husband);
    level.wife = buildWife(w, level.husband, sounds, o.wife, o.thrown);

    level.overlay = buildPlayOverlay(w, o.screens);
    level.pause = buildPauseScreen(w, o.screens);
    level.settings = buildSettingsScreen(w, o.screens);
    level.revival = buildRevivalScreen(w, o.screens);
    level.complete = buildCompleteScreen(w, o.screens);
    level.fail = buildFailScreen(w, o.screens);
    auto& scenes = w.system<rp::SceneManager>();
    const int again = o.playAgainScene >= 0 ? o.playAgainScene : scenes.indexOf("level");
    const int menu = o.menuScene >= 0 ? o.menuScene : scenes.indexOf("menu");
    level.loading = buildLoadingView(w, "Loading Screen", again, false, o.screens);
    level.menuLoading = buildLoadingView(w, "Menu Loading Screen", menu, false, o.screens);

    // The track, with its prop spots, wakes before the controller: the spots make their
    // own offer first, and the free try then replaces it on the drawn slot's spot.
    // Its stretches offer the props the player has, as the record stands now.
    const Runners runners{level.husband.agent, level.wife.path};
    TrackTunables track = o.track;
    track.patch.stretch.props = propsOnTrack(dataContainer(w).gameData);
    level.track = buildTrack(w, runners, *level.husband.controls, track);

    const int firstEnv = o.track.slotEnvironments.empty() ? 0 : o.track.slotEnvironments.front();
    level.camera = buildCameraRig(w, *level.wife.root, theme(firstEnv).skyColor, o.camera);
    buildCinematic(w, *level.video.canvas, *level.video.player, level.wife.root, slots, o.wife, o.husband);

    level.controller = &w.create("Game Controller").add<game::GameController>();
    return level;
}

}  // namespace content
