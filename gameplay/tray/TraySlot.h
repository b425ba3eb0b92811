#pragma once
// One place of the tray: the colour it holds and the small display roll that shows it. The last slot
// of a level starts locked; a tap on it offers a rewarded ad that unlocks it for the rest of the level.
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/base/_BaseBehaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Zorvo {

class ToiletRoll;

class TraySlot : public _BaseBehaviour {
public:
    ENGINE_CLONEABLE(TraySlot)

    // Button name and tracking position of the extra slot.
    static constexpr std::string_view ITEM_ADD_SLOT = "add_slot";
    static constexpr std::string_view CURRENCY_REWARD_ADS = "reward_ads";
    // The extra slot opens with a pop: from this much bigger back to its size, on unscaled time.
    static constexpr float OPEN_POP_SCALE = 1.3f;
    static constexpr float OPEN_POP_SECONDS = 0.3f;

    engine::Ref<ToiletRoll> toiletRoll;  // the display roll
    int32_t colorID = -1;                // -1 while empty
    int32_t index = 0;                   // place in the tray
    bool isFree = true;
    bool isLocked = false;  // the extra slot, not yet paid for; a locked slot is also free

    bool IsAvailable() const { return isFree && !isLocked; }
    bool IsOccupied() const { return !isFree && !isLocked; }

    void Init(int index, bool isLocked);
    // Takes the colour at once; the display roll is painted, shown and animated. `onComplete` runs
    // when the slide or grow ends, or at once when neither plays.
    void SetContent(int colorID, bool isPlayAnimRotate, bool isPlayAnimScale, bool isPlayAnimMove,
                    engine::Vec3 targetPos = {}, engine::Vec3 startPos = {}, std::function<void()> onComplete = {});
    // Takes the colour at once, as SetContent with a grow; the display roll shows only once the
    // flying paper has arrived (`arriveSeconds` from now) and grows in by the grow's usual end.
    void SetArrivingContent(int colorID, float arriveSeconds);
    void SetContentAnimation(bool isPlayAnimRotate, bool isPlayAnimScale, bool isPlayAnimMove, engine::Vec3 targetPos,
                             engine::Vec3 startPos, std::function<void()> onComplete);
    // Display roll hidden, slot empty. Nothing at all for a slot without a display roll.
    void ClearContentImmediately();
    // Slot empty; the display roll keeps what it shows (it is still on its way somewhere).
    void ClearContentDelayed();
    // Slide and/or shrink of the display roll only; the slot's state stays. Never plays the effect.
    void ClearContentAnimation(bool isPlayAnimScale, bool isPlayAnimMove, engine::Vec3 targetPos, engine::Vec3 startPos,
                               std::function<void()> onComplete);
    void ResetToiletRollPosition();

    // --- pointer input, forwarded by whoever raycasts the board (the slot's box collider)
    void OnPointerClick();
    void OnPointerDown();
    void OnPointerUp();

    // --- authored look (the layout loader sets it)
    void SetLook(engine::SpriteRenderer* background, engine::Color normal, engine::Color down,
                 engine::GameObject* iconAdd, engine::GameObject* iconRA);
    engine::SpriteRenderer* spriteRenderer() const { return m_SpriteRenderer.get(); }
    engine::GameObject* iconAdd() const { return m_IconAdd.get(); }
    engine::GameObject* iconRA() const { return m_IconRA.get(); }
    engine::Color color() const { return m_Color; }
    engine::Color colorDown() const { return m_ColorDown; }

    // Rest pose of the display roll (world position, local scale), taken when the slot wakes.
    engine::Vec3 rollPosition() const { return m_RollPosition; }
    engine::Vec3 rollScale() const { return m_RollScale; }
    // The slot's own world position.
    engine::Vec3 position() const;

    void Awake() override;

    // The rest pose is taken again when the copy wakes.
    static constexpr auto CloneFields() {
        return std::tuple{engine::Field{"toiletRoll", &TraySlot::toiletRoll},
                          engine::Field{"colorID", &TraySlot::colorID},
                          engine::Field{"index", &TraySlot::index},
                          engine::Field{"isFree", &TraySlot::isFree},
                          engine::Field{"isLocked", &TraySlot::isLocked},
                          engine::Field{"m_SpriteRenderer", &TraySlot::m_SpriteRenderer},
                          engine::Field{"m_Color", &TraySlot::m_Color},
                          engine::Field{"m_ColorDown", &TraySlot::m_ColorDown},
                          engine::Field{"m_IconAdd", &TraySlot::m_IconAdd},
                          engine::Field{"m_IconRA", &TraySlot::m_IconRA}};
    }

private:
    // The reward of the extra slot's ad. The slot may be gone by then; the saved flag is kept anyway.
    static void GrantAddedSlot(const engine::Ref<TraySlot>& slot);
    void Unlock();
    void PlayOpenPop();
    void ShowLockedLook(bool locked);
    // Board input locked, or no level play to ask (logged).
    static bool IsInputLocked();

    engine::Ref<engine::SpriteRenderer> m_SpriteRenderer;
    engine::Color m_Color = engine::Color::white();
    engine::Color m_ColorDown{0.8f, 0.8f, 0.8f, 1};
    engine::Ref<engine::GameObject> m_IconAdd;
    engine::Ref<engine::GameObject> m_IconRA;
    engine::Vec3 m_RollPosition{};
    engine::Vec3 m_RollScale{1, 1, 1};
    engine::Transform* m_Transform = nullptr;
};

}  // namespace Zorvo
