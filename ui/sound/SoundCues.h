#pragma once
// Which sound plays when, read from the game's own state each frame, so a sound can never disagree
// with what the model did: a tap the level play took (its move count rose), the paper landing one
// flight later, a triple leaving the tray (one colour's slots three below where they last rose to), the tray down to
// its last usable slot, the win and lose cards coming to the front, and a button going down under the pointer.
//
// Usage:   on the scene's controllers, `play` set; SetPlayer(&output) once a sound device is open.
// Policy:  with the "Settings.Sound" switch off, or no player, the state is still followed (so
//          switching on never plays what happened before) but nothing plays. A level build (move
//          count back to 0, tray emptied) is not a triple. Allocation-free per frame.
// Thread:  main thread.
#include <array>
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "ui/sound/SoundCue.h"

namespace engine::ui {
class Button;
class EventSystem;
}  // namespace engine::ui

namespace Zorvo {

class GamePlayGroup;

class SoundCues : public engine::Component {
public:
    ENGINE_CLONEABLE(SoundCues)
    engine::Ref<GamePlayGroup> play;

    static constexpr auto CloneFields() { return std::tuple{engine::Field{"play", &SoundCues::play}}; }

    // Null: play nothing. The player must outlive this component or be reset to null first.
    void SetPlayer(ISoundPlayer* player) { m_Player = player; }

    void Start() override;
    void Update() override;

private:
    // Flights in the air at once are few (one per tap, a tap every lock); more are dropped.
    static constexpr size_t MAX_PENDING_LANDINGS = 8;
    // Colour ids beyond this are not followed (the game's palette is far smaller).
    static constexpr size_t MAX_COLOURS = 64;

    void Emit(SoundCue cue);
    void FollowButtonPress();

    ISoundPlayer* m_Player = nullptr;
    engine::Ref<engine::ui::EventSystem> m_EventSystem;
    engine::Ref<engine::ui::Button> m_PressedButton;
    bool m_Seen = false;
    int32_t m_MoveCount = 0;
    std::array<uint8_t, MAX_COLOURS> m_Colours{};
    std::array<uint8_t, MAX_COLOURS> m_Peaks{};
    int m_Usable = 0;
    int m_Screen = 0;
    std::array<double, MAX_PENDING_LANDINGS> m_Landings{};
    size_t m_LandingCount = 0;
};

}  // namespace Zorvo
