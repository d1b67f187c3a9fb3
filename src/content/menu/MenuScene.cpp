/*
 * Builds the main menu scene: a 3D backdrop, the main menu with its buttons, and the store,
 * reward, leaderboard, settings, exit and loading screens. The work has two passes inside one
 * world build. The layout pass creates the objects and notes in a MenuView the ones that matter
 * later; the wiring pass reads that view to hand out references and bind the buttons. While
 * wiring, each dialog is listed with its closing button, and the finished list goes to MenuEscape.
 */
#include "content/menu/MenuScene.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "content/audio/SoundBank.h"
#include "content/menu/LevelStarter.h"
#include "content/menu/WalletLabel.h"
#include "content/prefabs/FigureLooks.h"
#include "content/prefabs/Kit.h"
#include "content/prefabs/LoadingMusic.h"
#include "content/prefabs/Props.h"
#include "content/prefabs/ScreenSwitch.h"
#include "content/prefabs/UiKit.h"
#include "content/shared/SharedAssets.h"
#include "data/DataContainer.h"
#include "level/LoadingScreen.h"
#include "menu/ArgumentCall.h"
#include "menu/CheckDailyRewards.h"
#include "menu/DailyRewardScreen.h"
#include "menu/ExitPanel.h"
#include "menu/LeaderBoard.h"
#include "menu/ManuManager.h"
#include "menu/MenuEscape.h"
#include "menu/ReducedShakeSwitch.h"
#include "menu/RewardClaims.h"
#include "menu/RewardPanelDisable.h"
#include "menu/SettingPanel.h"
#include "menu/SoundsManager.h"
#include "menu/StoreManager.h"
#include "menu/StoreRowView.h"
#include "menu/SuccessPanel.h"
#include "menu/TimedRewardButton.h"
#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/media/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/TextLabel.h"
#include "services/AdInitializer.h"
#include "services/AdsManagerScriptable.h"

