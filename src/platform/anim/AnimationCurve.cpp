/*
 * Keeps keys sorted by time and interpolates between the two that surround the time asked for.
 * Keys enter through addKey, whose order and one-key-per-time rule let evaluate use a binary
 * search and divide by the gap between keys. Tangents count only in smooth mode.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

namespace rp {

AnimationCurve::AnimationCurve(const std::vector<Key>& keys, Mode m) : mode(m) {
    for (const Key& k : keys) addKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope is 0 then; addKey keeps only the second key.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}}, Mode::Linear);
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}, Mode::Smooth);
}

void AnimationCurve::addKey(const Key& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Key& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time)
        *it = key;
    else
        keys_.insert(it, key);
}

void AnimationCurve::smoothTangents() {
    const size_t n = keys_.size();
    if (n < 2) return;
    auto slope = [&](size_t a, size_t b) {
        float dt = keys_[b].time - keys_[a].time;
        return dt != 0 ? (keys_[b].value - keys_[a].value) / dt : 0.0f;
    };
    for (size_t i = 0; i < n; ++i) {
        // Inner keys take the slope between their neighbours: (0, 0), (1, 5), (2, 4) give the
        // middle one (4 - 0) / (2 - 0) = 2.
        float m = i == 0 ? slope(0, 1) : i == n - 1 ? slope(n - 2, n - 1) : slope(i - 1, i + 1);
        keys_[i].inTangent = keys_[i].outTangent = m;
    }
}

float AnimationCurve::evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // With t strictly between the first and last times, hi has a key before it and span is above
    // 0.
    auto hi =
        std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Key& k) { return x < k.time; });
    const Key& b = *hi;
    const Key& a = *(hi - 1);
    float span = b.time - a.time;
    float s = (t - a.time) / span;
    if (mode == Mode::Linear) return a.value + (b.value - a.value) * s;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes over time, so span scales them to s. EaseInOut(0, 0, 1, 10) at 0.25 has
    // h01 = 0.15625 and gives 1.5625.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace rp
