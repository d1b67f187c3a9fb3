/*
 * Sorts what she touches by tag: coins and diamonds are added to the game data and refreshed in
 * the UI, while a prop is handed to NavPlayerController as the one carried. Collected items are
 * switched off, not destroyed. The prop number links the two sides: it picks the in-hand model and
 * is kept in currentProp_num, from which CurrentPropFalseInHand finds that model again.
 */
#include "runner/CollectableCollector.h"

#include "data/DataContainer.h"
#include "data/PropBehave.h"
#include "level/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "runner/NavPlayerController.h"

namespace game {

CollectableCollector::CollectableCollector() {
    expose("CurrentPropFalseInHand", &CollectableCollector::CurrentPropFalseInHand);
}

void CollectableCollector::OnTriggerEnter(rp::Collider& other) {
    rp::SceneObject& item = other.object();
    if (item.compareTag("Coin")) {
        gameManager->PlaySound(collectSound);
        addToWallet(gameManager->gameData().coins, 1);
        gameManager->UpdateGamePlayUI(GameManager::COINS);
        item.setActive(false);
    } else if (item.compareTag("Diamond")) {
        gameManager->PlaySound(collectSound);
        addToWallet(gameManager->gameData().diamonds, 1);
        gameManager->UpdateGamePlayUI(GameManager::DIAMONDS);
        item.setActive(false);
    } else if (item.compareTag("Prop")) {
        CollectProp(item);
    }
}

void CollectableCollector::CollectProp(rp::SceneObject& pickUp) {
    gameManager->PlaySound(collectSound);
    pickUp.setActive(false);
    // At most one prop in her hand: a new one replaces the carried one unthrown.
    for (auto& model : propsInPlayerHand)
        if (model->activeInHierarchy()) model->setActive(false);
    // The enum value doubles as the index into propsInPlayerHand, so that list must follow the
    // enum's order: a prop with value 2 shows the third model.
    int p = static_cast<int>(rp::Ref<PropBehave>(pickUp.get<PropBehave>())->prop.propName);
    NavPlayerController& hand = *translateController;
    hand.currentProp_num = p;
    hand.propInHand = true;
    // Off and on again, so the throw button shows this prop's icon even when it was up.
    hand.throwBtn->setActive(false);
    hand.throwBtn->setActive(true);
    rp::Ref<rp::SceneObject>& model = rp::at(propsInPlayerHand, p);
    model->setActive(true);
    hand.currentProp = model;
}

void CollectableCollector::CurrentPropFalseInHand() {
    // Hides the model only; propInHand and currentProp keep their values.
    rp::at(propsInPlayerHand, translateController->currentProp_num)->setActive(false);
}

}  // namespace game