namespace content {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// Both the amount the claims grant and the text on the timed button come from this number, so the
// offer and the grant change together.
constexpr int kTimedCoins = 200;
// Sets the number of day tiles, the number of reward pictures and the claims' cycle length. The
// tiles stand five to a row, so 30 days fill six rows; more days would run down into the Claim
// button.
constexpr int kCalendarDays = 30;

// The store, the daily rewards and the leaderboard fill the screen: opaque, so the menu's
// moving backdrop behind them is neither seen nor drawn.
const vec4 kPanelColor{0.08f, 0.09f, 0.13f, 1.0f};
const vec4 kBoxColor{0.16f, 0.18f, 0.25f, 1.0f};
// Its alpha of 0.6 lets the screen behind a prompt show through darkened, unlike the opaque
// kPanelColor.
const vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
const vec4 kButtonColor{0.22f, 0.42f, 0.78f, 1.0f};
const vec4 kCloseColor{0.35f, 0.37f, 0.44f, 1.0f};
const vec4 kGold{1.0f, 0.82f, 0.3f, 1.0f};
const vec4 kIconTile{0.28f, 0.31f, 0.4f, 1.0f};

// Indexed by store row, in step with kPropColors, propLabel and propFeel. There must be at least
// StoreManager::kRows entries here and in the colours, or the store's loops read past the end.
const char* const kPropSprites[] = {"prop-broom",      "prop-wiper",  "prop-spoon", "prop-frypan",
                                    "prop-rollingpin", "prop-bottle", "prop-shoe"};
// The same order as the sprites above: entry 3, say, colours the model of the row that shows
// "prop-frypan".
const vec4 kPropColors[] = {{0.75f, 0.55f, 0.3f, 1},  {0.3f, 0.7f, 0.85f, 1},  {0.8f, 0.8f, 0.85f, 1},
                            {0.25f, 0.25f, 0.28f, 1}, {0.85f, 0.7f, 0.45f, 1}, {0.3f, 0.75f, 0.4f, 1},
                            {0.85f, 0.3f, 0.4f, 1}};

// What the tile and the reward picture of a calendar day say; the grant itself is the
// menu's (ManuManager::DailyRewardsGranted).
std::string dayReward(int day) {
    // A day without a prize, such as 8, gives an empty string. Its tile then shows just the day
    // number, and layOutRewards puts a line of its own on the reward picture.
    switch (day) {
        case 1:
            return "500 coins";
        case 2:
            return "10 diamonds";
        case 3:
            return "1000 coins";
        case 4:
            return "20 diamonds";
        case 5:
            return "Bottle (try)";
        case 6:
            return "Pin (try)";
        case 7:
            return "Broom (try)";
        case 15:
            return "Bottle";
        case 30:
            return "Rolling Pin";
        default:
            return "";
    }
}

// Adds a fresh switch to the button on each call and leaves it to the caller to bind "Show" or
// "Hide".
ScreenSwitch& switchFor(rp::Button& b, rp::SceneObject& target) {
    auto& s = b.object().add<ScreenSwitch>();
    s.target = &target;
    return s;
}

template <class T>
void bindArgument(rp::Button& b, T& target, void (T::*operation)(int), int argument) {
    // A button binding names a method and carries no number, so the number is kept in a component
    // on the button. For store row 3 the component holds 3, and a press on Buy runs
    // PurchaseByCoins(3). Each call adds its own component, so two bindings on one button would
    // not overwrite each other.
    auto& call = b.object().add<game::ArgumentCall<T>>();
    call.target = &target;
    call.operation = operation;
    call.argument = argument;
    ui::bind(b, call, "Call");
}

// A full-screen screen of its own, switched off until its button opens it.
rp::SceneObject& screen(rp::World& w, const std::string& name, int order, vec4 color,
                        rp::SceneObject* parent = nullptr) {
    auto& o = w.create(name, parent);
    // Without a parent the screen gets its own canvas and order says what it lies over. With a
    // parent it belongs to that parent's canvas, and order is ignored.
    if (!parent) {
        auto& canvas = o.add<rp::Canvas>();
        canvas.sortingOrder = order;
        canvas.navigable = true;  // walked with the arrows or a d-pad
    }
    ui::fill(o);
    o.add<rp::Image>().color = color;
    // Switched off last, once its own parts are on it. The layout functions go on adding children
    // while it is off.
    o.setActive(false);
    return o;
}

// A dimmed screen with a box in the middle, for prompts and results.
rp::SceneObject& prompt(rp::World& w, const std::string& name, int order, vec2 boxSize, rp::SceneObject*& box,
                        rp::SceneObject* parent = nullptr) {
    auto& o = screen(w, name, order, kDim, parent);
    // The box is the first child the prompt gets. The reward, settings and exit layouts find it
    // again with children().front(), so nothing may be put on the prompt before it.
    box = &ui::image(w, o, name + " Box", ui::centred({0, 0}, boxSize), kBoxColor).object();
    return o;
}

// What the build makes of each screen, for the wiring to connect.
struct ResultView {
    // The icon and the view stay null on the "not enough coins" panel, so wiring that goes over
    // all three results may use just the panel and its button.
    rp::SceneObject* panel = nullptr;
    rp::Image* icon = nullptr;
    rp::TextLabel* text = nullptr;
    rp::Button* ok = nullptr;
    game::SuccessPanel* view = nullptr;
};

// The parts of one store row that wireStore needs; the row number itself is kept in the view. The
// pointers lead to objects the world holds, so a row can be copied into the list freely.
struct StoreRow {
    rp::TextLabel* price = nullptr;
    rp::Button* buy = nullptr;
    rp::Button* freeTry = nullptr;
    game::StoreRowView* view = nullptr;
};

// The object has to be set before layOutStore runs, since everything else here is created under
// it. The rows stand in prop order, the same order as the manager's lists.
struct StoreView {
    rp::SceneObject* object = nullptr;
    game::StoreManager* manager = nullptr;
    rp::TextLabel* coins = nullptr;
    std::vector<StoreRow> rows;
    rp::Button* close = nullptr;
    ResultView purchase, freeTry, notEnough;
};

// Holds two screens: the calendar in daily, and the panel in reward that shows what a day brought.
// Tiles and pictures both start with day 1 at index 0, so day 7 is at index 6 in each.
struct RewardView {
    rp::SceneObject* daily = nullptr;
    game::DailyRewardScreen* screen = nullptr;
    rp::TextLabel* status = nullptr;
    std::vector<rp::Image*> tiles;
    rp::Button* claim = nullptr;
    rp::Button* close = nullptr;
    rp::SceneObject* reward = nullptr;
    game::RewardPanelDisable* panel = nullptr;
    std::vector<rp::SceneObject*> pictures;
    rp::Button* ok = nullptr;
};

// names and coins are filled row by row together, so one index gives both labels of a leader.
struct LeaderboardView {
    rp::SceneObject* object = nullptr;
    game::LeaderBoard* board = nullptr;
    std::vector<rp::TextLabel*> names, coins;
    rp::Button* close = nullptr;
};

// Two buttons that lie on the same spot, one for each state of a setting.
struct SwitchPair {
    rp::Button* on = nullptr;
    rp::Button* off = nullptr;
};

// Sound and music are handled by the SettingPanel and the shake setting by a component of its own,
// though all three pairs look alike and are wired by the same helper.
struct SettingView {
    rp::SceneObject* object = nullptr;
    game::SettingPanel* panel = nullptr;
    game::ReducedShakeSwitch* shake = nullptr;
    SwitchPair sound, music, lessShake;
    rp::Button* close = nullptr;
};

// The no button does double duty: it is the prompt's first selection and the button Escape uses to
// close it.
struct ExitView {
    rp::SceneObject* object = nullptr;
    game::ExitPanel* panel = nullptr;
    rp::Button* yes = nullptr;
    rp::Button* no = nullptr;
};

// walletText and wallet are a label and the component that gets it, as timed and timedView are a
// button and its component; wireMainMenu joins each pair.
struct MainMenuView {
    rp::Canvas* canvas = nullptr;
    rp::TextLabel* walletText = nullptr;
    WalletLabel* wallet = nullptr;
    rp::Button* timed = nullptr;
    game::TimedRewardButton* timedView = nullptr;
    rp::Button* play = nullptr;
    rp::Button *store = nullptr, *daily = nullptr, *leaderboard = nullptr, *settings = nullptr,
               *exit = nullptr;
};

// Lives just as long as the build. layOutMenu fills it and wireMenu reads it, and after that the
// links between the objects stand on their own.
struct MenuView {
    game::ManuManager* manu = nullptr;
    game::CheckDailyRewards* counters = nullptr;
    game::RewardClaims* claims = nullptr;
    LevelStarter* starter = nullptr;
    game::AdInitializer* adInitializer = nullptr;
    LoadingMusic* loadingMusic = nullptr;
    game::MenuEscape* escape = nullptr;
    game::LoadingScreen* loading = nullptr;
    rp::Image* loadingBar = nullptr;
    StoreView store;
    RewardView rewards;
    LeaderboardView leaderboard;
    SettingView settings;
    ExitView exit;
    MainMenuView main;
};

// What the menu takes from the run's shared assets.
struct MenuServices {
    game::DataContainer* data = nullptr;
    game::AdsManagerScriptable* ads = nullptr;
    rp::ClipRef music;
};

// The camera stands at z -5.5 and looks along positive z, so a smaller z here means nearer to the
// viewer.
void backdrop(rp::World& w) {
    auto& camera = w.create("Menu Camera");
    camera.transform.setLocalPosition({0, 1.7f, -5.5f});
    camera.transform.lookAt({0, 1.1f, 1.0f});
    auto& cam = camera.add<rp::Camera>();
    cam.isMain = true;
    cam.clearColor = {0.98f, 0.72f, 0.5f, 1};

    auto& ground = w.create("Menu Ground");
    auto& plane = ground.add<rp::MeshRenderer>();
    plane.setShape(rp::MeshRenderer::Shape::Plane);
    plane.setSize({40, 1, 80});
    plane.color = {0.5f, 0.5f, 0.55f, 1};

    // The chase, running at the camera: the husband ahead, the wife with her pin behind.
    const glm::quat towardCamera = glm::angleAxis(glm::radians(180.0f), vec3(0, 1, 0));
    // Both runners get the same half turn, which makes them face the camera. The husband at z 0.5
    // is then nearer to it than the wife at 2.6, and so he reads as the one in front.
    auto figure = [&](const std::string& name, const std::shared_ptr<const rp::FigureLook>& look, vec3 at,
                      float height) {
        auto& o = w.create(name);
        o.transform.setLocalPosition(at);
        o.transform.setLocalRotation(towardCamera);
        auto& m = o.add<rp::MeshRenderer>();
        m.setShape(rp::MeshRenderer::Shape::Figure);
        m.figure = look;
        m.setSize({0.6f, height, 0.4f});
    };
    figure("Menu Husband", husbandLook(), {0.7f, 0, 0.5f}, 1.8f);
    figure("Menu Wife", wifeLook(), {-0.6f, 0, 2.6f}, 1.7f);
    for (int i = 0; i < 6; ++i) {
        auto& house = w.create("Menu House " + std::to_string(i));
        // Even houses go left and odd ones right, two to a row. House 3 stands on the right in row
        // 1, at x 5.5 and z 11, and is 5 high as 3 % 3 is 0.
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const int row = i / 2;
        house.transform.setLocalPosition({side * 5.5f, 0, 4.0f + 7.0f * float(row)});
        auto& m = house.add<rp::MeshRenderer>();
        m.setSize({4, 5.0f + float(i % 3), 5});
        // Lifts the box by half its own height, so houses of different heights all stand on the
        // ground instead of sinking into it. It reads the size, so it has to follow setSize.
        m.setOffset({0, m.size().y / 2, 0});
        m.color = i % 3 == 0 ? vec4{0.85f, 0.55f, 0.45f, 1} : vec4{0.75f, 0.78f, 0.6f, 1};
    }
}

// ---- The build: every object with what it shows, in the order they wake.

void layOutStore(rp::World& w, StoreView& v) {
    rp::SceneObject& store = *v.object;
    ui::label(w, store, "Store Title", "Store", ui::centred({0, 830}, {1000, 130}), 90);
    v.coins = &ui::label(w, store, "Store Coins", "", ui::centred({0, 720}, {1000, 80}), 52);
    v.coins->color = kGold;

    auto& manager = store.add<game::StoreManager>();
    v.manager = &manager;
    // The three lists get one entry per row, in row order, so the row number that a button sends
    // also finds the sprite and both texts. wireStore hands the same lists to the result panels,
    // so they must be complete by then.
    for (int row = 0; row < game::StoreManager::kRows; ++row) {
        const std::string name = propLabel(row);
        manager.itemsSprites.push_back(kPropSprites[row]);
        manager.congtexts.push_back("The " + name + " is yours!");
        manager.videoTxts.push_back("Try the " + name + " next level");
    }

    for (int row = 0; row < game::StoreManager::kRows; ++row) {
        const std::string n = std::to_string(row);
        // Rows are 165 high and 185 apart, which leaves a gap of 20. Row 0 is centred at 560 and
        // row 6 at -550, clear of the Close button at -800.
        const float y = 560.0f - 185.0f * float(row);
        StoreRow r;
        auto& line =
            ui::image(w, store, "Store Row " + n, ui::centred({0, y}, {1000, 165}), kBoxColor).object();
        // The prop itself, the model the track uses, drawn on a tile of its own.
        auto& icon = ui::image(w, line, "Prop Icon " + n, ui::centred({-420, 0}, {130, 150}), kIconTile);
        icon.sprite = kPropSprites[row];
        auto& model = kit::node(w, "Prop Model " + n, &icon.object());
        buildPropModel(w, model, row, kPropColors[row]);
        model.setActive(false);  // seen in the tile only
        icon.object().add<rp::ModelView>().model = &model;
        ui::label(w, line, "Prop Name " + n, propLabel(row), ui::centred({-165, 45}, {330, 60}), 46,
                  glm::vec4(1.0f), rp::TextLabel::Align::Left);
        ui::label(w, line, "Prop Feel " + n, propFeel(row).line, ui::centred({-165, 0}, {330, 44}), 32,
                  {0.75f, 0.78f, 0.85f, 1}, rp::TextLabel::Align::Left);
        // The price starts empty; the label is handed to the row's view in wireStore.
        r.price = &ui::label(w, line, "Prop Price " + n, "", ui::centred({-165, -45}, {330, 50}), 38,
                             glm::vec4(1.0f), rp::TextLabel::Align::Left);
        r.price->color = kGold;
        r.buy =
            &ui::button(w, line, "Buy Button " + n, "Buy", ui::centred({150, 0}, {220, 120}), kButtonColor);
        r.freeTry = &ui::button(w, line, "Free Try Button " + n, "Try free",
                                ui::centred({380, 0}, {220, 120}), {0.55f, 0.35f, 0.75f, 1});
        r.view = &line.add<game::StoreRowView>();
        // wireStore uses this number as the argument of both buttons in the row, so it must match
        // the row's place in the manager's lists.
        r.view->row = row;
        v.rows.push_back(r);
    }
    v.close =
        &ui::button(w, store, "Store Close Button", "Close", ui::centred({0, -800}, {400, 120}), kCloseColor);

    // The result panels lie over the rows, each closed by its own button.
    auto result = [&](const std::string& name, const std::string& text, bool withIcon) {
        ResultView r;
        rp::SceneObject* box = nullptr;
        // The store panel is the parent, so these prompts share its canvas and the order of 0
        // plays no part. Being children of the store, they also go out of sight with it.
        r.panel = &prompt(w, name, 0, {880, 760}, box, &store);
        if (withIcon) r.icon = &ui::image(w, *box, name + " Icon", ui::centred({0, 160}, {260, 260}), kGold);
        r.text = &ui::label(w, *box, name + " Text", text, ui::centred({0, -60}, {820, 100}), 46);
        r.ok = &ui::button(w, *box, name + " OK", "OK", ui::centred({0, -260}, {360, 120}), kButtonColor);
        return r;
    };
    v.purchase = result("Purchase Panel", "", true);
    v.purchase.view = &v.purchase.panel->add<game::SuccessPanel>();
    v.freeTry = result("Free Try Panel", "", true);
    v.freeTry.view = &v.freeTry.panel->add<game::SuccessPanel>();
    // Its message is the same each time, so it has neither an icon nor a SuccessPanel to fill one
    // in.
    v.notEnough = result("Not Enough Coins Panel", "Not enough coins", false);
}

// The day screen and the panel that shows what the day brought.
void layOutRewards(rp::World& w, RewardView& v) {
    rp::SceneObject& daily = *v.daily;
    ui::label(w, daily, "Daily Title", "Daily rewards", ui::centred({0, 830}, {1000, 130}), 84);
    v.status = &ui::label(w, daily, "Daily Status", "", ui::centred({0, 720}, {1000, 80}), 46);
    // The screen component is made here, but its status label, tiles and buttons are handed over
    // in wireRewards.
    v.screen = &daily.add<game::DailyRewardScreen>();
    // Today's tile in the buttons' blue, so its gold prize text still reads.
    v.screen->todayColor = kButtonColor;
    for (int day = 1; day <= kCalendarDays; ++day) {
        // Days count from 1, so one is taken off before splitting into five columns. Day 7 gives
        // column 1, row 1, at x -204 and y 375; day 30 gives column 4, row 5, at x 408 and y -285.
        const int col = (day - 1) % 5, row = (day - 1) / 5;
        const vec2 at{-408.0f + 204.0f * float(col), 540.0f - 165.0f * float(row)};
        auto& tile =
            ui::image(w, daily, "Day Tile " + std::to_string(day), ui::centred(at, {196, 150}), kBoxColor);
        ui::label(w, tile.object(), "Day Number " + std::to_string(day), "Day " + std::to_string(day),
                  ui::centred({0, 36}, {190, 50}), 36);
        auto& prize = ui::label(w, tile.object(), "Day Prize " + std::to_string(day), dayReward(day),
                                ui::centred({0, -30}, {190, 50}), 27);
        prize.color = kGold;
        // Pushed in day order, which wireRewards keeps when it fills the screen's dayTiles.
        v.tiles.push_back(&tile);
    }
    v.claim = &ui::button(w, daily, "Claim Button", "Claim", ui::centred({0, -500}, {480, 130}),
                          {0.2f, 0.6f, 0.3f, 1});
    v.close =
        &ui::button(w, daily, "Daily Close Button", "Close", ui::centred({0, -680}, {400, 120}), kCloseColor);

    // The reward panel was made by prompt, so its first child is the box. A panel made another way
    // would have no child here to take.
    rp::SceneObject* box = v.reward->children().front();
    ui::label(w, *box, "Reward Title", "You got", ui::centred({0, 250}, {800, 110}), 72);
    v.panel = &v.reward->add<game::RewardPanelDisable>();
    for (int day = 1; day <= kCalendarDays; ++day) {
        // The pictures for all days lie on the same spot in the box and start switched off, so
        // just the one for the day in question should be turned on.
        auto& pic = ui::image(w, *box, "Reward Picture " + std::to_string(day),
                              ui::centred({0, 40}, {700, 200}), kGold);
        const std::string prize = dayReward(day);
        // A day without a prize still gets a picture, with a sentence in place of the prize. That
        // line is much longer, so it is set at 38 instead of 64 to stay within the 680 width.
        auto& line = ui::label(w, pic.object(), "Reward Picture Text " + std::to_string(day),
                               prize.empty() ? "Nothing today, come back tomorrow" : prize,
                               ui::centred({0, 0}, {680, 100}), prize.empty() ? 38 : 64);
        line.color = {0.15f, 0.1f, 0.05f, 1};
        pic.object().setActive(false);
        // Day 1 goes in at index 0. Days without a prize are pushed as well, or the pictures after
        // them would slip to the wrong day.
        v.pictures.push_back(&pic.object());
    }
    v.ok = &ui::button(w, *box, "Reward OK", "OK", ui::centred({0, -250}, {360, 120}), kButtonColor);
}

void layOutLeaderboard(rp::World& w, LeaderboardView& v) {
    rp::SceneObject& board = *v.object;
    ui::label(w, board, "Leaderboard Title", "Leaderboard", ui::centred({0, 830}, {1000, 130}), 84);
    v.board = &board.add<game::LeaderBoard>();
    // Names for the board to draw on; the row labels below are made without a name or a count.
    v.board->maleNames = {"Omar", "Luca", "Kenji", "Tomas", "Ravi", "Mateo", "Felix", "Jonah"};
    v.board->femaleNames = {"Aisha", "Mia", "Yuki", "Sara", "Priya", "Lena", "Nora", "Ines"};
    // Five rows from y 450 down to -270. The rank is fixed text, row + 1, so the board has just
    // the name and the coins to fill in, best row first.
    for (int row = 0; row < 5; ++row) {
        const std::string n = std::to_string(row);
        auto& line = ui::image(w, board, "Leaderboard Row " + n,
                               ui::centred({0, 450.0f - 180.0f * float(row)}, {940, 150}), kBoxColor);
        ui::label(w, line.object(), "Rank " + n, std::to_string(row + 1), ui::centred({-400, 0}, {80, 100}),
                  56);
        v.names.push_back(&ui::label(w, line.object(), "Leader Name " + n, "",
                                     ui::centred({-60, 0}, {480, 100}), 54, glm::vec4(1.0f),
                                     rp::TextLabel::Align::Left));
        auto& count = ui::label(w, line.object(), "Leader Coins " + n, "", ui::centred({300, 0}, {260, 100}),
                                54, glm::vec4(1.0f), rp::TextLabel::Align::Right);
        count.color = kGold;
        v.coins.push_back(&count);
    }
    v.close = &ui::button(w, board, "Leaderboard Close Button", "Close", ui::centred({0, -700}, {400, 120}),
                          kCloseColor);
}

void layOutSettings(rp::World& w, SettingView& v) {
    // The box that prompt made for this screen; the title, the switches and the Close button all
    // go on it.
    rp::SceneObject* box = v.object->children().front();
    ui::label(w, *box, "Setting Title", "Settings", ui::centred({0, 330}, {800, 110}), 80);
    v.panel = &v.object->add<game::SettingPanel>();
    // On and Off are laid over each other at the same place. Both start switched on here, and the
    // component that owns the setting gets both objects, so it can show the one that fits.
    auto pair = [&](const std::string& name, float y) {
        ui::label(w, *box, name + " Label", name, ui::centred({-180, y}, {320, 100}), 60, glm::vec4(1.0f),
                  rp::TextLabel::Align::Left);
        SwitchPair p;
        p.on = &ui::button(w, *box, name + " On Button", "On", ui::centred({200, y}, {260, 120}),
                           {0.2f, 0.6f, 0.3f, 1});
        p.off =
            &ui::button(w, *box, name + " Off Button", "Off", ui::centred({200, y}, {260, 120}), kCloseColor);
        return p;
    };
    v.sound = pair("Sound", 170);
    v.music = pair("Music", 20);
    v.shake = &v.object->add<game::ReducedShakeSwitch>();
    v.lessShake = pair("Less shake", -130);
    v.close = &ui::button(w, *box, "Setting Close Button", "Close", ui::centred({0, -300}, {400, 120}),
                          kCloseColor);
}

void layOutExit(rp::World& w, ExitView& v) {
    // As in the settings, the first child is the prompt's box.
    rp::SceneObject* box = v.object->children().front();
    ui::label(w, *box, "Exit Question", "Leave the game?", ui::centred({0, 130}, {760, 110}), 66);
    v.panel = &v.object->add<game::ExitPanel>();
    v.yes = &ui::button(w, *box, "Exit Yes Button", "Yes", ui::centred({-180, -120}, {300, 120}),
                        {0.75f, 0.3f, 0.3f, 1});
    v.no = &ui::button(w, *box, "Exit No Button", "No", ui::centred({180, -120}, {300, 120}), kButtonColor);
}

void layOutLoadingScreen(rp::World& w, MenuView& v) {
    // Order 50 puts it above the exit prompt at 40 and all the other menu canvases, so nothing
    // shows through while a scene loads.
    auto& o = screen(w, "Loading Screen", 50, {0.1f, 0.1f, 0.15f, 1});
    ui::label(w, o, "Loading Title", "Loading...", ui::centred({0, 100}, {900, 140}), 80);
    v.loadingBar = &ui::image(w, o, "Loading Bar", ui::centred({0, -200}, {800, 40}), kGold);
    // The bar shows its fill amount as its length, so it starts from 0 rather than full. wireMenu
    // gives it to the loading screen as its fillBar.
    v.loadingBar->filled = true;
    v.loadingBar->setFillAmount(0);
    v.loading = &o.add<game::LoadingScreen>();
    // On the same object as the loading screen, so it comes on when the screen does.
    v.loadingMusic = &o.add<LoadingMusic>();
}

void layOutMainMenu(rp::World& w, MainMenuView& v) {
    auto& main = w.create("Main Menu");
    v.canvas = &main.add<rp::Canvas>();
    // The lowest order in the menu. The other screens start at 10 and open over this one, so the
    // main menu need not be switched off for them.
    v.canvas->sortingOrder = 0;
    v.canvas->navigable = true;
    ui::fill(main);
    // A band behind the title and the wallet, which would not read against the sky.
    ui::image(w, main, "Menu Header", ui::centred({0, 720}, {1080, 480}), {0.05f, 0.06f, 0.1f, 0.55f})
        .raycastTarget = false;
    ui::label(w, main, "Menu Title", "Rolling Pin Run", ui::centred({0, 800}, {1040, 150}), 100);
    v.walletText = &ui::label(w, main, "Wallet", "", ui::centred({0, 680}, {1040, 80}), 52);
    v.walletText->color = kGold;
    v.wallet = &main.add<WalletLabel>();

    // The button has no text of its own; its TimedRewardButton is told what to say when the reward
    // is ready.
    v.timed = &ui::button(w, main, "Timed Reward Button", "", ui::centred({0, 550}, {620, 110}),
                          {0.55f, 0.35f, 0.75f, 1});
    v.timedView = &v.timed->object().add<game::TimedRewardButton>();
    v.timedView->readyText = "Free " + std::to_string(kTimedCoins) + " coins";

    v.play = &ui::button(w, main, "Play Button", "PLAY", ui::centred({0, -300}, {640, 170}),
                         {0.2f, 0.6f, 0.3f, 1});
    v.store =
        &ui::button(w, main, "Store Button", "Store", ui::centred({-240, -500}, {440, 130}), kButtonColor);
    v.daily = &ui::button(w, main, "Daily Reward Button", "Daily reward",
                          ui::centred({240, -500}, {440, 130}), kButtonColor);
    v.leaderboard = &ui::button(w, main, "Leaderboard Button", "Leaderboard",
                                ui::centred({-240, -660}, {440, 130}), kButtonColor);
    v.settings = &ui::button(w, main, "Setting Button", "Settings", ui::centred({240, -660}, {440, 130}),
                             kButtonColor);
    // Besides opening the exit prompt, this button is given to MenuEscape as its exitButton.
    v.exit = &ui::button(w, main, "Exit Button", "Exit", ui::centred({0, -820}, {440, 110}), kButtonColor);
}

// The panels' objects must be made before the layout functions below, which follow those pointers
// without a test. The orders set what covers what: full panels at 10, the reward at 20, settings
// at 30, the exit prompt at 40 and loading at 50.
MenuView layOutMenu(rp::World& w) {
    MenuView v;
    backdrop(w);

    // The panels come first, switched off, so the menu's own steps find them in place.
    v.store.object = &screen(w, "Store Panel", 10, kPanelColor);
    v.rewards.daily = &screen(w, "Daily Reward Panel", 10, kPanelColor);
    // Just a place for prompt to report its box, overwritten by each call. The layout functions
    // look the box up from the panel instead.
    rp::SceneObject* box = nullptr;
    v.rewards.reward = &prompt(w, "Reward Panel", 20, {900, 760}, box);
    v.leaderboard.object = &screen(w, "Leaderboard Panel", 10, kPanelColor);
    v.settings.object = &prompt(w, "Setting Panel", 30, {880, 860}, box);
    v.exit.object = &prompt(w, "Exit Panel", 40, {820, 560}, box);
    layOutLoadingScreen(w, v);

    auto& menuObject = w.create("Menu");
    // The menu's components share one object that stays switched on, so they go on working
    // whichever panel is open.
    v.manu = &menuObject.add<game::ManuManager>();
    v.counters = &menuObject.add<game::CheckDailyRewards>();
    v.claims = &menuObject.add<game::RewardClaims>();
    v.claims->timedCoins = kTimedCoins;
    // The cycle is as long as the calendar that is drawn, so a claimed day has a tile and a
    // picture.
    v.claims->cycleLength = kCalendarDays;
    v.starter = &menuObject.add<LevelStarter>();
    // The menu brings the ads up too, so its timed reward's video is in when asked for.
    v.adInitializer = &menuObject.add<game::AdInitializer>();

    layOutStore(w, v.store);
    layOutRewards(w, v.rewards);
    layOutLeaderboard(w, v.leaderboard);
    layOutSettings(w, v.settings);
    layOutExit(w, v.exit);
    layOutMainMenu(w, v.main);
    v.escape = &menuObject.add<game::MenuEscape>();
    return v;
}

// ---- The wiring: references to the record, the services, the sounds and one another,
// and what every button does.

// Every dialog with the button that closes it, for Escape.
using Dialogs = std::vector<game::MenuEscape::Dialog>;

// A close button: the menu's click, then the dialog hides.
void closes(rp::Button& b, game::ManuManager& manu, rp::SceneObject& dialog, Dialogs& dialogs) {
    // The click is bound before the hide. The dialog is also listed here, so a dialog closed this
    // way needs no further step to answer to Escape.
    ui::bind(b, manu, "JustBtnSound");
    ui::bind(b, switchFor(b, dialog), "Hide");
    dialogs.push_back({&dialog, &b});
}

void wireStore(StoreView& v, const MenuServices& s, game::ManuManager& manu, Dialogs& dialogs) {
    const SoundBank& sounds = soundBank();
    // Needs the rows and lists from layOutStore, as the buttons, panels and texts are all taken
    // from there.
    game::StoreManager& manager = *v.manager;
    manager.dataContainer = s.data;
    manager.adsManager = s.ads;
    manager.availableCoins = v.coins;
    manager.successSnd = sounds.success;
    manager.failSnd = sounds.fail;
    for (StoreRow& r : v.rows) {
        // Buy and free try send the same row number to two different operations of the manager. An
        // argument that did not match the row would sell one prop under another's name.
        bindArgument(*r.buy, manager, &game::StoreManager::PurchaseByCoins, r.view->row);
        bindArgument(*r.freeTry, manager, &game::StoreManager::FreeTry, r.view->row);
        r.view->dataContainer = s.data;
        r.view->price = r.price;
        r.view->buyButton = r.buy;
        r.view->freeTryButton = r.freeTry;
    }
    closes(*v.close, manu, *v.object, dialogs);
    // All three results close in the same way, each hiding its own panel and leaving the store
    // open beneath.
    for (ResultView* r : {&v.purchase, &v.freeTry, &v.notEnough}) closes(*r->ok, manu, *r->panel, dialogs);

    // The icon and the text are given both to the manager and to the panel's own SuccessPanel, so
    // the two must be changed together.
    manager.successPanel = v.purchase.panel;
    manager.itemIcon = v.purchase.icon;
    manager.congTxt = v.purchase.text;
    game::SuccessPanel& purchase = *v.purchase.view;
    purchase.itemIcon = v.purchase.icon;
    purchase.itemsSprites = manager.itemsSprites;
    purchase.congTxt = v.purchase.text;
    // The purchase panel speaks with the manager's congtexts and the free try panel below with
    // videoTxts. The sprites are the same for both, as either one shows the prop of the row.
    purchase.congtexts = manager.congtexts;

    manager.videoSuccessPanel = v.freeTry.panel;
    manager.videoItemIcon = v.freeTry.icon;
    manager.videoTxt = v.freeTry.text;
    game::SuccessPanel& freeTry = *v.freeTry.view;
    freeTry.itemIcon = v.freeTry.icon;
    freeTry.itemsSprites = manager.itemsSprites;
    freeTry.congTxt = v.freeTry.text;
    freeTry.congtexts = manager.videoTxts;

    // This panel needs no icon or text reference, since its message was set when it was laid out.
    manager.failPanel = v.notEnough.panel;
}

void wireRewards(RewardView& v, const MenuServices& s, game::ManuManager& manu, Dialogs& dialogs) {
    v.screen->status = v.status;
    v.screen->rewardPanel = v.reward;
    for (rp::Image* tile : v.tiles) v.screen->dayTiles.push_back(tile);
    // The press goes to the day screen, which also holds the button itself and the reward panel it
    // leads to.
    ui::bind(*v.claim, *v.screen, "Claim");
    v.screen->claimButton = v.claim;
    closes(*v.close, manu, *v.daily, dialogs);

    game::RewardPanelDisable& panel = *v.panel;
    panel.btnClick = soundBank().click;
    panel.prizeSound = soundBank().prize;
    panel.dataContainer = s.data;
    panel.manuManager = &manu;
    // Day order is kept, so the panel can find the picture for a day by its number less one.
    for (rp::SceneObject* picture : v.pictures) panel.rewards.push_back(picture);
    // Wired by hand instead of through closes, so the menu's click is not bound here; the panel
    // was given a click clip of its own above. The dialog then has to be listed by hand too.
    ui::bind(*v.ok, switchFor(*v.ok, *v.reward), "Hide");
    dialogs.push_back({v.reward, v.ok});
}

void wireLeaderboard(LeaderboardView& v, const MenuServices& s, game::ManuManager& manu, Dialogs& dialogs) {
    v.board->dataContainer = s.data;
    // Names and counts go in from the top row down, so both of the board's lists run in rank
    // order.
    for (rp::TextLabel* name : v.names) v.board->playerName.push_back(name);
    for (rp::TextLabel* count : v.coins) v.board->cointText.push_back(count);
    closes(*v.close, manu, *v.object, dialogs);
}

void wireSettings(SettingView& v, const MenuServices& s, Dialogs& dialogs) {
    game::SettingPanel& panel = *v.panel;
    panel.dataContainer = s.data;
    panel.btnclick = soundBank().click;
    panel.bGM = s.music;
    // Works for the settings panel and the shake switch alike. In each pair the On button sends 0
    // and the Off button sends 1, and the owner gets both button objects. The numbers are the same
    // for all three settings, so a setting that read them the other way round could not use this
    // helper.
    auto pair = [&]<class Switch>(const SwitchPair& p, Switch& target, void (Switch::*op)(int),
                                  rp::Ref<rp::SceneObject>& on, rp::Ref<rp::SceneObject>& off) {
        bindArgument(*p.on, target, op, 0);
        bindArgument(*p.off, target, op, 1);
        on = &p.on->object();
        off = &p.off->object();
    };
    pair(v.sound, panel, &game::SettingPanel::Sound, panel.soundOnBtn, panel.soundOffBtn);
    pair(v.music, panel, &game::SettingPanel::Music, panel.musicOnBtn, panel.musicOffBtn);
    game::ReducedShakeSwitch& shake = *v.shake;
    shake.dataContainer = s.data;
    shake.btnclick = soundBank().click;
    pair(v.lessShake, shake, &game::ReducedShakeSwitch::ReducedShake, shake.onBtn, shake.offBtn);
    // No ScreenSwitch is added to this button: closing goes through the panel's own CloseBtn. The
    // dialog is therefore listed here and not by closes.
    ui::bind(*v.close, panel, "CloseBtn");
    dialogs.push_back({v.object, v.close});
}

void wireExit(ExitView& v, const MenuServices& s, Dialogs& dialogs) {
    v.panel->dataContainer = s.data;
    v.panel->btnClick = soundBank().click;
    // Both answers go to the exit panel, which has its own click clip, so the menu's click is not
    // bound to either.
    ui::bind(*v.yes, *v.panel, "YesBtn");
    ui::bind(*v.no, *v.panel, "NoBtn");
    // A stray press on the prompt keeps the game open.
    v.object->get<rp::Canvas>()->firstSelected = v.no;
    // Escape is given No, the answer that keeps the game open, as the way to close this prompt.
    dialogs.push_back({v.object, v.no});
}

void wireMainMenu(MenuView& v, const MenuServices& s) {
    MainMenuView& m = v.main;
    game::ManuManager& manu = *v.manu;
    m.wallet->dataContainer = s.data;
    m.wallet->label = m.walletText;
    m.timedView->button = m.timed;
    m.timedView->adsManager = s.ads;
    // The menu's click comes first, then the claim, which goes to the timed button's component and
    // not straight to the claims.
    ui::bind(*m.timed, manu, "JustBtnSound");
    ui::bind(*m.timed, *m.timedView, "Claim");
    ui::bind(*m.play, manu, "JustBtnSound");
    // Play goes to the LevelStarter, which turns on the loading screen that wireMenu gives it.
    ui::bind(*m.play, *v.starter, "Play");
    // The selection starts on Play, so a player with keys or a gamepad can begin at once.
    m.canvas->firstSelected = m.play;

    // Binds up to three things in order: the click, the menu's own step for that panel, and the
    // Show. The menu's step comes before the panel is shown, so the panel opens on what that step
    // has prepared.
    auto opens = [&](rp::Button& b, const char* menuOp, rp::SceneObject& panel) {
        ui::bind(b, manu, "JustBtnSound");
        if (menuOp) ui::bind(b, manu, menuOp);
        ui::bind(b, switchFor(b, panel), "Show");
    };
    opens(*m.store, "StoreBtn", *v.store.object);
    opens(*m.daily, "OpenDailyReward", *v.rewards.daily);
    // The leaderboard has no step of its own in the menu, so null is passed and just the click and
    // the Show are bound.
    opens(*m.leaderboard, nullptr, *v.leaderboard.object);
    opens(*m.settings, "SettingBtn", *v.settings.object);
    opens(*m.exit, "ExitBtn", *v.exit.object);
}

void wireMenu(MenuView& v, const MenuServices& s) {
    // The references among the menu's own components come first, then one function for each
    // screen. Everything in the view has to be laid out already, as the pointers are used without
    // a test.
    game::ManuManager& manu = *v.manu;
    manu.dataContainer = s.data;
    manu.adsManager = s.ads;
    manu.bGM = s.music;
    manu.btnClick = soundBank().click;
    v.claims->manuManager = &manu;
    v.claims->counters = v.counters;
    v.claims->adsManager = s.ads;
    v.claims->dailyScreen = v.rewards.daily;
    // The starter gets the component, not the object: it writes the scene index into it and then
    // switches its object on.
    v.starter->loadingScreen = v.loading;
    v.adInitializer->adsManager = s.ads;
    v.loadingMusic->dataContainer = s.data;
    v.loadingMusic->music = soundBank().loadingMusic;
    v.loading->fillBar = v.loadingBar;

    // Gathered by the five screen functions below and handed to Escape after the last of them. A
    // new dialog has to be added to this list before that, or Escape will not know it.
    Dialogs dialogs;
    wireStore(v.store, s, manu, dialogs);
    wireRewards(v.rewards, s, manu, dialogs);
    wireLeaderboard(v.leaderboard, s, manu, dialogs);
    wireSettings(v.settings, s, dialogs);
    wireExit(v.exit, s, dialogs);
    wireMainMenu(v, s);

    // Escape, Android's back and a gamepad's B close the top dialog, or ask to leave.
    v.escape->dialogs = dialogs;
    // The main menu's Exit button, for the case when no dialog is open.
    v.escape->exitButton = v.main.exit;
    // The loading screen is passed apart from the dialogs, as it has no button that closes it.
    v.escape->loadingScreen = &v.loading->object();
}

}  // namespace

void buildMenuScene(rp::World& w) {
    // Layout and wiring both happen between beginBuild and endBuild, so the objects have their
    // references before the build is over. Wiring has to come second, because it works entirely
    // from the view the layout returns.
    w.beginBuild();
    MenuServices services;
    services.data = &dataContainer(w);
    services.ads = &w.asset<game::AdsManagerScriptable>("AdsManagerScriptable");
    // The music is put into the shared SoundsManager asset and read back from it. The same track
    // then goes to the menu and to the settings panel as their bGM, so both deal with one piece of
    // music.
    services.music = w.asset<game::SoundsManager>("SoundsManager", [](game::SoundsManager& s) {
                          s.BGM = soundBank().menuMusic;
                      }).BGM;
    MenuView view = layOutMenu(w);
    wireMenu(view, services);
    w.endBuild();
}

}  // namespace content
