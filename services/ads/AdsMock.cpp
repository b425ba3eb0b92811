/*
 * Answers loads from one fixed flag and shows with an earned result, both through SafeInvoke.
 */
#include "services/ads/AdsMock.h"

#include "platform/engine/Application.h"
#include "services/ads/AdsStateData.h"

namespace Zorvo {

void AdsMock::Load(AdsEnum, ResultCallback loadCallback) {
    AdsStateData::SafeInvoke(std::move(loadCallback), m_IsTestLoaded ? AdsEventArgs::DONE : AdsEventArgs::FAIL);
}

void AdsMock::Show(AdsEnum, ResultCallback showCallback) {
    AdsStateData::SafeInvoke(std::move(showCallback), AdsEventArgs::DONE_NO_SKIP);
}

// Fifty units at 160 dpi: at 320 dpi this gives 100.
float AdsMock::GetBannerHeight() const { return engine::Application::Get().dpi / 160.0f * 50.0f; }

}  // namespace Zorvo
