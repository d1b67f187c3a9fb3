#include "menu/StoreManager.h"

#include "data/DataContainer.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "services/AdsManagerScriptable.h"

namespace game {

StoreManager::StoreManager() {
    expose("InsufficientCoinsPanel", &StoreManager::InsufficientCoinsPanel);
}

void StoreManager::OnActivate() {
    ShowCoins();
    // So that a video is ready by the time the player picks a free try.
    adsManager->LoadRewaredAd();
}

void StoreManager::PurchaseByCoins(int row) {
    if (IsRow(row)) {
        GameData& record = dataContainer->gameData;
        Prop& prop = rp::at(record.unlockProps, row);
        const bool ownedForGood = prop.unlock && !prop.freeForOneRun;
        if (ownedForGood) {
            // Nothing to sell; taking the price again would only lose the player coins.
        } else if (record.coins < prop.coins_value) {
            InsufficientCoinsPanel();
        } else {
            record.UnlockForGood(row);
            addToWallet(record.coins, -int64_t{prop.coins_value});
            ShowCoins();
            // The panel is decoration: if it cannot be filled, the purchase is still saved.
            world().guard(*this, "SuccessPurchasePanel",
                          [&] { SuccessPurchasePanel(static_cast<Purchases>(row)); });
        }
    }
    dataContainer->Save();
}

void StoreManager::FreeTry(int row) {
    if (!IsRow(row)) return;
    if (adsManager->IsRewardedAdLoaded()) adsManager->ShowRewardedAd();
    // Not saved here: the level reads the choice from the record in memory, and the
    // next save point stores it.
    dataContainer->gameData.freeTryPropIndex = row;
    VideoSuccessPanel(static_cast<Purchases>(row));
}

void StoreManager::SuccessPurchasePanel(Purchases row) {
    if (!IsRow(row)) return;
    PlaySound(successSnd);
    itemIcon->sprite = rp::at(itemsSprites, row);
    congTxt->text = rp::at(congtexts, row);
    successPanel->setActive(true);
    dataContainer->Save();
}

void StoreManager::VideoSuccessPanel(Purchases row) {
    if (!IsRow(row)) return;
    PlaySound(successSnd);
    videoItemIcon->sprite = rp::at(itemsSprites, row);
    videoTxt->text = rp::at(videoTxts, row);
    videoSuccessPanel->setActive(true);
}

void StoreManager::InsufficientCoinsPanel() {
    PlaySound(failSnd);
    failPanel->setActive(true);
}

void StoreManager::ShowCoins() {
    availableCoins->text = "Coins: " + std::to_string(dataContainer->gameData.coins);
}

void StoreManager::PlaySound(const rp::ClipRef& clip) {
    if (dataContainer->gameData.sound) world().system<rp::SoundManager>().PlayOneShot(clip);
}

}  // namespace game
