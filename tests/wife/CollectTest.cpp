/*
 * Places a tagged trigger where the wife stands, runs a frame and checks what the pick-up changed.
 * Coins and diamonds show up in the data record, the level's own count and the overlay labels,
 * while props change her hand and the icon on the throw button. State carries over from one
 * pick-up to the next within a test, so the expected numbers are running totals.
 */
#include <string>
#include <vector>

#include "data/PropBehave.h"
#include "husband/ThrownBtnEnable.h"
#include "level/GamePlayPanel.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/ui/TextLabel.h"
#include "runner/CollectableCollector.h"
#include "runner/NavPlayerController.h"
#include "support/LevelFixture.h"

using namespace game;

namespace {

// The wife as the level builds her, standing at the origin (her path follower is
// switched off), with the play overlay and the throw button of the level; the button is
// up from the start, showing the icon of her first prop.
struct Collect : testsupport::WifeLevel {
    CollectableCollector& collector = *her.collector;
    NavPlayerController& controls = *her.controls;
    ThrownBtnEnable& button = throwButton.add<ThrownBtnEnable>();
    rp::TextLabel& coinLabel = *overlay.coin;
    rp::TextLabel& diamondLabel = *overlay.diamond;
    std::vector<rp::SceneObject*>& inHand = her.propsInHand;
    std::vector<rp::SceneObject*> icons;
    int items = 0;

    Collect() {
        cube.setEnabled(false);
        button.playerController = &controls;
        // Icon i belongs to the prop at place i in her hand, so one prop number can be checked
        // against both lists.
        for (size_t i = 0; i < inHand.size(); ++i) {
            auto& icon = world.create("Icon" + std::to_string(i), &throwButton);
            icons.push_back(&icon);
            button.props.push_back(&icon);
            button.propsInHand.push_back(inHand[i]);
        }
        // The button is switched on only after its lists and its link to the controls are filled,
        // so its first frame already has everything to choose an icon from.
        throwButton.setActive(true);
        data.gameData.coins = 40;
        data.gameData.diamonds = 6;
        frames();
    }

    // An item lying on the track where she runs, picked up in the next frame.
    rp::SceneObject& pickUp(const std::string& tag, int prop = 0) {
        // The item stays at the origin, where she stands, so it needs no position to touch her.
        // Tag, trigger flag and prop number are all set before the frame runs, because that frame
        // is when the pick-up happens.
        auto& o = world.create(tag + std::to_string(++items));
        o.tag = tag;
        o.add<rp::BoxCollider>().isTrigger = true;
        if (tag == "Prop") o.add<PropBehave>().prop.propName = static_cast<Prop::PropName>(prop);
        frames();
        return o;
    }
    static std::vector<bool> shown(const std::vector<rp::SceneObject*>& list) {
        std::vector<bool> v;
        for (auto* o : list) v.push_back(o->activeInHierarchy());
        return v;
    }
    // The index must lie from 0 to 6: it is used unchecked on a list of seven, and the comparisons
    // need her hand and the icons to have seven entries too.
    static std::vector<bool> only(int i) {
        std::vector<bool> v(7, false);
        v[i] = true;
        return v;
    }
};

}  // namespace

TEST_F(Collect, CoinsAndDiamondsCountInTheRecordAndTheLevel) {
    struct Case {
        const char* tag;
        int coins, diamonds, collected;
    };
    // Each row holds the totals after its item, starting from 40 coins, 6 diamonds and nothing
    // collected. The third row's diamond lifts 6 to 7 but leaves the level count at 2, since that
    // counts coins alone.
    const std::vector<Case> cases = {
        {"Coin", 41, 6, 1}, {"Coin", 42, 6, 2},     {"Diamond", 42, 7, 2},
        {"Coin", 43, 7, 3}, {"Untagged", 43, 7, 3},
    };
    int sounds = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        auto& item = pickUp(c.tag);
        bool collectable = std::string(c.tag) != "Untagged";
        sounds += collectable;
        EXPECT_EQ(data.gameData.coins, c.coins);
        EXPECT_EQ(data.gameData.diamonds, c.diamonds);
        EXPECT_EQ(gameManager.collectedCoins, c.collected);
        EXPECT_EQ(coinLabel.text, std::to_string(c.collected));
        EXPECT_EQ(diamondLabel.text, std::to_string(c.diamonds));
        EXPECT_EQ(item.activeSelf(), !collectable);
        // The sound record is not cleared between rows, so it grows by one for each collectable.
        // Diamonds play the same "coin" clip.
        EXPECT_EQ(oneShots(), std::vector<std::string>(sounds, "coin"));
    }
}

TEST_F(Collect, AWalletAtItsLimitStaysFull) {
    data.gameData.coins = INT32_MAX;
    // One below the limit, so the first diamond fills the wallet and the second would overflow it.
    data.gameData.diamonds = INT32_MAX - 1;
    pickUp("Coin");
    pickUp("Diamond");
    pickUp("Diamond");
    EXPECT_EQ(data.gameData.coins, INT32_MAX);
    EXPECT_EQ(data.gameData.diamonds, INT32_MAX);
    EXPECT_EQ(gameManager.collectedCoins, 1) << "the level still counts what she picked up";
}

TEST_F(Collect, PickUpsAreSilentWithSoundOff) {
    data.gameData.sound = false;
    pickUp("Coin");
    pickUp("Diamond");
    pickUp("Prop", 4);
    EXPECT_TRUE(oneShots().empty());
    EXPECT_EQ(data.gameData.coins, 41);
    EXPECT_EQ(data.gameData.diamonds, 7);
    EXPECT_EQ(controls.currentProp_num, 4);
}

TEST_F(Collect, APropGoesIntoHerHandAndReplacesTheCarriedOne) {
    EXPECT_EQ(shown(icons), only(0));
    // The repeated 5 checks that picking up the prop she already carries leaves it showing.
    for (int p : {2, 5, 5}) {
        SCOPED_TRACE("prop " + std::to_string(p));
        auto& pick = pickUp("Prop", p);
        EXPECT_FALSE(pick.activeSelf());
        EXPECT_EQ(shown(inHand), only(p)) << "one prop in her hand at a time";
        EXPECT_EQ(shown(icons), only(p)) << "the button shows the new prop's icon";
        EXPECT_EQ(controls.currentProp_num, p);
        EXPECT_TRUE(controls.propInHand);
        EXPECT_EQ(controls.currentProp.get(), inHand[p]);
    }
    EXPECT_EQ(gameManager.collectedCoins, 0);
    EXPECT_EQ(oneShots(), std::vector<std::string>(3, "coin"));

    controls.Throw();
    EXPECT_EQ(shown(inHand), std::vector<bool>(7, false)) << "the throw empties her hand";
    EXPECT_FALSE(controls.propInHand);
}

TEST_F(Collect, CurrentPropFalseInHandHidesTheCarriedPropOnly) {
    pickUp("Prop", 3);
    // Prop 6 is shown directly, without being picked up, so hiding the whole hand instead of just
    // prop 3 would fail the check.
    inHand[6]->setActive(true);
    collector.CurrentPropFalseInHand();
    EXPECT_EQ(shown(inHand), only(6));
}
