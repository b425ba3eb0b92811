#include "ui/sound/SoundCues.h"

#include "core/base/Pool.h"
#include "gameplay/config/GameConfig.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/tray/Tray.h"
#include "gameplay/tray/TraySlot.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventSystem.h"
#include "ui/settings/GameSettings.h"

namespace Zorvo {

void SoundCues::Start() { m_EventSystem = engine::Runtime::Current().FindObjectOfType<engine::ui::EventSystem>(); }

void SoundCues::FollowButtonPress() {
    // Screens rebind their click handlers as they show, so the press is read where the UI keeps it;
    // a button answers as it goes down, and a greyed one stays silent.
    engine::ui::EventSystem* events = m_EventSystem.get();
    engine::ui::Button* pressed = events ? events->pressedButton() : nullptr;
    if (pressed && pressed != m_PressedButton.get() && pressed->IsInteractable()) Emit(SoundCue::Button);
    m_PressedButton = pressed;
}

void SoundCues::Emit(SoundCue cue) {
    if (m_Player && GameSettings::SoundOn()) m_Player->Play(cue);
}

void SoundCues::Update() {
    FollowButtonPress();
    GamePlayGroup* game = play.get();
    if (!game) return;
    const double now = engine::Time::Get().time;
    // Per colour, the slots showing it: a triple's slots empty one by one as their rolls shrink and
    // the slides end, so a triple is one colour's count three below where it last rose to; an undo
    // takes one away, a tap adds one.
    std::array<uint8_t, MAX_COLOURS> colours{};
    int usable = 0;
    if (Tray* tray = game->tray.get()) {
        for (int i = 0; i < tray->slotCount(); ++i) {
            const TraySlot* slot = tray->slot(i);
            if (!slot) continue;
            if (slot->IsOccupied() && slot->colorID >= 0 && static_cast<size_t>(slot->colorID) < MAX_COLOURS)
                ++colours[static_cast<size_t>(slot->colorID)];
            if (slot->IsAvailable()) ++usable;
        }
    }
    bool tripleLeft = false;
    for (size_t c = 0; c < MAX_COLOURS; ++c) {
        if (colours[c] > m_Colours[c]) m_Peaks[c] = colours[c];
        if (m_Peaks[c] >= colours[c] + Tray::TRIPLE) {
            tripleLeft = true;
            m_Peaks[c] = colours[c];
        }
    }
    const int screen = static_cast<int>(game->gameScreen());
    if (!m_Seen) {
        m_Seen = true;
    } else {
        if (game->moveCount > m_MoveCount) {
            Emit(SoundCue::Tap);
            if (m_LandingCount < MAX_PENDING_LANDINGS) {
                const GameConfig* config = Pool::Get<GameConfig>();
                const float flight = config ? config->animationConfig.durationRotateRoll : 0.0f;
                m_Landings[m_LandingCount++] = now + flight;
            }
        }
        const bool rebuilt = game->moveCount < m_MoveCount || game->isBuilding();
        if (rebuilt) {
            m_LandingCount = 0;
            m_Peaks = colours;
        }
        if (!rebuilt && tripleLeft) Emit(SoundCue::Triple);
        if (!rebuilt && !game->isLevelOver() && usable == 1 && m_Usable > 1) Emit(SoundCue::Warning);
        if (screen != m_Screen) {
            if (game->gameScreen() == PlayScreen::LevelWin) Emit(SoundCue::Win);
            if (game->gameScreen() == PlayScreen::LevelLose) Emit(SoundCue::Lose);
        }
    }
    // Landings due now, oldest first; the rest move up.
    size_t kept = 0;
    for (size_t i = 0; i < m_LandingCount; ++i) {
        if (m_Landings[i] <= now)
            Emit(SoundCue::Land);
        else
            m_Landings[kept++] = m_Landings[i];
    }
    m_LandingCount = kept;
    m_MoveCount = game->moveCount;
    m_Colours = colours;
    m_Usable = usable;
    m_Screen = screen;
}

}  // namespace Zorvo
