/*
 * Simulates an ad network inside the application: no ad is fetched, loads and shows simply run
 * against the world's real time. A load or show request records state at once, and its outcome is
 * queued as a closure. onAfterUpdate advances the timers, queues what has come due and then runs
 * the queue, so callbacks and ad events reach the game from that one place and not from inside the
 * call that caused them. Pending loads, the current show and queued closures hold shared pointers,
 * which keep an ad alive until its last event is out.
 */
#include "platform/sdk/AdsSdk.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/storage/JsonReader.h"
#include "platform/storage/SaveStore.h"

namespace rp {

namespace {

// Finished loads and shows are compared with real time that is summed frame by frame;
// the slack keeps a 1 s latency from slipping one frame at 60 Hz.
constexpr double slack = 1e-6;

// Trims the six decimals of std::to_string for the log: 0.500000 becomes 0.5, and 2.000000 becomes
// "2." and then 2.
std::string num(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

// ---- ad objects ------------------------------------------------------------------

AdObject::AdObject(AdsSdk& sdk, AdKind kind, std::string unitId)
    : sdk_(&sdk), kind_(kind), unitId_(std::move(unitId)) {}

// A repeated call while a load is pending or an ad is ready does nothing and raises no event.
void AdObject::LoadAd(const AdRequest&) {
    if (loading_ || loaded_) return;
    sdk_->startLoad(*this);
}

void AdObject::Show() {
    sdk_->startShow(*this);
}

// ---- the network ----------------------------------------------------------------

AdsSdk::AdsSdk(World& world) : world_(world), ownRandom_(std::random_device{}()) {}

// Returns true only when a file was read and accepted. On false, settings_ keeps the values it
// had.
bool AdsSdk::loadSettings(const std::filesystem::path& dataDir) {
    // Read as the save store reads any file of the data directory, so a bad one is
    // refused and kept aside the same way; ads.json is never written.
    SaveStore store(world_);
    store.setDirectory(dataDir);
    auto file = store.load(kSettingsKey);
    if (!file) return false;

    // Reading goes into a copy, so a file that fails halfway leaves no mix of old and new values
    // in settings_.
    AdSettings s = settings_;
    JsonReader r;
    // A missing key counts as success and keeps the current value; a key that is present must read
    // properly.
    auto optional = [&](const char* key, auto read) { return !r.has(*file, key) || read(key); };
    auto number = [&](const char* key, float& into) {
        return optional(key, [&](const char* k) { return r.number(*file, k, into); });
    };
    auto text = [&](const char* key, std::string& into) {
        return optional(key, [&](const char* k) {
            return r.text(*file, k, into) && (!into.empty() || r.fail(std::string(k) + " is empty"));
        });
    };
    // The chain stops at the first failure, so the reason passed to quarantine is about that
    // entry.
    bool ok =
        (file->is_object() || r.fail("the value is not a table")) && number("fillRate", s.fillRate) &&
        number("loadLatency", s.loadLatency) && number("adLength", s.adLength) &&
        text("interstitialUnitId", s.interstitialUnitId) && text("rewardedUnitId", s.rewardedUnitId) &&
        optional("deterministic", [&](const char* k) { return r.boolean(*file, k, s.deterministic); }) &&
        optional("interstitialEveryLevels",
                 [&](const char* k) { return r.int32(*file, k, s.interstitialEveryLevels); }) &&
        number("interstitialAfterMinutes", s.interstitialAfterMinutes);
    if (!ok) {
        store.quarantine(kSettingsKey, "holds no ad settings (" + r.why() + ")");
        return false;
    }

    // Out-of-range numbers are corrected and logged, not refused: a fillRate of 1.5 is stored as 1
    // and logged as "fillRate 1.5 clamped to 1".
    auto clamp = [&](const char* key, float& v, float lo, float hi) {
        float c = std::clamp(v, lo, hi);
        if (c != v)
            world_.log().write(std::string("ads settings: ") + key + " " + num(v) + " clamped to " + num(c));
        v = c;
    };
    clamp("fillRate", s.fillRate, 0.0f, 1.0f);
    clamp("loadLatency", s.loadLatency, 0.0f, 600.0f);
    clamp("adLength", s.adLength, 0.0f, 600.0f);
    clamp("interstitialAfterMinutes", s.interstitialAfterMinutes, 0.0f, 1440.0f);
    const int every = std::clamp(s.interstitialEveryLevels, 1, 100);
    if (every != s.interstitialEveryLevels)
        world_.log().write("ads settings: interstitialEveryLevels " +
                           std::to_string(s.interstitialEveryLevels) + " clamped to " +
                           std::to_string(every));
    s.interstitialEveryLevels = every;
    settings_ = s;
    return true;
}

// The callback runs from the queue in onAfterUpdate, never before this call returns. An empty
// callback is allowed, and initialized_ is still set.
void AdsSdk::Initialize(std::function<void(InitStatus)> onComplete) {
    post([this, done = std::move(onComplete)] {
        initialized_ = true;
        if (!done) return;
        try {
            done(InitStatus{});
        } catch (const std::exception& e) {
            world_.log().write(std::string(Log::errorPrefix) + "AdsSdk.Initialize: " + e.what());
        }
    });
}

std::shared_ptr<InterstitialAd> AdsSdk::CreateInterstitial(const std::string& unitId) {
    return std::make_shared<InterstitialAd>(*this, unitId);
}

std::shared_ptr<RewardedAd> AdsSdk::CreateRewarded(const std::string& unitId) {
    return std::make_shared<RewardedAd>(*this, unitId);
}

void AdsSdk::post(std::function<void()> delivery) {
    queue_.push_back(std::move(delivery));
}

template <class... A, class... V>
void AdsSdk::raise(const char* event, const AdEvent<A...>& ev, const V&... args) {
    // A handler may subscribe more handlers to the same event: walk a copy.
    auto handlers = ev.handlers();
    // Each handler has its own try block, so one that throws a std::exception is logged and the
    // rest still hear the event.
    for (auto& h : handlers) {
        try {
            h(args...);
        } catch (const std::exception& e) {
            world_.log().write(std::string(Log::errorPrefix) + "AdsSdk." + event + ": " + e.what());
        }
    }
}

bool AdsSdk::knownUnit(const AdObject& ad) const {
    return ad.kind_ == AdKind::Interstitial ? ad.unitId_ == settings_.interstitialUnitId
                                            : ad.unitId_ == settings_.rewardedUnitId;
}

void AdsSdk::startLoad(AdObject& ad) {
    // The pending load must share ownership of the ad, which works only if a shared_ptr already
    // holds it, as with those from the Create methods.
    auto self = ad.weak_from_this().lock();
    if (!self) {
        world_.log().write(std::string(Log::errorPrefix) + "AdsSdk: ad for " + ad.unitId_ +
                           " is not held by a shared_ptr; not loaded");
        return;
    }
    ad.loading_ = true;
    // The latency is fixed here, while the unit id and fill rate are judged when the load comes
    // due, so settings changed in between affect those two.
    loads_.push_back({self, world_.time().realTime + settings_.loadLatency});
}

bool AdsSdk::fills() {
    // Certain outcomes draw nothing, so a full fill rate leaves the game's draws alone.
    if (settings_.fillRate >= 1.0f) return true;
    if (settings_.fillRate <= 0.0f) return false;
    float roll = settings_.deterministic ? world_.random().range(0.0f, 1.0f)
                                         : std::uniform_real_distribution<float>(0.0f, 1.0f)(ownRandom_);
    // With a fillRate of 0.25, a roll of 0.1 fills and a roll of 0.25 does not.
    return roll < settings_.fillRate;
}

// Decides the outcome but leaves the ad's flags to the queued closure. The unit id is checked
// first, so an unknown one costs no random draw.
void AdsSdk::finishLoad(const std::shared_ptr<AdObject>& ad) {
    std::string error;
    if (!knownUnit(*ad))
        error = "invalid ad unit id: " + ad->unitId_;
    else if (!fills())
        error = "no fill";
    post([this, ad, error] {
        // The flags change before the event is raised, so a handler can call Show on success, or
        // LoadAd again after a failure, straight away.
        ad->loading_ = false;
        if (error.empty()) {
            ad->loaded_ = true;
            raise("OnAdLoaded", ad->OnAdLoaded);
        } else {
            raise("OnAdFailedToLoad", ad->OnAdFailedToLoad, error);
        }
    });
}

void AdsSdk::startShow(AdObject& ad) {
    auto self = ad.weak_from_this().lock();
    if (!self) {
        world_.log().write(std::string(Log::errorPrefix) + "AdsSdk: ad for " + ad.unitId_ +
                           " is not held by a shared_ptr; not shown");
        return;
    }
    std::string error;
    if (!ad.loaded_)
        error = "ad not loaded";
    else if (showing_)
        error = "another ad is showing";
    // A refused show leaves loaded_ untouched: an ad turned away because another is showing can
    // still be shown later.
    if (!error.empty()) {
        post([this, self, error] { raise("OnAdFailedToShow", self->OnAdFailedToShow, error); });
        return;
    }
    ad.loaded_ = false;  // a shown ad is used up
    double now = world_.time().realTime;
    // The show occupies the screen from here, before OnAdOpening is delivered, so a second ad
    // shown in the same frame is refused.
    showing_ = Showing{self, now + settings_.adLength, false,
                       ShowingAd{ad.unitId_, ad.kind_, settings_.adLength, settings_.adLength <= 0.0f}};
    post([this, self] { raise("OnAdOpening", self->OnAdOpening); });
}

// Returns false when nothing is showing or the ad is not yet closable, and changes nothing then.
bool AdsSdk::CloseShowing() {
    if (!showing_ || !showing_->view.closable) return false;
    closeNow();
    return true;
}

void AdsSdk::closeNow() {
    // Needs a current show. The pointer is copied out before the reset destroys it, and the slot
    // is free by the time OnAdClosed runs, so its handler may show another ad.
    auto ad = showing_->ad;
    showing_.reset();
    post([this, ad] { raise("OnAdClosed", ad->OnAdClosed); });
}

void AdsSdk::onAfterUpdate(World& world) {
    const double now = world.time().realTime;

    // Loads that are due, earliest first, requests of the same moment in order.
    std::stable_sort(loads_.begin(), loads_.end(),
                     [](const PendingLoad& a, const PendingLoad& b) { return a.due < b.due; });
    auto firstPending =
        std::find_if(loads_.begin(), loads_.end(), [&](const PendingLoad& l) { return l.due > now + slack; });
    std::vector<PendingLoad> due(loads_.begin(), firstPending);
    // Due loads leave the list before they are finished, so each is finished once.
    loads_.erase(loads_.begin(), firstPending);
    for (auto& l : due) finishLoad(l.ad);

    if (showing_) {
        showing_->view.secondsLeft = static_cast<float>(std::max(0.0, showing_->endsAt - now));
        if (now + slack >= showing_->endsAt) {
            showing_->view.secondsLeft = 0.0f;
            showing_->view.closable = true;
            // A finished ad may stay up for many frames until it is closed; the flag grants the
            // reward only once. The kind is tested first because the static cast checks nothing at
            // run time.
            if (!showing_->rewarded && showing_->ad->kind_ == AdKind::Rewarded) {
                showing_->rewarded = true;
                auto ad = std::static_pointer_cast<RewardedAd>(showing_->ad);
                post([this, ad] { raise("OnUserEarnedReward", ad->OnUserEarnedReward, AdReward{}); });
            }
            // Closing comes after the reward is queued, so OnUserEarnedReward arrives before
            // OnAdClosed.
            if (closeByItself) closeNow();
        }
    }

    // Only what was queued before this pass; what the handlers raise waits a frame.
    size_t n = queue_.size();
    // Outcomes queued earlier in this pass are within n and go out now. The entry is moved out and
    // popped before it runs, because a delivery may add to the queue, or empty it, which the
    // second condition covers.
    for (size_t i = 0; i < n && !queue_.empty(); ++i) {
        auto delivery = std::move(queue_.front());
        queue_.pop_front();
        delivery();
    }
}

void AdsSdk::onQuit(World&) {
    // Nothing is delivered after quit: the handlers' owners are going away.
    queue_.clear();
    loads_.clear();
    showing_.reset();
}

}  // namespace rp
