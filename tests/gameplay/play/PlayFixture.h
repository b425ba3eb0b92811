#pragma once
// A scene for level play: the event bus with a recorder of raised events, the shipped level content
// (default animation timings), the shipped tray, a level generator, the fly-effect template and a
// GamePlayGroup wired to them. Optionally the game flow too: the data controller over a real
// preferences file in a scratch folder, GameController and TutorialController.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/Pool.h"
#include "core/data/DataController.h"
#include "core/data/PlayerSecret.h"
#include "core/event/EventController.h"
#include "core/event/EventInterfaces.h"
#include "gameplay/config/GameConfig.h"
#include "gameplay/flow/GameController.h"
#include "gameplay/flow/TutorialController.h"
#include "gameplay/level/LevelContent.h"
#include "gameplay/level/LevelGenerator.h"
#include "gameplay/play/FlyEffect.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/play/IPlayScreens.h"
#include "gameplay/roll/ToiletRoll.h"
#include "gameplay/tray/Tray.h"
#include "gameplay/tray/TrayLayoutLoader.h"
#include "gameplay/tray/TraySlot.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "support/FakeHub.h"
#include "support/TempFolder.h"

namespace Zorvo::playtest {

constexpr float FRAME = 0.01f;

// Every event the bus delivers, with the unscaled time of its delivery, into a shared log.
class EventRecorder : public engine::Component, public IEventListener {
public:
    struct Entry {
        std::string name;
        double time = 0;
    };
    std::vector<Entry> events;
    std::vector<std::string>* log = nullptr;

    bool IsActive() const override { return gameObject() && gameObject()->activeSelf(); }
    void OnEventRaise(std::string_view gameEvent, const EventParam&) override {
        if (gameEvent.empty()) return;
        events.push_back({std::string(gameEvent), engine::Runtime::Current().time().unscaledTime});
        if (log) log->push_back("event:" + std::string(gameEvent));
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const Entry& e : events) n += e.name == name;
        return n;
    }
    const Entry* Last(std::string_view name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
};

// What the screens would be told.
class RecordingScreens : public IPlayScreens {
public:
    RecordingScreens() { SetCurrent(this); }
    ~RecordingScreens() override { SetCurrent(nullptr); }
    void UpdateUndoUsable(int stepCount) override { undoUsable.push_back(stepCount); }
    void ShowConfetti() override { ++confetti; }
    std::vector<int> undoUsable;
    int confetti = 0;
};

class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        content = LoadLevelContent(UNWIND_ASSETS_DIR);
        ASSERT_TRUE(content.ok());
        config = std::make_shared<GameConfig>(*content.config);
        config->animationConfig = AnimationConfig{};  // the default timings
        fly = BuildFlyEffectTemplate();
        config->templateFlyEffect = fly.root.get();
        Pool::Set(config);
        TrayLayoutLoadResult layout = LoadTrayLayoutFile(std::string(UNWIND_ASSETS_DIR) + "/" + TRAY_LAYOUT_FILE);
        ASSERT_TRUE(layout.ok());
        trayTemplate = BuildTrayTemplate(layout.layout, *content.roll.root);
    }

    // The scene, woken and stepped into its first frame. With the flow, GameController starts level
    // `PlayerSecret.level` at once (the build ends on the next frame).
    void StartScene(bool withFlow) {
        if (withFlow) {
            prefsOpened = engine::PlayerPrefs::Open(folder.path);
            ASSERT_TRUE(prefsOpened);
            hub = std::make_unique<support::FakeHub>(support::FakeHub::Stores::GamePrefs);
        }
        rt->LoadScene("game", [&](engine::Scene& s) {
            engine::GameObject& bus = s.CreateRoot("EventController");
            bus.AddComponent<EventController>();
            if (withFlow) {
                data = &bus.AddChild("DataController").AddComponent<DataController>();
                data->SetGameConfig(config);
            }
            recorder = &bus.AddChild("Recorder").AddComponent<EventRecorder>();
            recorder->log = &log;
            if (withFlow) {
                game = &bus.AddChild("GameController").AddComponent<GameController>();
                tutorial = &bus.AddChild("TutorialController").AddComponent<TutorialController>();
            }
            engine::GameObject& root = s.CreateRoot("GamePlay");
            play = &root.AddComponent<GamePlayGroup>();
            gen = &root.AddChild("LevelGenerator").AddComponent<LevelGenerator>();
            tray = rt->Instantiate(*trayTemplate.root, &root).GetComponent<Tray>();
            play->levelGenerator = gen;
            play->tray = tray;
        });
        Frame();
    }

    void Frame() { rt->Step(FRAME); }
    void Advance(float seconds) { rt->StepFrames(static_cast<int>(std::lround(seconds / FRAME)), FRAME); }
    double Now() const { return rt->time().unscaledTime; }

    // Builds `level` as the game flow does and lets the build finish.
    void Build(int level) {
        play->StartCreateLevel(level);
        Frame();
        ASSERT_FALSE(play->isBuilding());
    }
    // Rewinds the first rolls of the built board to these layers (innermost first); the other rolls
    // are emptied and hidden.
    void SetBoard(const std::vector<std::vector<int>>& layers) {
        ASSERT_GE(play->listToiletRolls.size(), layers.size());
        for (size_t i = 0; i < play->listToiletRolls.size(); ++i) {
            ToiletRoll* roll = play->listToiletRolls[i].get();
            ASSERT_NE(roll, nullptr);
            if (i < layers.size()) {
                roll->Init(static_cast<int>(layers[i].size()), layers[i]);
                roll->Enable();
            } else {
                roll->Init(0, {});
                roll->Clear();
                roll->Disable();
            }
        }
    }
    ToiletRoll& Roll(size_t i) { return *play->listToiletRolls.at(i); }
    void Tap(size_t i) { Roll(i).OnTap(); }
    // Taps each roll in turn, letting every tap's timeline end.
    void TapAll(const std::vector<size_t>& rolls) {
        for (size_t i : rolls) {
            ASSERT_FALSE(play->IsLockClick());
            Tap(i);
            Advance(1.0f);
        }
    }
    // Colours of the tray's slots, -1 for empty ones.
    std::vector<int32_t> TrayColors() const {
        std::vector<int32_t> colors;
        for (int i = 0; i < tray->slotCount(); ++i) colors.push_back(tray->slot(i)->colorID);
        return colors;
    }
    // Runs frames until `done` holds (at most `limit` seconds); the time it took.
    template <class F>
    double RunUntil(F done, float limit = 3.0f) {
        const double start = Now();
        for (int i = 0; i < static_cast<int>(limit / FRAME) && !done(); ++i) Frame();
        return Now() - start;
    }

    support::TempFolder folder;  // outlives the runtime, whose store keeps a file in it
    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    bool prefsOpened = false;
    std::unique_ptr<support::FakeHub> hub;
    LevelContent content;
    std::shared_ptr<GameConfig> config;
    FlyEffectTemplate fly;
    TrayTemplate trayTemplate;
    std::vector<std::string> log;

    EventRecorder* recorder = nullptr;
    DataController* data = nullptr;
    GameController* game = nullptr;
    TutorialController* tutorial = nullptr;
    GamePlayGroup* play = nullptr;
    LevelGenerator* gen = nullptr;
    Tray* tray = nullptr;
};

}  // namespace Zorvo::playtest
