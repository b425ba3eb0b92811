/*
 * Polls the tray after the frame's updates and tints the one slot it names, holding only that
 * slot's index between frames. A change of index first gives the old slot its colour back, then
 * moves the warning on or ends it.
 */
#include "gameplay/tray/TrayWarning.h"

#include <cmath>
#include <exception>
#include <numbers>
#include <string>

#include "gameplay/tray/Tray.h"
#include "gameplay/tray/TraySlot.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ServiceSet.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"

namespace Zorvo {

namespace {

struct WarnHook {
    std::function<void()> call;
};

}  // namespace

void TrayWarning::SetOnWarn(std::function<void()> hook) { engine::Held<WarnHook>().call = std::move(hook); }

void TrayWarning::LateUpdate() {
    if (!m_Tray) m_Tray = gameObject() ? gameObject()->GetComponent<Tray>() : nullptr;
    const Tray* tray = m_Tray.get();
    const int slot = tray ? tray->LastFreeSlot() : -1;
    if (slot != m_Slot) {
        // Must come before m_Slot is overwritten, since Restore finds the tinted slot through it.
        Restore();
        // Going from -1 to 5 is a beginning and calls the hook; going from 5 to 6 only moves the
        // tint.
        const bool begins = m_Slot < 0;
        m_Slot = slot;
        if (begins && slot >= 0) {
            if (const auto& hook = engine::Held<WarnHook>().call) {
                try {
                    hook();
                } catch (const std::exception& e) {
                    engine::Log::Error(std::string("TrayWarning: the warning hook failed: ") + e.what());
                }
            }
        }
    }
    if (m_Slot < 0) return;
    TraySlot* s = tray->slot(m_Slot);
    engine::SpriteRenderer* sr = s ? s->spriteRenderer() : nullptr;
    if (!sr) return;
    // Starts at full tint, so the first frame of the warning already shows it.
    const double phase = engine::Time::Get().unscaledTime / PULSE_SECONDS;
    const float pulse = 0.5f + 0.5f * static_cast<float>(std::cos(2 * std::numbers::pi * phase));
    // The blend runs from 0.35 to 1, so the slot stays visibly tinted even at the weakest point of
    // the pulse.
    sr->color = engine::LerpUnclamped(s->color(), WARN_TINT, 0.35f + 0.65f * pulse);
}

void TrayWarning::OnDisable() {
    Restore();
    // Forgetting the slot makes a warning found after re-enabling count as a new beginning.
    m_Slot = -1;
}

void TrayWarning::Restore() {
    const Tray* tray = m_Tray.get();
    TraySlot* s = tray && m_Slot >= 0 ? tray->slot(m_Slot) : nullptr;
    if (engine::SpriteRenderer* sr = s ? s->spriteRenderer() : nullptr) sr->color = s->color();
}

}  // namespace Zorvo
