/*
 * Tests buying and trying props on a StoreManager wired by hand. The fixture switches the store on
 * once its fields are filled, which shows the balance and starts loading a video. Tests then
 * adjust the record and call PurchaseByCoins() or FreeTry() with a row number, and read the
 * outcome from the record, the result panels and the save. The two differ in saving: a purchase
 * attempt saves whatever its outcome, while a free try leaves that to a later save.
 */
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "menu/StoreManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

using namespace rp;
using namespace game;

namespace {

// A store with its three result panels switched off, the row pictures and texts named
// after the rows.
struct StoreWorld : MenuWorld {
    StoreManager* store = nullptr;

    StoreWorld() {
        auto& o = world.create("Store");
        // Off until everything is wired, because coming on already uses the balance text and the
        // ad service.
        o.setActive(false);
        store = &o.add<StoreManager>();
        store->dataContainer = data;
        store->adsManager = ads;
        store->availableCoins = &world.create("Coins", &o).add<TextLabel>();
        store->successPanel = &panel("Purchase Panel");
        store->failPanel = &panel("Fail Panel");
        store->videoSuccessPanel = &panel("Video Panel");
        store->successSnd = clip("success");
        store->failSnd = clip("fail");
        store->itemIcon = &world.create("Icon", store->successPanel.get()).add<Image>();
        store->videoItemIcon = &world.create("Video Icon", store->videoSuccessPanel.get()).add<Image>();
        store->congTxt = &world.create("Text", store->successPanel.get()).add<TextLabel>();
        store->videoTxt = &world.create("Video Text", store->videoSuccessPanel.get()).add<TextLabel>();
        // The row number in each text shows later which list and which row a panel was filled
        // from.
        for (int row = 0; row < StoreManager::kRows; ++row) {
            store->itemsSprites.push_back("sprite " + std::to_string(row));
            store->congtexts.push_back("bought " + std::to_string(row));
            store->videoTxts.push_back("trying " + std::to_string(row));
        }
        o.setActive(true);
        // Completes the store's start-up without a frame, so the video it asked for is still
        // loading when a test begins.
        world.wakePending();
    }
    // Result panels start closed and are separate objects, not children of the store.
    SceneObject& panel(const std::string& name) {
        auto& p = world.create(name);
        p.setActive(false);
        return p;
    }
    // Which result panel is up: "purchase", "fail", "video" or "" for none.
    std::string panelShown() const {
        // The names are joined, so two open panels give a text such as "purchasefail", which
        // matches no expected value.
        std::string shown;
        if (store->successPanel->activeSelf()) shown += "purchase";
        if (store->failPanel->activeSelf()) shown += "fail";
        if (store->videoSuccessPanel->activeSelf()) shown += "video";
        return shown;
    }
};

}  // namespace

// The balance is refreshed by switching the store off and on, with no frame between, so the text
// must be set on opening and not by a regular update.
TEST(Store, OpeningShowsTheBalanceAndStartsLoadingAVideo) {
    StoreWorld f;
    EXPECT_EQ(f.store->availableCoins->text, "Coins: 100");
    EXPECT_TRUE(f.adLoading());
    f.record().coins = 1234;
    f.store->object().setActive(false);
    f.store->object().setActive(true);
    EXPECT_EQ(f.store->availableCoins->text, "Coins: 1234");
}

