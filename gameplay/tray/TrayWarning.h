#pragma once
// The warning before a loss: while the tray's last usable free slot is the only one left (and no
// triple waits to make room), that slot's background pulses towards a warning tint. Read from the
// tray's slots every frame, so it follows taps, undos, clears and an unlocked extra slot alike.
//
//   TrayWarning::SetOnWarn([] { sound.Play(Sound::Warning); });   // once per warning that begins
//
// Policy: sits on the tray's object (the tray template adds it). The pulse runs on unscaled time; the
// slot gets its authored colour back the frame the warning ends. The hook runs in LateUpdate of the
// frame the warning begins, once per beginning; a throwing hook is logged and the look goes on.
// Thread: main thread only.
#include <functional>

#include "core/base/_BaseBehaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Zorvo {

class Tray;

class TrayWarning : public _BaseBehaviour {
public:
    ENGINE_CLONEABLE(TrayWarning)
    static constexpr engine::Color WARN_TINT{1.0f, 0.42f, 0.32f, 1};
    static constexpr float PULSE_SECONDS = 0.8f;  // one full bright-to-bright cycle

    // The hook for the live runtime; empty clears it.
    static void SetOnWarn(std::function<void()> hook);

    // The slot warned about, -1 when none.
    int warnedSlot() const { return m_Slot; }

    void LateUpdate() override;
    void OnDisable() override;

    static constexpr auto CloneFields() { return std::tuple{}; }

private:
    void Restore();

    engine::Ref<Tray> m_Tray;
    int m_Slot = -1;
};

}  // namespace Zorvo
