#pragma once
// Authored easing curves: keyframes with tangents, evaluated as cubic Hermite segments.
#include <vector>

namespace tween {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Before the first key: its value; after the last: the last value.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return m_keys; }
    bool empty() const { return m_keys.empty(); }

    // 0 -> 1 over 0..1, flat at both ends.
    static AnimationCurve EaseInOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    static AnimationCurve Linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);

private:
    std::vector<Keyframe> m_keys;  // sorted by time
};

}  // namespace tween