TEST(Store, ABuyIsPaidFromTheBalanceAndEveryAttemptIsSaved) {
    // The flags give a row three states: locked, owned for good (unlock alone) and on loan (both
    // set). Buying a loaned prop costs the full price and clears the loan, so 1000 coins less 1000
    // leave 0. For a row outside the store the two last flags are not read.
    struct Case {
        const char* name;
        int coins;
        int row;
        bool unlock, freeForOneRun;  // the row before
        int coinsAfter;
        std::string panel;
        bool unlockAfter, freeAfter;
    };
    // Prices: row 0 500, row 3 600, row 5 1000.
    const std::vector<Case> cases = {
        {"one coin short", 499, 0, false, false, 499, "fail", false, false},
        {"exactly the price, leaving none", 500, 0, false, false, 0, "purchase", true, false},
        {"a buy that leaves 1200", 1800, 3, false, false, 1200, "purchase", true, false},
        {"a prop on a day's loan is bought for good", 1000, 5, true, true, 0, "purchase", true, false},
        {"a prop owned for good is not sold again", 900, 0, true, false, 900, "", true, false},
        {"a row below the store", 900, -1, false, false, 900, "", false, false},
        {"a row past the store", 900, 7, false, false, 900, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreWorld f;
        f.record().coins = c.coins;
        // Rows -1 and 7 have no entry, so writing one would go past the list.
        if (StoreManager::IsRow(c.row))
            f.record().unlockProps[c.row] = {Prop::PropName(c.row), MenuWorld::kPrices[c.row], c.unlock,
                                             c.freeForOneRun};
        // A full copy, so a purchase that touches a neighbouring row is found below.
        const std::vector<Prop> before = f.record().unlockProps;
        // Confirms that building the store saved nothing, which ties the later save to the
        // attempt.
        ASSERT_FALSE(f.saved());

        f.store->PurchaseByCoins(c.row);

        EXPECT_EQ(f.record().coins, c.coinsAfter);
        EXPECT_EQ(f.panelShown(), c.panel);
        for (int row = 0; row < Prop::kPropCount; ++row) {
            const Prop& now = f.record().unlockProps[row];
            if (row != c.row) {
                EXPECT_EQ(now, before[row]) << "row " << row;
                continue;
            }
            EXPECT_EQ(now.unlock, c.unlockAfter);
            EXPECT_EQ(now.freeForOneRun, c.freeAfter);
        }
        // The texts and icon are compared after a sale only, since the other outcomes do not fill
        // this panel.
        if (c.panel == "purchase") {
            EXPECT_EQ(f.store->availableCoins->text, "Coins: " + std::to_string(c.coinsAfter));
            EXPECT_EQ(f.store->itemIcon->sprite, "sprite " + std::to_string(c.row));
            EXPECT_EQ(f.store->congTxt->text, "bought " + std::to_string(c.row));
        }
        auto saved = f.saved();
        // Holds for refused attempts and rows outside the store too. The ASSERT guards the
        // dereference that follows.
        ASSERT_TRUE(saved);
        EXPECT_EQ(*saved, f.record());
    }
}

// Visits all rows with the same balance, so a row charged at another row's price shows up: row 1
// must leave 4750 and row 6 must leave 3500.
TEST(Store, EachRowTakesItsOwnPriceAndUnlocksItselfOnly) {
    for (int row = 0; row < StoreManager::kRows; ++row) {
        SCOPED_TRACE(row);
        StoreWorld f;
        // Row 0 starts as owned, and an owned row is not sold again, so it is locked here to make
        // it buyable like the rest.
        f.record().unlockProps[0].unlock = false;
        f.record().coins = 5000;
        f.store->PurchaseByCoins(row);
        EXPECT_EQ(f.record().coins, 5000 - MenuWorld::kPrices[row]);
        for (int other = 0; other < Prop::kPropCount; ++other)
            EXPECT_EQ(f.record().unlockProps[other].unlock, other == row) << "row " << other;
    }
}

// The sale and the save must not depend on showing the result. The record is charged 1500 of the
// 2000 coins and saved although the panel stays closed.
TEST(Store, APurchaseWhosePanelCannotBeFilledIsStillSaved) {
    StoreWorld f;
    f.store->congtexts.pop_back();  // no text for the shoe
    f.record().coins = 2000;
    f.store->PurchaseByCoins(StoreManager::Shoe);
    EXPECT_EQ(f.record().coins, 500);
    EXPECT_TRUE(f.record().unlockProps[6].unlock);
    EXPECT_EQ(f.panelShown(), "");
    ASSERT_TRUE(f.saved());
    EXPECT_EQ(*f.saved(), f.record());
    // Removing one of seven texts leaves six, with 5 as the last valid index, so row 6 falls just
    // outside.
    f.expectedErrors = {"error: StoreManager.SuccessPurchasePanel: index 6 outside a list of 6"};
}

// The try is granted at once in both runs; the video affects only whether an ad appears.
TEST(Store, AFreeTryIsGrantedWithOrWithoutAVideoAndLeftForTheNextSave) {
    for (bool loaded : {true, false}) {
        SCOPED_TRACE(loaded ? "video loaded" : "no video");
        StoreWorld f;
        if (loaded) f.loadRewardedAd();
        f.store->FreeTry(StoreManager::Frypan);
        EXPECT_EQ(f.record().freeTryPropIndex, 3);
        EXPECT_EQ(f.panelShown(), "video");
        EXPECT_EQ(f.store->videoItemIcon->sprite, "sprite 3");
        EXPECT_EQ(f.store->videoTxt->text, "trying 3");
        // The choice is in the live record alone at this point, so it reaches the disk with
        // whatever saves next.
        EXPECT_FALSE(f.saved());
        // Gives a loaded ad time to come up. Without one, the load begun on opening needs 0.1 s
        // and cannot finish in these two frames.
        f.frames(2);
        EXPECT_EQ(f.rewardedAdOnScreen(), loaded);
    }
}

// Takes the first number on either side of the valid rows 0 to 6.
TEST(Store, AFreeTryOfARowOutsideTheStoreDoesNothing) {
    for (int row : {-1, 7}) {
        SCOPED_TRACE(row);
        StoreWorld f;
        // With a video ready, a row wrongly let through would put an ad on the screen, so the last
        // check can really fail.
        f.loadRewardedAd();
        f.store->FreeTry(row);
        EXPECT_EQ(f.record().freeTryPropIndex, 0);
        EXPECT_EQ(f.panelShown(), "");
        f.frames(2);
        EXPECT_FALSE(f.rewardedAdOnScreen());
    }
}

// The sound setting may silence the clip but must not hold back the panel. A free try shares its
// clip with a purchase.
TEST(Store, SoundsFollowTheSwitchButThePanelsShowEitherWay) {
    struct Case {
        const char* name;
        int coins;
        bool freeTry;
        std::string panel, sound;
    };
    const std::vector<Case> cases = {
        {"bought", 900, false, "purchase", "success"},
        {"too few coins", 100, false, "fail", "fail"},
        {"free try", 100, true, "video", "success"},
    };
    for (const Case& c : cases) {
        for (bool sound : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (sound ? ", sound on" : ", sound off"));
            StoreWorld f;
            f.record().sound = sound;
            // 900 coins cover the price of the row bought here and 100 do not, which alone
            // separates the first two cases.
            f.record().coins = c.coins;
            if (c.freeTry)
                f.store->FreeTry(StoreManager::Spoon);
            else
                f.store->PurchaseByCoins(StoreManager::Viper);
            EXPECT_EQ(f.panelShown(), c.panel);
            // An exact list, so a clip played twice or a second clip beside the right one fails as
            // well.
            EXPECT_EQ(f.played(Channel::OneShot), (sound ? Names{c.sound} : Names{}));
        }
    }
}
