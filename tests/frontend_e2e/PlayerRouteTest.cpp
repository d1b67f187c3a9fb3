#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BotHands.h"
#include "Route.h"
#include "SdlEvents.h"
#include "app/AppOptions.h"
#include "app/Game.h"
#include "content/shared/SharedAssets.h"
#include "data/DataContainer.h"
#include "frontend/DrawList.h"
#include "frontend/Frontend.h"
#include "frontend/Letterbox.h"
#include "frontend/SdlMixerAudio.h"
#include "husband/HusbandCatcher.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/media/VideoPlayer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"
#include "runner/NavPlayerController.h"
#include "support/KeptVariable.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The world's fixed step, as the float the window steps it by.
constexpr double kStep = 1.0f / 60.0f;
// A level the autoplay bot wins without a fatal hit.
constexpr uint64_t kSeed = 3;
// A landscape window, so the portrait game stands between letterbox bars.
constexpr int kWindowWidth = 480;
constexpr int kWindowHeight = 360;

// A data directory of the test's own, never the player's, gone afterwards.
struct ScratchData {
    testsupport::TempDir folder{"rolling-pin-run-e2e"};
    const fs::path& dir = folder.path();
    testsupport::KeptVariable xdg{"XDG_DATA_HOME"};
    // Anything that looks for the default directory finds this one too.
    ScratchData() { setenv("XDG_DATA_HOME", dir.c_str(), 1); }
};

rp::SceneObject* rootNamed(rp::World& w, const std::string& name) {
    for (const auto& o : w.objects())
        if (!o->parent() && o->name == name && !o->pendingDestroy()) return o.get();
    return nullptr;
}

bool shown(rp::World& w, const std::string& root) {
    rp::SceneObject* o = rootNamed(w, root);
    return o && o->activeInHierarchy();
}

