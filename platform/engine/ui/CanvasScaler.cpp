/*
 * Turns the scaler's settings and a screen size into one scale factor. Settings that cannot give a
 * positive finite scale go through Rejected, which answers 1 and warns once until a later call
 * succeeds.
 */
#include "platform/engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace engine::ui {

namespace {
// The finite test is needed because infinity would pass the comparison with zero.
bool Usable(float v) { return std::isfinite(v) && v > 0; }
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
}  // namespace

float CanvasScaler::Rejected(const std::string& why) const {
    // Asked every frame: say it once, not sixty times a second.
    if (!m_warned) {
        m_warned = true;
        Log::Warning("CanvasScaler on '" + name() + "': " + why + "; using scale 1");
    }
    return 1;
}

float CanvasScaler::ComputeScaleFactor(Vec2 screen) const {
    float scale = 1;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        if (!Usable(scaleFactor)) return Rejected("scale factor " + Num(scaleFactor) + " is not positive");
        scale = scaleFactor;
    } else {
        if (!Usable(referenceResolution.x) || !Usable(referenceResolution.y))
            return Rejected("reference resolution " + Num(referenceResolution.x) + "x" + Num(referenceResolution.y) +
                            " is not positive");
        // Returns without a warning, and before m_warned is reset, so a missing screen leaves the
        // warning state as it was.
        if (!Usable(screen.x) || !Usable(screen.y)) return 1;  // no screen yet: nothing to fit
        float wr = screen.x / referenceResolution.x;
        float hr = screen.y / referenceResolution.y;
        switch (screenMatchMode) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                float t = Mathf::Clamp01(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0);
                // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at t
                // = 0.5 give 2^0 = 1, where a plain average would give 1.25.
                scale = std::exp2(Mathf::LerpUnclamped(std::log2(wr), std::log2(hr), t));
                break;
            }
            case ScreenMatchMode::Expand: scale = std::min(wr, hr); break;
            case ScreenMatchMode::Shrink: scale = std::max(wr, hr); break;
        }
    }
    // Usable settings re-arm the warning, so a later bad value is reported again.
    m_warned = false;
    return scale;
}

}  // namespace engine::ui
