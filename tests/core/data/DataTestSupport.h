#pragma once
// One "start of the application" over a data folder: a runtime, the prefs file opened in it, a
// services hub over the game's preferences made current, the event bus and a DataController, stepped
// into its first frame.
#include <functional>
#include <memory>
#include <string>

#include "core/base/Pool.h"
#include "core/data/DataController.h"
#include "core/data/PlayerSecret.h"
#include "core/event/EventController.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "support/FakeHub.h"

namespace datatest {

// One run of the application over `dataDir`. Ends (quit notice, everything torn down, the file
// closed with the runtime) when destroyed.
class AppRun {
public:
    // `extra` adds participants under the bus before the scene wakes.
    explicit AppRun(const std::string& dataDir, const std::function<void(engine::GameObject& bus)>& extra = {}) {
        rt = std::make_unique<engine::Runtime>();
        opened = engine::PlayerPrefs::Open(dataDir);
        hub = std::make_unique<support::FakeHub>(support::FakeHub::Stores::GamePrefs);
        rt->LoadScene("game", [&](engine::Scene& s) {
            engine::GameObject& bus = s.CreateRoot("EventController");
            bus.AddComponent<Zorvo::EventController>();
            data = &bus.AddChild("DataController").AddComponent<Zorvo::DataController>();
            if (extra) extra(bus);
        });
        rt->Step(1.0f / 60.0f);
    }
    ~AppRun() {
        if (rt) rt->SendQuit();
        // The hub outlives the scene, which may still save through it while it goes down.
        rt.reset();
        hub.reset();
    }
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    Zorvo::PlayerSecret& player() { return *Zorvo::Pool::Get<Zorvo::PlayerSecret>(); }
    void Frame() { rt->Step(1.0f / 60.0f); }

    bool opened = false;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<support::FakeHub> hub;
    Zorvo::DataController* data = nullptr;
};

}  // namespace datatest
