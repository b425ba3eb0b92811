#pragma once
// Interpolation, clamping, weighted index picks and rounding. The index picks draw from the engine's
// global random source.
#include <span>
#include <vector>

#include "platform/engine/Math.h"

namespace Zorvo {

class MathHelper {
public:
    static float Lerp(float from, float to, float rel) { return (1 - rel) * from + rel * to; }
    static float InvLerp(float from, float to, float value) { return (value - from) / (to - from); }
    static float Remap(float origFrom, float origTo, float targetFrom, float targetTo, float value) {
        return Lerp(targetFrom, targetTo, InvLerp(origFrom, origTo, value));
    }
    static int ClampInt(int value, int min, int max);

    static engine::Vec3 DivideVector(engine::Vec3 a, engine::Vec3 b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
    static engine::Vec3 MultiplyVector(engine::Vec3 a, engine::Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

    static void SetRandomSeed(int seed);

    // An index drawn with probability proportional to its positive entries (entries <= 0 are never
    // picked); a uniform index below itemLength when the list is empty or no entry qualifies.
    static int GetRandomIndexByRatioList(std::span<const int> ratio, int itemLength);
    static int GetRandomIndexByRatioList(std::span<const float> ratio, int itemLength);

    // A uniform index below itemCount that listUsed does not hold. When every index is used there is
    // nothing to pick: the error is logged and -1 returned.
    static int GetRandomIndexByList(const std::vector<int>& listUsed, int itemCount);

    // Positive halves round up (2.5 -> 3), everything else to the nearest with halves to even
    // (-2.5 -> -2, -3.5 -> -4).
    static int RoundCeilToInt(float f);
    // As RoundCeilToInt, but 1 where that gives 0.
    static int RoundCeilToIntGreaterZero(float f);

private:
    static std::vector<int> s_listTemp;
};

}  // namespace Zorvo
