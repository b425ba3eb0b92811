#pragma once
// A participant that hears each level's end on the bus and hands it on: the level played, the
// result and the taps it took. The recorder writes it down; the replay compares it with the file.
// Main thread, like every participant.
#include <functional>

#include "core/base/_BaseBehaviour.h"
#include "core/event/EventInterfaces.h"

namespace Zorvo::App {

struct LevelResult {
    int level = 0;
    bool win = false;
    int moves = 0;
};

class LevelResultWatch : public _BaseBehaviour, public IEventAwake, public IEventListener {
public:
    ENGINE_CLONEABLE(LevelResultWatch)
    static constexpr auto CloneFields() { return std::tuple{}; }  // a copy is told nobody to call

    std::function<void()> onAwake;  // the saved record is loaded, the game has not started yet
    std::function<void(const LevelResult&)> onLevelEnd;

    bool IsActive() const override { return gameObject() && gameObject()->activeSelf(); }
    void BehaviourAwake() override;
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
};

}  // namespace Zorvo::App
