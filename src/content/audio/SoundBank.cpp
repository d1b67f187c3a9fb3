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
    SoundBank b;
    b.jump = jumpSound();
    b.slide = slideSound();
    b.side = sideSound();
    b.coin = coinSound();
    b.hit = hitSound();
    b.throwProp = throwSound();
    b.hurt = hurtSound();
    b.click = clickSound();
    b.prize = prizeSound();
    b.success = successSound();
    b.fail = failSound();
    b.husbandHit1 = husbandHit1Sound();
    b.menuMusic = menuTune();
    b.levelMusic = levelTune();
    b.loadingMusic = loadingTune();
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
