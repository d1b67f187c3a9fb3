/*
 * Keeps an image's fill fraction within 0 to 1, storing NaN as 0 because clamp would let it
 * through.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace rp {

void Image::setFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace rp
