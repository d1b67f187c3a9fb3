#include "support/TestLevel.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "content/audio/SoundEffects.h"
#include "content/prefabs/FigureLooks.h"
#include "content/prefabs/Kit.h"
#include "content/prefabs/Props.h"
#include "content/prefabs/Runners.h"
#include "content/prefabs/UiKit.h"
#include "content/shared/SharedAssets.h"
#include "data/DataContainer.h"
#include "husband/AICube.h"
#include "husband/PropEnabler.h"
#include "level/GameController.h"
#include "level/LevelFader.h"
#include "level/VideoCanvasEnabler.h"
#include "platform/core/World.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/TextLabel.h"
#include "runner/PlayerCube.h"
#include "services/FireBaseEventGetter.h"
#include "support/FadeEvent.h"
#include "track/DestinationPoint.h"
#include "track/Target.h"

namespace content {

namespace {

// The order is that of the ending clips in the options. Both uses below wrap with a literal 5, so
// adding a name here means changing those too.
const char* const kEnvironments[] = {"street", "railway", "park", "desert", "airport"};
constexpr float kTitleSize = 48.0f;

// A full-screen canvas with a title, for the screens that are plain objects for now.
rp::SceneObject& screen(rp::World& w, const std::string& name, const std::string& title, int order) {
    // The screen starts switched off, so the play canvas being active is a usable sign that the
    // intro is over; the fixture's playIntro waits for just that.
    auto& o = ui::canvas(w, name, order);
    ui::label(w, o, name + " Title", title, {.size = {900, 160}}, kTitleSize);
    o.setActive(false);
    return o;
}

}  // namespace

TestLevel buildTestLevel(rp::World& w, const TestLevelOptions& options) {
    // This gathers plain pointers to objects the world owns. They dangle once that world is
    // replaced, as when a fixture opens a fresh one, until the level is built again.
    TestLevel level;
    w.beginBuild();
    // The container is the world's, not this level's, so a record that a test edited through the
    // same call before building is what the controller gets.
    game::DataContainer& data = dataContainer(w);

    // The video canvas comes first: its enabler switches the fader off before the
    // fader's own steps can run.
    auto& videoCanvas = ui::canvas(w, "Video Canvas", 10);
    level.videoCanvas = &videoCanvas;
    level.videoCanvasCanvas = videoCanvas.get<rp::Canvas>();
    level.videoPlayer = &videoCanvas.add<rp::VideoPlayer>();
    level.canvasEnabler = &videoCanvas.add<game::VideoCanvasEnabler>();

    auto& fader = w.create("Level Fader");
    level.levelFader = &fader;
    level.fader = &fader.add<game::LevelFader>();
    fader.add<FadeEvent>().fader = level.fader;

    auto& fireBase = w.create("FireBase").add<game::FireBaseEventGetter>();

    auto& ground = kit::node(w, "Ground", nullptr, {0, 0, 0});
    kit::mesh(ground, rp::MeshRenderer::Shape::Plane, {120, 1, 240}, glm::vec3(0.0f),
              {0.45f, 0.45f, 0.5f, 1});

    // The runners wait out of play until the fader brings them in. Their path
    // followers take their first waypoint from the level controller, but stay switched
    // off here: running needs agents and a track, which this level does not lay.
    auto& player = w.create("PlayerCube");
    level.playerPath = &player.add<game::PlayerCube>();
    level.playerPath->setEnabled(false);
    kit::figure(player, wifeLook(), WifeTunables{}.figureSize, WifeTunables{}.color);
    player.setActive(false);
    auto& ai = w.create("AICube");
    level.aiPath = &ai.add<game::AICube>();
    level.aiPath->setEnabled(false);
    kit::figure(ai, husbandLook(), HusbandTunables{}.figureSize, HusbandTunables{}.color);
    // As a child of the husband's root it moves with him at 1.6 m height, and is out of play while
    // he is.
    auto& throwingTarget = kit::node(w, "Throwing Target", &ai, {0, 1.6f, 0});
    ai.setActive(false);
    level.playerCube = &player;
    level.aiCube = &ai;

    auto& playCanvas = screen(w, "Play Canvas", "", 0);
    level.playCanvas = &playCanvas;
    auto& timer = w.create("Timer", &playCanvas);
    auto& timerRect = timer.add<rp::RectPlacement>();
    // Anchor and pivot both sit at the top centre, so the box keeps its size and hangs 40 units
    // below the top edge at any canvas width.
    timerRect.anchorMin = timerRect.anchorMax = {0.5f, 1.0f};
    timerRect.pivot = {0.5f, 1.0f};
    timerRect.offset = {0, -40};
    timerRect.size = {400, 90};
    level.timeText = &timer.add<rp::TextLabel>();
    level.timeText->text = "00:00:00";

    level.completePanel = &screen(w, "Complete Panel", "Caught him!", 20);
    level.failPanel = &screen(w, "Fail Panel", "He got away", 20);
    level.pausePanel = &screen(w, "Pause Panel", "Paused", 30);
    level.settingPanel = &screen(w, "Setting Panel", "Settings", 30);

    // Start slots: each has the wife's and the husband's poses, a first waypoint and
    // a first prop spot. Slot i lies 40 m to the side of the first, turned by 90° each.
    // The spots wake before the controller: their own offer comes first, and the
    // free try then replaces it on the drawn slot's spot.
    std::vector<rp::SceneObject*> spots;
    // The number of intro clips alone decides the number of slots; an empty list leaves the
    // controller no slot to draw.
    for (size_t i = 0; i < options.introSeconds.size(); ++i) {
        std::string n = std::to_string(i);
        auto& slot = kit::node(w, "Start Slot " + n, nullptr, {40.0f * float(i), 0, 0});
        // Children are placed in the slot's turned frame. For slot 1 the origin is x = 40 and
        // local +z becomes world +x, so the husband starts at x = 50, the props lie at x = 60 and
        // the waypoint at x = 70, all with z = 0.
        slot.transform.setLocalRotation(glm::angleAxis(glm::radians(90.0f * float(i)), glm::vec3(0, 1, 0)));
        level.startPlayer.push_back(&kit::node(w, "Player Start " + n, &slot, {0, 0, 0}));
        level.startAi.push_back(&kit::node(w, "AI Start " + n, &slot, {0, 0, 10}));
        auto& waypoint = kit::node(w, "Waypoint " + n, &slot, {0, 0, 30});
        auto& destination = waypoint.add<game::DestinationPoint>();
        destination.alignPoint = &kit::node(w, "Align Point " + n, &waypoint, {0, 0, -15});
        // The axis is the world one across the slot's direction: even slots run along world z and
        // are held in x, odd ones run along world x and are held in z.
        destination.alignAxis =
            i % 2 ? game::DestinationPoint::AlignAxis::Z_Axis : game::DestinationPoint::AlignAxis::X_Axis;
        waypoint.add<game::Target>();
        level.targets.push_back(&waypoint);
        auto& spot = kit::node(w, "First Props " + n, &slot, {0, 0.5f, 20});
        auto& enabler = spot.add<game::PropEnabler>();
        for (int p = 0; p < game::Prop::kPropCount; ++p) {
            auto& pickUp = w.create(propLabel(p), &spot);
            pickUp.tag = "Prop";
            kit::mesh(pickUp, rp::MeshRenderer::Shape::Box, {0.3f, 0.9f, 0.3f}, glm::vec3(0.0f),
                      {0.8f, 0.55f, 0.25f, 1});
            pickUp.setActive(false);
            // Pushed in the order of p, so an index into this list is also the number that
            // propLabel takes.
            enabler.props.push_back(&pickUp);
        }
        auto& particles = w.create("Particles", &spot);
        particles.setActive(false);
        enabler.particleEffect = &particles;
        level.firstProps.push_back(&enabler);
        spots.push_back(&spot);
    }

    auto& gc = w.create("Game Controller").add<game::GameController>();
    level.controller = &gc;
    // The controller's lists are parallel: index i must mean the same slot in each, so a new
    // per-slot list has to be filled here too. The clip names repeat from the sixth slot on, which
    // is again "intro_street".
    for (size_t i = 0; i < options.introSeconds.size(); ++i) {
        gc.videoClips.push_back({"intro_" + std::string(kEnvironments[i % 5]), options.introSeconds[i]});
        gc.start_Player.push_back(level.startPlayer[i]);
        gc.start_Ai.push_back(level.startAi[i]);
        gc.targets.push_back(level.targets[i]);
        gc.firstProps.push_back(spots[i]);
        // The spots were created before the controller existed, so their link back to it can only
        // be set now.
        level.firstProps[i]->gameController = &gc;
    }
    // Endings go by environment, not by slot, so their count is independent of the number of
    // intros.
    for (size_t e = 0; e < options.endingSeconds.size(); ++e)
        gc.videoClipsEnds.push_back(
            {"ending_" + std::string(kEnvironments[e % 5]), options.endingSeconds[e]});

    gc.dataContainer = &data;
    gc.playerCube = &player;
    gc.aiCube = &ai;
    gc.throwingTarget = &throwingTarget;
    gc.compeletePanel = level.completePanel;
    gc.failPanel = level.failPanel;
    // Both kinds of failure share one panel, so a test cannot tell them apart by which screen is
    // showing.
    gc.failPanel_Distance = level.failPanel;
    gc.pausePanel = level.pausePanel;
    gc.settingPanel = level.settingPanel;
    gc.levelFader = &fader;
    gc.videoCanvas = &videoCanvas;
    gc.canvasEnabler = level.canvasEnabler;
    // The runners start 10 m apart in each slot, well inside this limit.
    gc.maxDistanceBetweenPlayerAndAI = 40.0f;
    gc.timeText = level.timeText;
    gc.videoPlayer = level.videoPlayer;
    gc.btnSound = clickSound();
    gc.fireBase = &fireBase;

    level.canvasEnabler->gameController = &gc;
    level.canvasEnabler->videoPlayer = level.videoPlayer;
    level.canvasEnabler->levelFader = &fader;
    level.canvasEnabler->completePanel = level.completePanel;
    level.canvasEnabler->purpose = game::VideoCanvasEnabler::Purpose::Start;

    level.fader->aiCube = &ai;
    level.fader->playerCube = &player;
    level.fader->playCanvas = &playCanvas;
    level.fader->canvas = &videoCanvas;
    level.fader->canvasEnabler = level.canvasEnabler;

    // This has to stay after the last assignment: behaviours may wake from here on, and they
    // expect the links set above.
    w.endBuild();
    return level;
}

}  // namespace content
