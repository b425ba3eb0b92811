#pragma once
// The notice toast: fades in while it rises and grows a little, then vanishes 1.2 s after it
// appeared. A toast already on screen is not restarted; its text still changes. What a renderer
// draws is its text, its transform and its canvas group's alpha.
#include <string>
#include <string_view>

#include "platform/tween/Tween.h"
#include "ui/toast/BaseToast.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Zorvo {

class ToastNotify : public BaseToast {
public:
    ENGINE_CLONEABLE(ToastNotify)
    static constexpr std::string_view ADS_NOT_READY = "The ads is not ready";
    static constexpr float FADE_TIME = 0.5f;
    static constexpr float RISE_TIME = 0.5f;
    static constexpr float RISE_TO_Y = 1.0f;  // world units
    static constexpr float GROW_TIME = 1.2f;
    static constexpr float GROW_TO = 1.1f;

    ToastNotify() = default;
    ~ToastNotify() override = default;

    engine::ui::RectTransform* RectTrans();
    engine::ui::CanvasGroup* CanvasGr();
    // The first text on it or beneath it, inactive ones included.
    engine::ui::Text* TxtContent();

    ToastNotify& SetContent(std::string_view content);
    void ShowAdsNotReady();

    void Show() override;
    void Hide() override;

private:
    tween::Sequence m_Sequence;
};

}  // namespace Zorvo
