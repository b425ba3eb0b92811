#pragma once
// Coins that burst out around a point, then fly one after another to a target and vanish there.
// The first landing pays the amount out; the last one asks for a save. The coins are plain scene
// objects, so a renderer reads their positions and active flags.
#include <functional>
#include <string>
#include <vector>

#include "core/base/_BaseBehaviour.h"
#include "core/event/EventInterfaces.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Zorvo {

class EffectCoinGroup : public _BaseBehaviour, public IGroup {
public:
    ENGINE_CLONEABLE(EffectCoinGroup)
    static constexpr float BURST_SHARE = 0.3f;  // of timeFly
    static constexpr float FLIGHT_STAGGER = 0.02f;

    EffectCoinGroup() = default;
    ~EffectCoinGroup() override = default;

    engine::Ref<engine::GameObject> coinTemplate;
    float spawnRadius = 0.8f;
    float timeFly = 0.5f;
    engine::Ref<engine::GameObject> coinMoveFromT;
    engine::Ref<engine::GameObject> coinMoveToT;
    // Called with the amount when the first coin lands.
    std::function<void(int)> actionAddGold;

    // actionAddGold stays with the original: a copy pays out once given its own.
    static constexpr auto CloneFields() {
        return std::tuple{engine::Field{"coinTemplate", &EffectCoinGroup::coinTemplate},
                          engine::Field{"spawnRadius", &EffectCoinGroup::spawnRadius},
                          engine::Field{"timeFly", &EffectCoinGroup::timeFly},
                          engine::Field{"coinMoveFromT", &EffectCoinGroup::coinMoveFromT},
                          engine::Field{"coinMoveToT", &EffectCoinGroup::coinMoveToT}};
    }

    void LocateGroup() override;

    // From coinMoveFromT to coinMoveToT.
    void ShowEffect(int addNumber, int coinNumber);
    // World positions.
    void ShowEffect(int addNumber, int coinNumber, engine::Vec3 from, engine::Vec3 to);
    void ShowTest() { ShowEffect(0, 10); }

    // "EffectCoin" + the object's instance number.
    std::string TweenID() const;
    // Every coin made so far, in the order made.
    const std::vector<engine::Ref<engine::GameObject>>& coins() const { return m_ListCoin; }

    void OnDestroy() override;

private:
    std::vector<engine::Ref<engine::GameObject>> m_ListCoin;
};

}  // namespace Zorvo
