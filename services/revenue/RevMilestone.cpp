#include "services/revenue/RevMilestone.h"

#include <cmath>

#include "core/data/storage/NumberText.h"
#include "platform/engine/Log.h"

namespace Zorvo {

namespace {

constexpr double NOISE_STEPS = 1e-4;
constexpr double NOISE_RELATIVE = 1e-6;

// `quotient` (a total in steps) is short of `whole` by float noise only.
bool WithinNoiseBelow(double quotient, double whole) {
    return quotient >= whole || whole - quotient <= NOISE_STEPS + whole * NOISE_RELATIVE;
}

// The whole steps in `amount`, a multiple reached within float noise included.
double WholeSteps(double amount, double step) {
    const double quotient = amount / step;
    const double whole = std::floor(quotient);
    return WithinNoiseBelow(quotient, whole + 1) ? whole + 1 : whole;
}

bool IsUsableStep(float step) { return std::isfinite(step) && step > 0; }

// The first multiple of the step above `amount`.
float NextMultiple(float amount, float step) {
    const double s = step;
    return static_cast<float>(s * (WholeSteps(amount, s) + 1));
}

}  // namespace

void RevMilestone::InitRev(float savedRev) {
    if (IsUsableStep(step)) value = NextMultiple(savedRev, step);
    engine::Log::Warning("Init Rev:" + eventName);
    engine::Log::Warning("Init Last Rev:" + NumberText::Float(savedRev));
    engine::Log::Warning("Init new milestone:" + NumberText::Float(value));
}

bool RevMilestone::IsEnoughRev(float revCheck) {
    if (!IsUsableStep(step) || !std::isfinite(revCheck)) return false;
    const double s = step;
    if (!WithinNoiseBelow(revCheck / s, value / s)) return false;
    value = NextMultiple(revCheck, step);
    engine::Log::Info(eventName + " new milestone: " + NumberText::Float(value));
    return true;
}

float RevMilestone::RaiseRev(float rev, float lastRev) const {
    const float valueToSum = rev - lastRev;
    engine::Log::Info(eventName + " lastRev: " + NumberText::Float(lastRev));
    engine::Log::Info(eventName + " valueToSum: " + NumberText::Float(valueToSum));
    return valueToSum;
}

}  // namespace Zorvo
