#pragma once
// One show or hide transition of a screen's object: instant, a fade of its canvas group, or a slide
// from right to left. An object may carry several; the last one for an action is the one used.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Zorvo {

class EffectUI : public engine::Component {
public:
    ENGINE_CLONEABLE(EffectUI)

    enum class ActionType { SHOW = 0, HIDE = 1 };
    enum class EffectType { INSTANTLY = 0, GROUP_CANVAS_FADE = 1, SLIDE_RIGHT_LEFT = 2 };

    ActionType action = ActionType::SHOW;
    EffectType effect = EffectType::INSTANTLY;
    tween::Ease ease = tween::Ease::InQuad;
    float time = 0.3f;
    // Called with the show flag when the transition ends.
    std::function<void(bool)> onDone;

    EffectUI() = default;

    static constexpr auto CloneFields() {
        return std::tuple{engine::Field{"action", &EffectUI::action}, engine::Field{"effect", &EffectUI::effect},
                          engine::Field{"ease", &EffectUI::ease}, engine::Field{"time", &EffectUI::time}};
    }

    // Runs the object's last effect for this direction; without one, switches the object at once and
    // calls `onDone` at once.
    static void DoShowHide(engine::GameObject* obj, bool isShow, std::function<void(bool)> onDone);
    // Stops whatever transition runs on the object, without its end callbacks.
    static void StopTransitions(const engine::GameObject* obj);
    static std::string EffectIDOf(ActionType action, const engine::GameObject& obj);

    void DoShowHide(bool isShow);
    // "EffectUI_" + SHOW / HIDE + the object's instance number.
    std::string EffectID() const;

    void OnDestroy() override;

private:
    // Puts the fade or slide into the sequence; false when the object lacks what it animates.
    bool JoinAnimation(tween::Sequence& sequence, bool isShow);
};

const char* ActionName(EffectUI::ActionType action);

}  // namespace Zorvo
