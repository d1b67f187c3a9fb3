#include "content/menu/MenuScene.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "content/audio/SoundBank.h"
#include "content/menu/MenuWidgets.h"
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
#include "platform/ui/RectPlacement.h"
#include "platform/ui/TextLabel.h"
#include "services/AdsManagerScriptable.h"

namespace content {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr int kTimedCoins = 200;
constexpr int kCalendarDays = 30;

const vec4 kPanelColor{0.08f, 0.09f, 0.13f, 0.97f};
const vec4 kBoxColor{0.16f, 0.18f, 0.25f, 1.0f};
const vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
const vec4 kButtonColor{0.22f, 0.42f, 0.78f, 1.0f};
const vec4 kCloseColor{0.35f, 0.37f, 0.44f, 1.0f};
const vec4 kGold{1.0f, 0.82f, 0.3f, 1.0f};

const char* const kPropNames[] = {"Broom", "Wiper", "Spoon", "Frying Pan", "Rolling Pin", "Bottle", "Shoe"};
const char* const kPropSprites[] = {"prop-broom",      "prop-wiper",  "prop-spoon", "prop-frypan",
                                    "prop-rollingpin", "prop-bottle", "prop-shoe"};
const vec4 kPropColors[] = {{0.75f, 0.55f, 0.3f, 1},  {0.3f, 0.7f, 0.85f, 1},  {0.8f, 0.8f, 0.85f, 1},
                            {0.25f, 0.25f, 0.28f, 1}, {0.85f, 0.7f, 0.45f, 1}, {0.3f, 0.75f, 0.4f, 1},
                            {0.85f, 0.3f, 0.4f, 1}};

// What the tile and the reward picture of a calendar day say; the grant itself is the
// menu's (ManuManager::DailyRewardsGranted).
std::string dayReward(int day) {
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

rp::RectPlacement& place(rp::SceneObject& o, vec2 at, vec2 size) {
    auto& r = o.add<rp::RectPlacement>();
    r.offset = at;
    r.size = size;
    return r;
}

rp::RectPlacement& fill(rp::SceneObject& o) {
    auto& r = o.add<rp::RectPlacement>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.size = {0, 0};
    return r;
}

rp::TextLabel& label(rp::World& w, rp::SceneObject& parent, const std::string& name, const std::string& text,
                     vec2 at, vec2 size, float fontSize,
                     rp::TextLabel::Align align = rp::TextLabel::Align::Center) {
    auto& o = w.create(name, &parent);
    place(o, at, size);
    auto& l = o.add<rp::TextLabel>();
    l.text = text;
    l.fontSize = fontSize;
    l.align = align;
    return l;
}

rp::Image& picture(rp::World& w, rp::SceneObject& parent, const std::string& name, vec2 at, vec2 size,
                   vec4 color) {
    auto& o = w.create(name, &parent);
    place(o, at, size);
    auto& image = o.add<rp::Image>();
    image.color = color;
    return image;
}

rp::Button& button(rp::World& w, rp::SceneObject& parent, const std::string& name, const std::string& text,
                   vec2 at, vec2 size, vec4 color = kButtonColor) {
    auto& o = w.create(name, &parent);
    place(o, at, size);
    o.add<rp::Image>().color = color;
    auto& b = o.add<rp::Button>();
    b.label = text;
    return b;
}

void bind(rp::Button& b, rp::Behaviour& target, const std::string& method) {
    b.onClick.push_back({&target, method});
}

PanelSwitch& switchFor(rp::Button& b, rp::SceneObject& target) {
    auto& s = b.object().add<PanelSwitch>();
    s.target = &target;
    return s;
}

template <class T>
void bindArgument(rp::Button& b, T& target, void (T::*operation)(int), int argument) {
    auto& call = b.object().add<game::ArgumentCall<T>>();
    call.target = &target;
    call.operation = operation;
    call.argument = argument;
    bind(b, call, "Call");
}

// A full-screen screen of its own, switched off until its button opens it.
rp::SceneObject& screen(rp::World& w, const std::string& name, int order, vec4 color,
                        rp::SceneObject* parent = nullptr) {
    auto& o = w.create(name, parent);
    if (!parent) {
        auto& canvas = o.add<rp::Canvas>();
        canvas.sortingOrder = order;
        canvas.navigable = true;  // walked with the arrows or a d-pad
    }
    fill(o);
    o.add<rp::Image>().color = color;
    o.setActive(false);
    return o;
}

// A dimmed screen with a box in the middle, for prompts and results.
rp::SceneObject& prompt(rp::World& w, const std::string& name, int order, vec2 boxSize, rp::SceneObject*& box,
                        rp::SceneObject* parent = nullptr) {
    auto& o = screen(w, name, order, kDim, parent);
    box = &picture(w, o, name + " Box", {0, 0}, boxSize, kBoxColor).object();
    return o;
}

struct Built {
    game::ManuManager* manu = nullptr;
    game::DataContainer* data = nullptr;
    game::AdsManagerScriptable* ads = nullptr;
    rp::ClipRef music;
    // Every dialog with the button that closes it, for Escape.
    std::vector<game::MenuEscape::Dialog>* dialogs = nullptr;
};

void backdrop(rp::World& w) {
    auto& camera = w.create("Menu Camera");
    camera.transform.localPosition = {0, 1.7f, -5.5f};
    camera.transform.lookAt({0, 1.1f, 1.0f});
    auto& cam = camera.add<rp::Camera>();
    cam.isMain = true;
    cam.clearColor = {0.98f, 0.72f, 0.5f, 1};

    auto& ground = w.create("Menu Ground");
    auto& plane = ground.add<rp::MeshRenderer>();
    plane.shape = rp::MeshRenderer::Shape::Plane;
    plane.size = {40, 1, 80};
    plane.color = {0.5f, 0.5f, 0.55f, 1};

    // The chase, running at the camera: the husband ahead, the wife with her pin behind.
    const glm::quat towardCamera = glm::angleAxis(glm::radians(180.0f), vec3(0, 1, 0));
    auto figure = [&](const std::string& name, const std::string& role, vec3 at, float height) {
        auto& o = w.create(name);
        o.transform.localPosition = at;
        o.transform.localRotation = towardCamera;
        auto& m = o.add<rp::MeshRenderer>();
        m.shape = rp::MeshRenderer::Shape::Figure;
        m.figureRole = role;
        m.size = {0.6f, height, 0.4f};
    };
    figure("Menu Husband", "husband", {0.7f, 0, 0.5f}, 1.8f);
    figure("Menu Wife", "wife", {-0.6f, 0, 2.6f}, 1.7f);
    for (int i = 0; i < 6; ++i) {
        auto& house = w.create("Menu House " + std::to_string(i));
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        house.transform.localPosition = {side * 5.5f, 0, 4.0f + 7.0f * float(i / 2)};
        auto& m = house.add<rp::MeshRenderer>();
        m.size = {4, 5.0f + float(i % 3), 5};
        m.offset = {0, m.size.y / 2, 0};
        m.color = i % 3 == 0 ? vec4{0.85f, 0.55f, 0.45f, 1} : vec4{0.75f, 0.78f, 0.6f, 1};
    }
}

game::StoreManager& storePanel(rp::World& w, const Built& b, rp::SceneObject& store) {
    const SoundBank& sounds = soundBank();
    label(w, store, "Store Title", "Store", {0, 830}, {1000, 130}, 90);
    auto& coins = label(w, store, "Store Coins", "", {0, 720}, {1000, 80}, 52);
    coins.color = kGold;

    auto& manager = store.add<game::StoreManager>();
    manager.dataContainer = b.data;
    manager.adsManager = b.ads;
    manager.availableCoins = &coins;
    manager.successSnd = sounds.success;
    manager.failSnd = sounds.fail;
    for (int row = 0; row < game::StoreManager::kRows; ++row) {
        const std::string name = kPropNames[row];
        manager.itemsSprites.push_back(kPropSprites[row]);
        manager.congtexts.push_back("The " + name + " is yours!");
        manager.videoTxts.push_back("Try the " + name + " next level");
    }

    for (int row = 0; row < game::StoreManager::kRows; ++row) {
        const std::string n = std::to_string(row);
        const float y = 560.0f - 185.0f * float(row);
        auto& line = picture(w, store, "Store Row " + n, {0, y}, {1000, 165}, kBoxColor).object();
        picture(w, line, "Prop Icon " + n, {-420, 0}, {110, 110}, kPropColors[row]).sprite =
            kPropSprites[row];
        label(w, line, "Prop Name " + n, kPropNames[row], {-165, 28}, {330, 70}, 50,
              rp::TextLabel::Align::Left);
        auto& price =
            label(w, line, "Prop Price " + n, "", {-165, -36}, {330, 56}, 40, rp::TextLabel::Align::Left);
        price.color = kGold;
        auto& buy = button(w, line, "Buy Button " + n, "Buy", {150, 0}, {220, 120});
        bindArgument(buy, manager, &game::StoreManager::PurchaseByCoins, row);
        auto& freeTry = button(w, line, "Free Try Button " + n, "Try free", {380, 0}, {220, 120},
                               {0.55f, 0.35f, 0.75f, 1});
        bindArgument(freeTry, manager, &game::StoreManager::FreeTry, row);
        auto& view = line.add<game::StoreRowView>();
        view.dataContainer = b.data;
        view.row = row;
        view.price = &price;
        view.buyButton = &buy;
        view.freeTryButton = &freeTry;
    }
    auto& close = button(w, store, "Store Close Button", "Close", {0, -800}, {400, 120}, kCloseColor);
    bind(close, *b.manu, "JustBtnSound");
    bind(close, switchFor(close, store), "Hide");
    b.dialogs->push_back({&store, &close});

    // The result panels lie over the rows, each closed by its own button.
    auto result = [&](const std::string& name, const std::string& text, rp::Image** icon,
                      rp::TextLabel*& line) -> rp::SceneObject& {
        rp::SceneObject* box = nullptr;
        auto& panel = prompt(w, name, 0, {880, 760}, box, &store);
        if (icon) *icon = &picture(w, *box, name + " Icon", {0, 160}, {260, 260}, kGold);
        line = &label(w, *box, name + " Text", text, {0, -60}, {820, 100}, 46);
        auto& ok = button(w, *box, name + " OK", "OK", {0, -260}, {360, 120});
        bind(ok, *b.manu, "JustBtnSound");
        bind(ok, switchFor(ok, panel), "Hide");
        b.dialogs->push_back({&panel, &ok});
        return panel;
    };
    rp::Image* icon = nullptr;
    rp::TextLabel* text = nullptr;
    auto& success = result("Purchase Panel", "", &icon, text);
    manager.successPanel = &success;
    manager.itemIcon = icon;
    manager.congTxt = text;
    auto& successView = success.add<game::SuccessPanel>();
    successView.itemIcon = icon;
    successView.itemsSprites = manager.itemsSprites;
    successView.congTxt = text;
    successView.congtexts = manager.congtexts;

    auto& video = result("Free Try Panel", "", &icon, text);
    manager.videoSuccessPanel = &video;
    manager.videoItemIcon = icon;
    manager.videoTxt = text;
    auto& videoView = video.add<game::SuccessPanel>();
    videoView.itemIcon = icon;
    videoView.itemsSprites = manager.itemsSprites;
    videoView.congTxt = text;
    videoView.congtexts = manager.videoTxts;

    manager.failPanel = &result("Not Enough Coins Panel", "Not enough coins", nullptr, text);
    return manager;
}

// The day screen and the panel that shows what the day brought.
void rewardPanels(rp::World& w, const Built& b, rp::SceneObject& daily, rp::SceneObject& reward) {
    label(w, daily, "Daily Title", "Daily rewards", {0, 830}, {1000, 130}, 84);
    auto& status = label(w, daily, "Daily Status", "", {0, 720}, {1000, 80}, 46);
    auto& screenView = daily.add<game::DailyRewardScreen>();
    screenView.status = &status;
    screenView.rewardPanel = &reward;
    // Today's tile in the buttons' blue, so its gold prize text still reads.
    screenView.todayColor = kButtonColor;
    for (int day = 1; day <= kCalendarDays; ++day) {
        const int col = (day - 1) % 5, row = (day - 1) / 5;
        const vec2 at{-408.0f + 204.0f * float(col), 540.0f - 165.0f * float(row)};
        auto& tile = picture(w, daily, "Day Tile " + std::to_string(day), at, {196, 150}, kBoxColor);
        label(w, tile.object(), "Day Number " + std::to_string(day), "Day " + std::to_string(day), {0, 36},
              {190, 50}, 36);
        auto& prize = label(w, tile.object(), "Day Prize " + std::to_string(day), dayReward(day), {0, -30},
                            {190, 50}, 27);
        prize.color = kGold;
        screenView.dayTiles.push_back(&tile);
    }
    auto& claim = button(w, daily, "Claim Button", "Claim", {0, -500}, {480, 130}, {0.2f, 0.6f, 0.3f, 1});
    bind(claim, screenView, "Claim");
    screenView.claimButton = &claim;
    auto& close = button(w, daily, "Daily Close Button", "Close", {0, -680}, {400, 120}, kCloseColor);
    bind(close, *b.manu, "JustBtnSound");
    bind(close, switchFor(close, daily), "Hide");
    b.dialogs->push_back({&daily, &close});

    rp::SceneObject* box = reward.children().front();
    label(w, *box, "Reward Title", "You got", {0, 250}, {800, 110}, 72);
    auto& panel = reward.add<game::RewardPanelDisable>();
    panel.btnClick = soundBank().click;
    panel.prizeSound = soundBank().prize;
    panel.dataContainer = b.data;
    panel.manuManager = b.manu;
    for (int day = 1; day <= kCalendarDays; ++day) {
        auto& pic = picture(w, *box, "Reward Picture " + std::to_string(day), {0, 40}, {700, 200}, kGold);
        const std::string prize = dayReward(day);
        auto& line = label(w, pic.object(), "Reward Picture Text " + std::to_string(day),
                           prize.empty() ? "Nothing today, come back tomorrow" : prize, {0, 0}, {680, 100},
                           prize.empty() ? 38 : 64);
        line.color = {0.15f, 0.1f, 0.05f, 1};
        pic.object().setActive(false);
        panel.rewards.push_back(&pic.object());
    }
    auto& ok = button(w, *box, "Reward OK", "OK", {0, -250}, {360, 120});
    bind(ok, switchFor(ok, reward), "Hide");
    b.dialogs->push_back({&reward, &ok});
}

void leaderboardPanel(rp::World& w, const Built& b, rp::SceneObject& board) {
    label(w, board, "Leaderboard Title", "Leaderboard", {0, 830}, {1000, 130}, 84);
    auto& lb = board.add<game::LeaderBoard>();
    lb.dataContainer = b.data;
    lb.maleNames = {"Omar", "Luca", "Kenji", "Tomas", "Ravi", "Mateo", "Felix", "Jonah"};
    lb.femaleNames = {"Aisha", "Mia", "Yuki", "Sara", "Priya", "Lena", "Nora", "Ines"};
    for (int row = 0; row < 5; ++row) {
        const std::string n = std::to_string(row);
        auto& line = picture(w, board, "Leaderboard Row " + n, {0, 450.0f - 180.0f * float(row)}, {940, 150},
                             kBoxColor);
        label(w, line.object(), "Rank " + n, std::to_string(row + 1), {-400, 0}, {80, 100}, 56);
        lb.playerName.push_back(&label(w, line.object(), "Leader Name " + n, "", {-60, 0}, {480, 100}, 54,
                                       rp::TextLabel::Align::Left));
        auto& count = label(w, line.object(), "Leader Coins " + n, "", {300, 0}, {260, 100}, 54,
                            rp::TextLabel::Align::Right);
        count.color = kGold;
        lb.cointText.push_back(&count);
    }
    auto& close = button(w, board, "Leaderboard Close Button", "Close", {0, -700}, {400, 120}, kCloseColor);
    bind(close, *b.manu, "JustBtnSound");
    bind(close, switchFor(close, board), "Hide");
    b.dialogs->push_back({&board, &close});
}

void settingPanel(rp::World& w, const Built& b, rp::SceneObject& settings) {
    rp::SceneObject* box = settings.children().front();
    label(w, *box, "Setting Title", "Settings", {0, 330}, {800, 110}, 80);
    auto& panel = settings.add<game::SettingPanel>();
    panel.dataContainer = b.data;
    panel.btnclick = soundBank().click;
    panel.bGM = b.music;
    auto pair = [&]<class Switch>(const std::string& name, float y, Switch& target, void (Switch::*op)(int),
                                  rp::Ref<rp::SceneObject>& on, rp::Ref<rp::SceneObject>& off) {
        label(w, *box, name + " Label", name, {-180, y}, {320, 100}, 60, rp::TextLabel::Align::Left);
        auto& onBtn = button(w, *box, name + " On Button", "On", {200, y}, {260, 120}, {0.2f, 0.6f, 0.3f, 1});
        bindArgument(onBtn, target, op, 0);
        auto& offBtn = button(w, *box, name + " Off Button", "Off", {200, y}, {260, 120}, kCloseColor);
        bindArgument(offBtn, target, op, 1);
        on = &onBtn.object();
        off = &offBtn.object();
    };
    pair("Sound", 170, panel, &game::SettingPanel::Sound, panel.soundOnBtn, panel.soundOffBtn);
    pair("Music", 20, panel, &game::SettingPanel::Music, panel.musicOnBtn, panel.musicOffBtn);
    auto& shake = settings.add<game::ReducedShakeSwitch>();
    shake.dataContainer = b.data;
    shake.btnclick = soundBank().click;
    pair("Less shake", -130, shake, &game::ReducedShakeSwitch::ReducedShake, shake.onBtn, shake.offBtn);
    auto& close = button(w, *box, "Setting Close Button", "Close", {0, -300}, {400, 120}, kCloseColor);
    bind(close, panel, "CloseBtn");
    b.dialogs->push_back({&settings, &close});
}

void exitPanel(rp::World& w, const Built& b, rp::SceneObject& exit) {
    rp::SceneObject* box = exit.children().front();
    label(w, *box, "Exit Question", "Leave the game?", {0, 130}, {760, 110}, 66);
    auto& panel = exit.add<game::ExitPanel>();
    panel.dataContainer = b.data;
    panel.btnClick = soundBank().click;
    bind(button(w, *box, "Exit Yes Button", "Yes", {-180, -120}, {300, 120}, {0.75f, 0.3f, 0.3f, 1}), panel,
         "YesBtn");
    auto& no = button(w, *box, "Exit No Button", "No", {180, -120}, {300, 120});
    bind(no, panel, "NoBtn");
    // A stray press on the prompt keeps the game open.
    exit.get<rp::Canvas>()->firstSelected = &no;
    b.dialogs->push_back({&exit, &no});
}

game::LoadingScreen& loadingScreen(rp::World& w) {
    auto& o = screen(w, "Loading Screen", 50, {0.1f, 0.1f, 0.15f, 1});
    label(w, o, "Loading Title", "Loading...", {0, 100}, {900, 140}, 80);
    auto& bar = picture(w, o, "Loading Bar", {0, -200}, {800, 40}, kGold);
    bar.filled = true;
    bar.setFillAmount(0);
    auto& screenBehaviour = o.add<game::LoadingScreen>();
    screenBehaviour.fillBar = &bar;
    return screenBehaviour;
}

}  // namespace

void buildMenuScene(rp::World& w) {
    w.beginBuild();
    const SoundBank& sounds = soundBank();
    Built b;
    std::vector<game::MenuEscape::Dialog> dialogs;
    b.dialogs = &dialogs;
    b.data = &dataContainer(w);
    b.ads = &w.asset<game::AdsManagerScriptable>("AdsManagerScriptable");
    b.music = w.asset<game::SoundsManager>("SoundsManager", [](game::SoundsManager& s) {
                   s.BGM = soundBank().menuMusic;
               }).BGM;

    backdrop(w);

    // The panels come first, switched off, so the menu's own steps find them in place.
    auto& store = screen(w, "Store Panel", 10, kPanelColor);
    auto& daily = screen(w, "Daily Reward Panel", 10, kPanelColor);
    rp::SceneObject* box = nullptr;
    auto& reward = prompt(w, "Reward Panel", 20, {900, 760}, box);
    auto& board = screen(w, "Leaderboard Panel", 10, kPanelColor);
    auto& settings = prompt(w, "Setting Panel", 30, {880, 860}, box);
    auto& exit = prompt(w, "Exit Panel", 40, {820, 560}, box);
    auto& loading = loadingScreen(w);

    auto& menuObject = w.create("Menu");
    auto& manu = menuObject.add<game::ManuManager>();
    manu.dataContainer = b.data;
    manu.adsManager = b.ads;
    manu.bGM = b.music;
    manu.btnClick = sounds.click;
    b.manu = &manu;
    auto& counters = menuObject.add<game::CheckDailyRewards>();
    auto& claims = menuObject.add<game::RewardClaims>();
    claims.manuManager = &manu;
    claims.counters = &counters;
    claims.adsManager = b.ads;
    claims.dailyScreen = &daily;
    claims.timedCoins = kTimedCoins;
    claims.cycleLength = kCalendarDays;
    auto& starter = menuObject.add<LevelStarter>();
    starter.loadingScreen = &loading;

    storePanel(w, b, store);
    rewardPanels(w, b, daily, reward);
    leaderboardPanel(w, b, board);
    settingPanel(w, b, settings);
    exitPanel(w, b, exit);

    auto& main = w.create("Main Menu");
    auto& mainCanvas = main.add<rp::Canvas>();
    mainCanvas.sortingOrder = 0;
    mainCanvas.navigable = true;
    fill(main);
    // A band behind the title and the wallet, which would not read against the sky.
    picture(w, main, "Menu Header", {0, 720}, {1080, 480}, {0.05f, 0.06f, 0.1f, 0.55f}).raycastTarget = false;
    label(w, main, "Menu Title", "Rolling Pin Run", {0, 800}, {1040, 150}, 100);
    auto& walletLabel = label(w, main, "Wallet", "", {0, 680}, {1040, 80}, 52);
    walletLabel.color = kGold;
    auto& wallet = main.add<WalletLabel>();
    wallet.dataContainer = b.data;
    wallet.label = &walletLabel;

    auto& timed = button(w, main, "Timed Reward Button", "", {0, 550}, {620, 110}, {0.55f, 0.35f, 0.75f, 1});
    auto& timedView = timed.object().add<game::TimedRewardButton>();
    timedView.button = &timed;
    timedView.readyText = "Free " + std::to_string(kTimedCoins) + " coins";
    bind(timed, manu, "JustBtnSound");
    bind(timed, timedView, "Claim");

    auto& play = button(w, main, "Play Button", "PLAY", {0, -300}, {640, 170}, {0.2f, 0.6f, 0.3f, 1});
    bind(play, manu, "JustBtnSound");
    bind(play, starter, "Play");
    mainCanvas.firstSelected = &play;

    auto opener = [&](const std::string& name, const std::string& text, vec2 at, vec2 size,
                      const char* menuOp, rp::SceneObject& panel) -> rp::Button& {
        auto& btn = button(w, main, name, text, at, size);
        bind(btn, manu, "JustBtnSound");
        if (menuOp) bind(btn, manu, menuOp);
        bind(btn, switchFor(btn, panel), "Show");
        return btn;
    };
    opener("Store Button", "Store", {-240, -500}, {440, 130}, "StoreBtn", store);
    opener("Daily Reward Button", "Daily reward", {240, -500}, {440, 130}, "OpenDailyReward", daily);
    opener("Leaderboard Button", "Leaderboard", {-240, -660}, {440, 130}, nullptr, board);
    opener("Setting Button", "Settings", {240, -660}, {440, 130}, "SettingBtn", settings);
    auto& exitButton = opener("Exit Button", "Exit", {0, -820}, {440, 110}, "ExitBtn", exit);

    // Escape, Android's back and a gamepad's B close the top dialog, or ask to leave.
    auto& escape = menuObject.add<game::MenuEscape>();
    escape.dialogs = dialogs;
    escape.exitButton = &exitButton;
    escape.loadingScreen = &loading.object();

    w.endBuild();
}

}  // namespace content
