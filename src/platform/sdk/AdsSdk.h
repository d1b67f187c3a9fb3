#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/System.h"

namespace rp {

class World;
class AdsSdk;

// The simulated ad network's tunables. Read from "ads.json" in the data directory;
// every key is optional and falls back to the value below.
struct AdSettings {
    float fillRate = 1.0f;     // chance in [0, 1] that a finished load has an ad
    float loadLatency = 1.0f;  // real seconds from LoadAd to its result
    float adLength = 5.0f;     // real seconds an ad runs before it can be closed
    // true: fill decisions are drawn from the world's random source, so a seeded run
    // repeats itself; false: from the network's own unseeded generator.
    bool deterministic = true;
    std::string interstitialUnitId = "sim-interstitial-unit";
    std::string rewardedUnitId = "sim-rewarded-unit";
    // The game's pacing of interstitials: at most one every this many finished levels
    // (1 to 100), and none in a session's first this many minutes (0 to 1440).
    int interstitialEveryLevels = 3;
    float interstitialAfterMinutes = 3.0f;
};

struct InitStatus {
    bool ready = true;
    std::string adapter = "simulated";
};

// An ad request. The game asks with no options; the builder is kept so call sites
// read like every ad SDK's.
class AdRequest {
public:
    class Builder {
    public:
        AdRequest Build() const { return AdRequest(); }
    };
};

struct AdReward {
    std::string type = "reward";
    double amount = 1.0;
};

// A list of handlers, subscribed with +=. Handlers run on the frame loop's thread,
// from the SDK's frame hook, never inside the call that caused the event.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    AdEvent& operator+=(Handler h) {
        handlers_.push_back(std::move(h));
        return *this;
    }
    void clear() { handlers_.clear(); }
    size_t count() const { return handlers_.size(); }
    const std::vector<Handler>& handlers() const { return handlers_; }

private:
    std::vector<Handler> handlers_;
};

enum class AdKind { Interstitial, Rewarded };

// One ad object for one ad unit: load it, read its loaded flag, show it once. Always
// held by a std::shared_ptr (the SDK keeps the object alive while a load or a show is
// under way, so an event of an object the game has since replaced still arrives).
class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    AdObject(AdsSdk& sdk, AdKind kind, std::string unitId);
    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<const std::string&> OnAdFailedToShow;
    AdEvent<> OnAdClosed;

    // Starts a load; its result arrives after the load latency. Ignored while a load
    // is under way or an ad is loaded and not yet shown.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_; }
    bool IsLoading() const { return loading_; }
    // Shows the loaded ad (and so consumes it); an ad that is not loaded, or a show
    // while another ad is on screen, raises OnAdFailedToShow instead.
    void Show();

    AdKind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }

private:
    friend class AdsSdk;
    AdsSdk* sdk_;
    AdKind kind_;
    std::string unitId_;
    bool loading_ = false;
    bool loaded_ = false;
};

class InterstitialAd : public AdObject {
public:
    InterstitialAd(AdsSdk& sdk, std::string unitId)
        : AdObject(sdk, AdKind::Interstitial, std::move(unitId)) {}
};

class RewardedAd : public AdObject {
public:
    RewardedAd(AdsSdk& sdk, std::string unitId) : AdObject(sdk, AdKind::Rewarded, std::move(unitId)) {}
    // Raised when the ad has run its full length, before it closes.
    AdEvent<const AdReward&> OnUserEarnedReward;
};

// What the front end draws while an ad is on screen: a full-screen overlay with a
// countdown and, once the countdown has run out, a close button.
struct ShowingAd {
    std::string unitId;
    AdKind kind = AdKind::Interstitial;
    float secondsLeft = 0.0f;
    bool closable = false;
};

// The advertising SDK: a simulated ad network. Nothing goes over a network; loads
// succeed with the fill rate after the load latency, and shown ads run for the ad
// length. All timing is in real seconds (world real time), so it runs on while the
// game's time scale is 0.
//
// Every event is queued and delivered in onAfterUpdate, i.e. after the frame's
// each-frame steps and before its delayed calls and sequences. Events delivered in one
// pass are the ones queued before the pass began, in the order they were queued;
// events raised by their handlers wait for the next frame.
//
// Ad unit identifiers are the two of the settings: an ad made for any other unit
// fails to load with "invalid ad unit id: <id>".
class AdsSdk : public System {
public:
    SystemOrder order() const override { return SystemOrder::Ads; }
    explicit AdsSdk(World& world);

    // Reads "ads.json" in the given data directory; true when it set the settings. A
    // missing file keeps the current settings silently; a bad file (refused by the
    // save store's reading, or a value of the wrong kind or past a float's range)
    // writes one error line, is kept aside and keeps them; numbers in range but past
    // their limits are clamped with one line each.
    bool loadSettings(const std::filesystem::path& dataDir);
    static constexpr const char* kSettingsKey = "ads";
    const AdSettings& settings() const { return settings_; }
    void setSettings(const AdSettings& s) { settings_ = s; }

    // May be called again (each scene that initialises ads); every call gets its own
    // completion on the next frame hook.
    void Initialize(std::function<void(InitStatus)> onComplete);
    bool initialized() const { return initialized_; }

    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId);
    std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId);

    // The ad on screen, or null.
    const ShowingAd* showing() const { return showing_ ? &showing_->view : nullptr; }
    // The overlay's close button: closes the ad on screen once it is closable.
    bool CloseShowing();
    // Headless runs have no one to press the close button: the ad then closes by
    // itself when its countdown runs out. The window's front end turns this off.
    bool closeByItself = true;

    size_t queuedEvents() const { return queue_.size(); }

    void onAfterUpdate(World& world) override;
    void onQuit(World& world) override;

private:
    friend class AdObject;
    struct PendingLoad {
        std::shared_ptr<AdObject> ad;
        double due;
    };
    struct Showing {
        std::shared_ptr<AdObject> ad;
        double endsAt;
        bool rewarded = false;  // the earned-reward event has been queued
        ShowingAd view;
    };

    void startLoad(AdObject& ad);
    void startShow(AdObject& ad);
    void finishLoad(const std::shared_ptr<AdObject>& ad);
    bool fills();
    bool knownUnit(const AdObject& ad) const;
    void closeNow();
    void post(std::function<void()> delivery);
    template <class... A, class... V>
    void raise(const char* event, const AdEvent<A...>& ev, const V&... args);

    World& world_;
    AdSettings settings_;
    std::mt19937 ownRandom_;
    std::deque<std::function<void()>> queue_;
    std::vector<PendingLoad> loads_;
    std::optional<Showing> showing_;
    bool initialized_ = false;
};

}  // namespace rp
