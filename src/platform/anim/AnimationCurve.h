#pragma once
#include <vector>

namespace rp {

// Keys of time and value, evaluated linearly or smoothly (cubic Hermite through each
// key's tangents). Outside the first and last key the curve holds their values.
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;   // slope arriving at the key
        float outTangent = 0;  // slope leaving it
    };
    enum class Mode { Linear, Smooth };

    AnimationCurve() = default;
    explicit AnimationCurve(const std::vector<Key>& keys, Mode mode = Mode::Smooth);

    // Straight from (t0, v0) to (t1, v1); smooth mode gives it the straight slope.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends, S-shaped between.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    Mode mode = Mode::Smooth;

    // Keeps the keys in time order; a key at an existing time replaces it.
    void addKey(const Key& key);
    void addKey(float time, float value) { addKey(Key{time, value, 0, 0}); }
    const std::vector<Key>& keys() const { return keys_; }
    // Catmull-Rom slopes for every key (ends take the one-sided slope).
    void smoothTangents();

    // 0 for a curve with no keys.
    float evaluate(float t) const;
    float Evaluate(float t) const { return evaluate(t); }

private:
    std::vector<Key> keys_;
};

}  // namespace rp
