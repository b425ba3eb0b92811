#pragma once
// The game scene the screen tests play in: an event bus with the screen controller and an event
// recorder, the UI canvas with the four game screens as the app builds them and a notice toast, a
// level play with a generator but no board, and a services hub whose rewarded ad is ready, missing
// or closes later, as a test says.
#include <any>
#include <string>
#include <vector>

#include "core/base/Controllers.h"
#include "core/data/Game.h"
#include "core/data/IServicesHub.h"
#include "core/data/PlayerSecret.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "gameplay/level/LevelGenerator.h"
#include "gameplay/play/GamePlayGroup.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Text.h"
#include "support/FakeHub.h"
#include "tests/ui/UiFixture.h"
#include "ui/game/GameScreensBuilder.h"
#include "ui/game/ScreenInGame.h"
#include "ui/game/ScreenLevelLose.h"
#include "ui/game/ScreenLevelWin.h"
#include "ui/game/ScreenShopTest.h"
#include "ui/screen/UIController.h"
#include "ui/screen/UIGroup.h"
#include "ui/toast/ToastGroup.h"
#include "ui/toast/ToastNotify.h"

namespace gamescreenstest {

using support::AdOutcome;

// Every event of the bus, as "name" or "name:p0" when p0 holds text.
class EventRecorder : public Zorvo::_BaseBehaviour, public Zorvo::IController, public Zorvo::IEventListener {
public:
    ENGINE_CLONEABLE(EventRecorder)
    static constexpr auto CloneFields() { return std::tuple{}; }
    EventRecorder() = default;

    std::vector<std::string> events;

    bool IsActive() const override { return gameObject() && gameObject()->activeSelf(); }
    void LocateController() override { Zorvo::Controllers::Add<EventRecorder>(this); }
    void OnEventRaise(std::string_view gameEvent, const Zorvo::EventParam& param) override {
        std::string entry(gameEvent);
        if (const auto* text = std::any_cast<std::string>(&param.p0)) entry += ":" + *text;
        events.push_back(std::move(entry));
    }
};

class GameScreensTest : public uitest::UiTest {
protected:
    void SetUp() override {
        // With no ad ready the hub shows the "not ready" toast and calls nothing back.
        hub.onNotReady = [] {
            if (auto* toasts = Zorvo::Pool::Get<Zorvo::ToastGroup>())
                if (auto* notify = toasts->Notify()) notify->ShowAdsNotReady();
        };
        rt.LoadScene("game", [this](engine::Scene& s) {
            engine::GameObject& bus = s.CreateRoot("EventController");
            bus.AddComponent<Zorvo::EventController>();
            bus.AddChild("UIController").AddComponent<Zorvo::UIController>();
            recorder = &bus.AddChild("Recorder").AddComponent<EventRecorder>();

            engine::GameObject& ui = s.CreateRoot("UI");
            ui.AddComponent<engine::ui::Canvas>();
            Zorvo::GameScreensBuilder::ConfigureScaler(ui.AddComponent<engine::ui::CanvasScaler>());
            ui.AddComponent<Zorvo::UIGroup>();
            screens = Zorvo::GameScreensBuilder::BuildAll(ui);

            engine::GameObject& toasts = MakeRect(ui, "Toasts", 540, 960);
            toasts.AddComponent<Zorvo::ToastGroup>();
            engine::GameObject& notify = MakeRect(toasts, "Notify", 400, 80);
            notify.AddComponent<engine::ui::CanvasGroup>();
            toast = &notify.AddComponent<Zorvo::ToastNotify>();
            MakeRect(notify, "Label", 400, 80).AddComponent<engine::ui::Text>();

            s.CreateRoot("EventSystem").AddComponent<engine::ui::EventSystem>();

            engine::GameObject& playGo = s.CreateRoot("GamePlay");
            play = &playGo.AddComponent<Zorvo::GamePlayGroup>();
            generator = &playGo.AddChild("LevelGenerator").AddComponent<Zorvo::LevelGenerator>();
            play->levelGenerator = generator;
        });
        rt.Step(0.016f);
        inGame = screens.inGame;
    }
    // A new game at `level`, then one frame so the shown screen's object starts.
    void NewGame(int level) {
        Zorvo::Pool::Get<Zorvo::PlayerSecret>()->level = level;
        Zorvo::EventController::RaiseEvent(Zorvo::EventList::GamePlay::NEW_GAME);
        rt.Step(0.016f);
    }
    // A tap at the middle of the button, as the player makes it.
    static engine::ui::PointerResult Tap(engine::ui::Button* button) {
        auto* rect = engine::ui::RectTransform::Of(*button->gameObject());
        return engine::ui::PointerClick(rect->ScreenRect().center());
    }
    std::vector<std::string> Pushed() const { return hub.Names(); }
    std::string PushedText(const std::string& name, const std::string& key) const {
        const support::PushedEvent* e = hub.Find(name);
        if (!e) return "<no " + name + ">";
        const Zorvo::ParamValue* v = e->params.Find(key);
        const auto* text = v ? std::get_if<std::string>(v) : nullptr;
        return text ? *text : "<no " + key + ">";
    }
    static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

    support::FakeHub hub;
    Zorvo::GameScreensBuilder::Screens screens;
    Zorvo::ScreenInGame* inGame = nullptr;
    Zorvo::ToastNotify* toast = nullptr;
    Zorvo::GamePlayGroup* play = nullptr;
    Zorvo::LevelGenerator* generator = nullptr;
    EventRecorder* recorder = nullptr;
};

}  // namespace gamescreenstest