bool under(const rp::SceneObject& o, const rp::SceneObject& root) {
    for (const rp::SceneObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

template <class T>
T* named(rp::World& w, const std::string& root, const std::string& name) {
    rp::SceneObject* r = rootNamed(w, root);
    if (!r) return nullptr;
    for (T* b : w.findAll<T>(true))
        if (b->object().name == name && under(b->object(), *r)) return b;
    return nullptr;
}

// The game's place in the window, as the window letterboxes it.
e2e::GameArea gameArea() {
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
    e2e::GameArea area;
    area.window = {w, h};
    area.viewport = glm::vec4(rp::letterbox({w, h}));
    return area;
}

const rp::VideoPlayer* playingVideo(rp::World& w) {
    for (rp::VideoPlayer* v : w.findAll<rp::VideoPlayer>())
        if (v->isPlaying()) return v;
    return nullptr;
}

// What the route saw, frame by frame, of the things a player notices on the way.
struct Watch {
    int framesWithMusic = 0;
    int musicFaults = 0;
    std::string firstMusicFault;

    // The frames of a film, and those of them that leave a runner out.
    struct Film {
        int frames = 0;
        int withoutWife = 0;
        int withoutHusband = 0;
    };
    Film intro, ending;

    int framesNotOneStep = 0;
    std::vector<std::string> errors;

    // One track plays: the manager's tracks not on their way out, each sounding in the
    // mixer. The start scene is quiet; from the first tune on, there is always one.
    void music(rp::World& w, const std::string& where) {
        auto& sound = w.system<rp::SoundManager>();
        auto* mixer = dynamic_cast<rp::SdlMixerAudio*>(&sound.backend());
        std::vector<std::string> playing;
        int silent = 0;
        for (const auto& t : sound.music()) {
            if (t.fadingOut) continue;
            playing.push_back(t.clip ? t.clip->name : "?");
            if (mixer && mixer->audible() && !mixer->playing(t.voice)) ++silent;
        }
        if (framesWithMusic == 0 && playing.empty()) return;
        ++framesWithMusic;
        if (playing.size() == 1 && silent == 0) return;
        if (musicFaults++ > 0) return;
        std::ostringstream s;
        s << "frame " << w.time().frameCount << " (" << where << "): " << playing.size() << " tracks [";
        for (const auto& n : playing) s << " " << n;
        s << " ], " << silent << " of them not sounding in the mixer";
        firstMusicFault = s.str();
    }

    // The figures the renderer draws from the main camera into the game's viewport,
    // while an intro or an ending plays.
    void films(rp::World& w, const e2e::GameArea& area) {
        const rp::VideoPlayer* video = playingVideo(w);
        if (!video) return;
        const std::string clip = video->clipName();
        Film* film = clip.rfind("intro_", 0) == 0    ? &intro
                     : clip.rfind("ending_", 0) == 0 ? &ending
                                                     : nullptr;
        if (!film) return;
        rp::DrawList list;
        rp::collectMainView(w, area.size().x / area.size().y, list);
        std::set<std::string> roles;
        for (const rp::DrawnFigure& f : list.figures) roles.insert(f.look);
        ++film->frames;
        film->withoutWife += !roles.count("wife");
        film->withoutHusband += !roles.count("husband");
    }
};

class PlayerRoute : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display: run under xvfb-run";
        // A mixer that mixes without a sound card, so its voices can be asked after.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    rp::SceneManager& scenes() { return world.system<rp::SceneManager>(); }
    bool inLevel() { return scenes().activeSceneName() == "level"; }
    bool paused() { return shown(world, "Pause Panel") && world.time().timeScale == 0.0f; }
    bool playing() {
        return inLevel() && !playingVideo(world) && shown(world, "Play Canvas") &&
               !shown(world, "Pause Panel") && world.time().timeScale == 1.0f;
    }
    bool caught() {
        for (game::HusbandCatcher* c : world.findAll<game::HusbandCatcher>(true))
            if (c->caught()) return true;
        return false;
    }
    // Clicks the button once the player can see and use it: nothing covers its middle.
    bool clickWhenShown(rp::Button* b) {
        if (!b || !b->usable()) return false;
        const glm::vec2 at = area.centreOf(*b);
        if (world.system<rp::UiSystem>().hit(at, area.size()) != b) return false;
        events.click(area.toWindow(at));
        return true;
    }

    void walkTheMenu();
    void pauseAndResume();
    void laneKeys();
    void chaseToTheEnd();

    // Plays the world in a window along the route, one 60 Hz step a frame.
    int run();

    ScratchData data;
    rp::World world{kSeed};
    e2e::SdlEvents events;
    e2e::BotHands bot{events, [] {
                          content::BotSettings s;
                          s.revive = false;  // a revival would already be a lost level here
                          return s;
                      }()};
    bool botPlays = false;
    e2e::GameArea area;
    e2e::Route route;
    Watch watch;
    int coinsAtPlay = -1;
    std::string levelCoins;
};

void PlayerRoute::walkTheMenu() {
    route.then("the start scene hands over to the menu", 60 * 10, [this](rp::World& w, int) {
        return scenes().activeSceneName() == "menu" && shown(w, "Menu");
    });
    // A first start offers the first day's reward over the menu.
    auto claimed = std::make_shared<bool>(false), acknowledged = std::make_shared<bool>(false);
    route.then("the first day's reward is claimed", 60 * 10, [=, this](rp::World& w, int) {
        if (!*claimed)
            *claimed = clickWhenShown(named<rp::Button>(w, "Daily Reward Panel", "Claim Button"));
        else if (!*acknowledged)
            *acknowledged = clickWhenShown(named<rp::Button>(w, "Reward Panel", "Reward OK"));
        return *acknowledged && !shown(w, "Daily Reward Panel") && !shown(w, "Reward Panel");
    });
    auto played = std::make_shared<bool>(false);
    route.then("Play leads into the level", 60 * 10, [=, this](rp::World& w, int) {
        if (!*played) *played = clickWhenShown(named<rp::Button>(w, "Main Menu", "Play Button"));
        if (!inLevel()) return false;
        coinsAtPlay = content::dataContainer(w).gameData.coins;
        return true;
    });
    route.then("the intro plays into the chase", 60 * 15, [this](rp::World&, int) { return playing(); });
}

// Before the bot takes the controls, so none of its swipes is under way when the pause
// screen comes up.
void PlayerRoute::pauseAndResume() {
    // The pause button sits in the game's top right corner, where the letterbox bar
    // beside it moves it away from the window's.
    auto pressed = std::make_shared<bool>(false);
    route.then("the pause button pauses", 30, [=, this](rp::World& w, int) {
        if (!*pressed) *pressed = clickWhenShown(named<rp::Button>(w, "Play Canvas", "Pause Button"));
        return paused();
    });
    auto resumed = std::make_shared<bool>(false);
    route.then("Resume resumes", 30, [=, this](rp::World& w, int) {
        if (!*resumed) *resumed = clickWhenShown(named<rp::Button>(w, "Pause Panel", "Resume"));
        return playing();
    });
    route.then("Escape pauses", 30, [this](rp::World&, int f) {
        if (f == 0) events.tapKey(SDLK_ESCAPE);
        return paused();
    });
    route.then("Escape resumes", 30, [this](rp::World&, int f) {
        if (f == 10) events.tapKey(SDLK_ESCAPE);
        return f > 10 && playing();
    });
    route.then("a window that loses the focus pauses", 30, [this](rp::World&, int f) {
        if (f == 0) events.window(SDL_WINDOWEVENT_FOCUS_LOST);
        return paused();
    });
    route.then("with the focus back the game waits on its pause screen", 60, [this](rp::World&, int f) {
        if (f == 0) events.window(SDL_WINDOWEVENT_FOCUS_GAINED);
        if (!paused()) route.fail("the game went on by itself");
        return f == 40;
    });
    route.then("Escape takes her back into the chase", 30, [this](rp::World&, int f) {
        if (f == 0) events.tapKey(SDLK_ESCAPE);
        return playing();
    });
}

// The arrow keys step her across the lanes and back, before the bot takes over.
void PlayerRoute::laneKeys() {
    using Lane = game::NavPlayerController::PlayerLan;
    auto settledIn = [this](Lane lane) {
        auto* wife = world.findFirst<game::NavPlayerController>();
        return wife && wife->playerLan == lane && !wife->_leftMoving && !wife->_rightMoving;
    };
    route.then("the right arrow takes her a lane to the right", 60, [=, this](rp::World&, int f) {
        if (f == 0) events.tapKey(SDLK_RIGHT);
        return f > 0 && settledIn(Lane::RIGHT);
    });
    route.then("the left arrow takes her back to the middle", 60, [=, this](rp::World&, int f) {
        if (f == 0) events.tapKey(SDLK_LEFT);
        botPlays = f > 0 && settledIn(Lane::CENTER);
        return botPlays;
    });
}

void PlayerRoute::chaseToTheEnd() {
    route.then("the bot plays the chase to a catch", 60 * 240, [this](rp::World& w, int) {
        if (shown(w, "Revival Panel") || shown(w, "Fail Panel"))
            route.fail("she lost the level; seed " + std::to_string(kSeed) + " no longer suits the bot");
        if (caught()) botPlays = false;
        return caught();
    });
    route.then("the ending plays into the completion screen", 60 * 20, [this](rp::World& w, int) {
        rp::Button* menu = named<rp::Button>(w, "Complete Panel", "Menu");
        if (!menu || !menu->usable() || playingVideo(w)) return false;
        if (auto* coins = named<rp::TextLabel>(w, "Complete Panel", "Coins")) levelCoins = coins->text;
        return true;
    });
    auto clicked = std::make_shared<bool>(false);
    route.then("Main menu leads back to the menu", 60 * 10, [=, this](rp::World& w, int) {
        if (!*clicked) *clicked = clickWhenShown(named<rp::Button>(w, "Complete Panel", "Menu"));
        return scenes().activeSceneName() == "menu" && shown(w, "Main Menu");
    });
    route.then("the menu plays on", 60, [](rp::World&, int f) { return f == 59; });
}

int PlayerRoute::run() {
    rp::WindowOptions window;
    window.width = kWindowWidth;
    window.height = kWindowHeight;
    window.useRememberedSize = false;
    window.vsync = false;
    double clock = 0.0;
    window.now = [&] { return clock; };
    uint64_t stepsBefore = world.time().frameCount;
    window.onFrame = [&](rp::World& w, int frame) {
        clock += kStep;  // the next frame comes one step later
        // The first frame is drawn before the clock has run.
        watch.framesNotOneStep += frame > 1 && w.time().frameCount - stepsBefore != 1;
        stepsBefore = w.time().frameCount;
        area = gameArea();
        events.nextFrame();
        watch.music(w, route.stepName());
        watch.films(w, area);
        const bool goOn = route.frame(w);
        if (botPlays && playing()) {
            const glm::vec2 dragFrom = area.size() * 0.5f;
            if (rp::Button* b = w.system<rp::UiSystem>().hit(dragFrom, area.size()))
                route.fail("her swipes would begin on the button " + b->object().name);
            else
                bot.play(w, area, dragFrom);
        }
        return goOn && route.failure().empty();
    };
    const int code = rp::runWindowed(world, window);
    world.quit();
    return code;
}

// The game as a player meets it, in a real window with real key presses and mouse
// clicks: the start scene hands over to the menu, the first day's reward is claimed,
// Play leads into the level, whose intro shows both runners; the pause button and
// Resume, and Escape, pause and resume; a window that loses the focus pauses; the arrow
// keys change her lane; the chase is played to a catch; the ending shows both runners,
// the completion screen follows, and its Main menu leads back to the menu. One music
// track plays throughout, and the level's coins are saved.
//
// The chase is played by the game's own autoplay bot, its decisions sent as key and
// mouse events at the window. That plays the real level by its real rules through the
// window's own input, where a seam that moved her up to him would skip the very
// controls a player uses. At a fixed 60 Hz step the seeded level plays the same every
// run.
TEST_F(PlayerRoute, FromTheStartThroughAWonLevelBackToTheMenu) {
    app::AppOptions options;  // a player in a window, from the start scene
    options.seed = kSeed;
    options.dataDir = data.dir.string();
    ASSERT_TRUE(app::setUpGame(world, options));
    world.log().addSink([this](const std::string& line) {
        if (line.rfind(rp::Log::errorPrefix, 0) == 0) watch.errors.push_back(line);
    });
    walkTheMenu();
    pauseAndResume();
    laneKeys();
    chaseToTheEnd();
    ASSERT_EQ(run(), 0) << "no window";

    EXPECT_EQ(route.failure(), "");
    EXPECT_TRUE(route.finished());
    EXPECT_EQ(watch.framesNotOneStep, 0);
    EXPECT_GT(watch.framesWithMusic, 0);
    EXPECT_EQ(watch.musicFaults, 0) << "first: " << watch.firstMusicFault;
    for (const auto& [name, film] : {std::pair{"intro", watch.intro}, std::pair{"ending", watch.ending}}) {
        SCOPED_TRACE(name);
        EXPECT_GT(film.frames, 0);
        EXPECT_EQ(film.withoutWife, 0) << "of " << film.frames << " frames";
        EXPECT_EQ(film.withoutHusband, 0) << "of " << film.frames << " frames";
    }
    EXPECT_EQ(watch.errors, std::vector<std::string>{});

    // What the completion screen showed is what the record on disk holds.
    std::ifstream saved(data.dir / "GameData.json");
    ASSERT_TRUE(saved) << "no saved record";
    const auto record = nlohmann::json::parse(saved, nullptr, false);
    ASSERT_TRUE(record.contains("coins"));
    ASSERT_GE(coinsAtPlay, 0);
    EXPECT_EQ(record["coins"].get<int>(), coinsAtPlay + std::atoi(levelCoins.c_str()))
        << "the level's coins: " << levelCoins;
}

}  // namespace
