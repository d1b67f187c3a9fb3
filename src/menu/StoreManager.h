#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace game {

class AdsManagerScriptable;
class DataContainer;

// The store: each row sells one prop for coins or gives it for a free try after a
// rewarded video. Everything it changes lives in the record; the result panels show
// the row's picture and text.
class StoreManager : public rp::Behaviour {
public:
    // Numbered like the props of the record's prop table.
    enum Purchases { Broom = 0, Viper = 1, Spoon = 2, Frypan = 3, Roller = 4, Bottle = 5, Shoe = 6 };
    static constexpr int kRows = 7;

    rp::Ref<DataContainer> dataContainer;
    rp::Ref<AdsManagerScriptable> adsManager;
    rp::Ref<rp::TextLabel> availableCoins;
    rp::Ref<rp::SceneObject> successPanel;
    rp::Ref<rp::SceneObject> failPanel;
    rp::Ref<rp::SceneObject> videoSuccessPanel;
    rp::ClipRef successSnd;
    rp::ClipRef failSnd;
    rp::Ref<rp::Image> itemIcon;
    rp::Ref<rp::Image> videoItemIcon;
    std::vector<std::string> itemsSprites;
    rp::Ref<rp::TextLabel> congTxt;
    rp::Ref<rp::TextLabel> videoTxt;
    std::vector<std::string> congtexts;
    std::vector<std::string> videoTxts;

    StoreManager();

    void OnActivate() override;

    // Saves after every attempt, bought or refused. A prop already owned for good is
    // not sold again: the attempt costs nothing.
    void PurchaseByCoins(int row);
    // The free try is granted whether or not a video could be shown.
    void FreeTry(int row);
    void SuccessPurchasePanel(Purchases row);
    void VideoSuccessPanel(Purchases row);
    void InsufficientCoinsPanel();

    static bool IsRow(int row) { return row >= 0 && row < kRows; }

private:
    void ShowCoins();
    void PlaySound(const rp::ClipRef& clip);
};

}  // namespace game
