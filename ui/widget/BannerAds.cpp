/*
 * Sizes the two parts of a banner area: the backdrop rectangle and the layout slot. Both setters
 * change the height only and log a refused value, but the backdrop takes a finite height from zero
 * up as it is, while the slot forces its size into a fixed range.
 */
#include "ui/widget/BannerAds.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/widget/BannerAdsUI.h"

namespace Zorvo {

using engine::ui::RectTransform;

// Looked up on first use and then kept; a failed lookup is tried again on the next call.
RectTransform* BannerAds::RectTrans() {
    if (!m_RectTrans && gameObject()) m_RectTrans = RectTransform::Of(*gameObject());
    return m_RectTrans.get();
}

void BannerAds::SetBannerHeight(float height) {
    if (!std::isfinite(height) || height < 0) {
        engine::Log::Warning("BannerAds: banner height " + std::to_string(height) + " refused");
        return;
    }
    RectTransform* rect = RectTrans();
    if (!rect) {
        engine::Log::Warning("BannerAds on '" + name() + "' has no RectTransform to size");
        return;
    }
    rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, height);
}

void BannerAdsUI::SetSize(float size) {
    // Only NaN is refused here; an infinite size goes on to the clamp, so positive infinity
    // becomes 400.
    if (std::isnan(size)) {
        engine::Log::Warning("BannerAdsUI: banner size that is not a number refused");
        return;
    }
    size = engine::Mathf::Clamp(size, MIN_SIZE, MAX_SIZE);
    if (!gameObject()) return;
    if (RectTransform* rect = RectTransform::Of(*gameObject()))
        rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, size);
    if (auto* layout = gameObject()->GetComponent<engine::ui::LayoutElement>()) layout->minHeight = size;
}

}  // namespace Zorvo
