#include "content/audio/SoundBank.h"

#include <future>

#include "content/audio/Music.h"
#include "content/audio/SoundEffects.h"

namespace content {

std::vector<rp::ClipRef> SoundBank::oneShots() const {
    return {jump, slide, side, coin, hit, throwProp, hurt, click, prize, success, fail, husbandHit1};
}

std::vector<rp::ClipRef> SoundBank::tunes() const {
    return {menuMusic, levelMusic, loadingMusic};
}

SoundBank buildSoundBank() {
    // Each clip is made on a thread of its own: the bank is then ready in the time of its
    // longest tune, which is what the start waits for.
    auto make = [](rp::ClipRef (*synthesize)()) { return std::async(std::launch::async, synthesize); };
    auto menu = make(menuTune), level = make(levelTune), loading = make(loadingTune);
    auto jump = make(jumpSound), slide = make(slideSound), side = make(sideSound), coin = make(coinSound);
    auto hit = make(hitSound), throwProp = make(throwSound), hurt = make(hurtSound);
    auto click = make(clickSound), prize = make(prizeSound), success = make(successSound),
         fail = make(failSound), husbandHit1 = make(husbandHit1Sound);
    SoundBank b;
    b.jump = jump.get();
    b.slide = slide.get();
    b.side = side.get();
    b.coin = coin.get();
    b.hit = hit.get();
    b.throwProp = throwProp.get();
    b.hurt = hurt.get();
    b.click = click.get();
    b.prize = prize.get();
    b.success = success.get();
    b.fail = fail.get();
    b.husbandHit1 = husbandHit1.get();
    b.menuMusic = menu.get();
    b.levelMusic = level.get();
    b.loadingMusic = loading.get();
    return b;
}

const SoundBank& soundBank() {
    static const SoundBank bank = buildSoundBank();
    return bank;
}

void prepareSoundBank() {
    // Held to the end of the run: a run that ends while the bank is still being made
    // waits for it at exit instead of tearing it down under the worker.
    static const std::future<void> building = std::async(std::launch::async, [] { soundBank(); });
}

}  // namespace content
