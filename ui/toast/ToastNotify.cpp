/*
 * Shows a notice that fades in, rises and grows, then hides itself. Show starts the tweens
 * together at time 0 of one sequence, whose completion calls Hide; the longest tween therefore
 * decides how long the toast stays. Hide can also be called from outside and then cuts the
 * animation short.
 */
#include "ui/toast/ToastNotify.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/Tweens.h"

namespace Zorvo {

using engine::ui::CanvasGroup;
using engine::ui::RectTransform;
using engine::ui::Text;

RectTransform* ToastNotify::RectTrans() { return SingleGet<RectTransform>(); }
CanvasGroup* ToastNotify::CanvasGr() { return SingleGet<CanvasGroup>(); }
Text* ToastNotify::TxtContent() { return SingleGetChild<Text>(true); }

// A missing Text is only logged, so a chained Show still runs, without the new content.
ToastNotify& ToastNotify::SetContent(std::string_view content) {
    if (Text* text = TxtContent())
        text->text = std::string(content);
    else
        engine::Log::Error("ToastNotify '" + name() + "' has no Text for \"" + std::string(content) + "\"");
    return *this;
}

void ToastNotify::ShowAdsNotReady() { SetContent(ADS_NOT_READY).Show(); }

void ToastNotify::Show() {
    // A call during a running toast does not restart it: content set just before is displayed, but
    // only for the time left.
    if (IsShowing()) return;
    BaseToast::Show();
    engine::Transform& tr = *transform();
    // The previous run left the toast raised, so it goes back to its parent's origin before rising
    // again.
    tr.SetLocalPosition(engine::Vec3::zero());

    tween::Tweens& tw = tween::Tweens::Current();
    tween::Sequence sequence = tw.NewSequence();
    if (CanvasGroup* group = CanvasGr()) {
        // A finished run leaves alpha at 1; without this reset the next one would have no fade to
        // show.
        group->SetAlpha(0);
        engine::Ref<CanvasGroup> ref(group);
        sequence.Insert(0, tw.To([ref] { return ref ? ref->alpha() : 1.0f; },
                                 [ref](float a) {
                                     if (ref) ref->SetAlpha(a);
                                 },
                                 1.0f, FADE_TIME)
                               .SetEase(tween::Ease::InOutQuad));
    } else {
        engine::Log::Error("ToastNotify '" + name() + "' has no CanvasGroup; shown without fading in");
    }
    engine::Transform* trp = &tr;
    // Drives only the world y; x and z are read anew at each step and written back unchanged.
    sequence.Insert(0, tw.To([trp] { return trp->position().y; },
                             [trp](float y) {
                                 engine::Vec3 p = trp->position();
                                 trp->SetPosition({p.x, y, p.z});
                             },
                             RISE_TO_Y, RISE_TIME)
                           .SetEase(tween::Ease::InOutQuad)
                           .SetTarget(gameObject()));
    // The scale is not reset first: a toast shown again starts from where the last one ended.
    sequence.Insert(0, tw.Scale(tr, GROW_TO, GROW_TIME).SetEase(tween::Ease::OutQuad));
    engine::Ref<ToastNotify> self(this);
    sequence.SetTarget(gameObject()).OnComplete([self] {
        if (self) self->Hide();
    });
    m_Sequence = sequence;
}

// May run before any Show, since ToastGroup hides its toasts when it registers.
void ToastNotify::Hide() {
    // An earlier toast's animation must not end a later one.
    m_Sequence.Kill();
    m_Sequence = {};
    BaseToast::Hide();
}

}  // namespace Zorvo
