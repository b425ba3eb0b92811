#pragma once
// Puts the player on a given level once the saved record is loaded and before the game starts it:
// for screenshots, tests and `--level`.
#include "core/base/Pool.h"
#include "core/base/_BaseBehaviour.h"
#include "core/data/PlayerSecret.h"
#include "core/event/EventInterfaces.h"

namespace Zorvo::App {

class LevelOverride : public _BaseBehaviour, public IEventAwake {
public:
    ENGINE_CLONEABLE(LevelOverride)
    int level = 0;
    static constexpr auto CloneFields() { return std::tuple{engine::Field{"level", &LevelOverride::level}}; }
    bool IsActive() const override { return gameObject() && gameObject()->activeSelf(); }
    void BehaviourAwake() override {
        if (level > 0) Pool::Get<PlayerSecret>()->level = level;
    }
};

}  // namespace Zorvo::App
