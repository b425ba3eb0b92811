// The developer modules' root: one per run, surviving scene loads, setting the log filter.
#include <gtest/gtest.h>

#include "devtools/cheat/CheatCode.h"
#include "devtools/cheat/FpsDisplay.h"
#include "devtools/module/ModuleController.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "services/notification/NotificationBehaviour.h"

using namespace Zorvo;
using engine::LogType;
using engine::RuntimePlatform;

namespace {

// Builds the root as a scene would hold it, with the menu on a child. The menu pointer is optional
// and is filled in only for tests that follow the menu.
ModuleController& BuildRoot(engine::Scene& scene, CheatCode** menu = nullptr) {
    engine::GameObject& root = scene.CreateRoot("ModuleController");
    auto& controller = root.AddComponent<ModuleController>();
    auto& m = root.AddChild("CheatCode").AddComponent<CheatCode>();
    if (menu) *menu = &m;
    return controller;
}

struct FilterCase {
    bool hasFlag;
    int flag;
    bool editor;
    RuntimePlatform platform;
    LogType expected;
};

}  // namespace

// Only a stored flag of exactly 1 opens the full log on a phone; 0, 2 and a missing flag all leave
// warnings and above. The editor and the desktop show everything, even with a stored 0.
TEST(ModuleController, TheLogFilterAtStart) {
    const FilterCase cases[] = {
        {true, 1, false, RuntimePlatform::Android, LogType::Log},
        {true, 0, false, RuntimePlatform::Android, LogType::Warning},
        {false, 0, false, RuntimePlatform::IPhonePlayer, LogType::Warning},
        {true, 2, false, RuntimePlatform::Android, LogType::Warning},
        {false, 0, true, RuntimePlatform::Android, LogType::Log},
        {true, 0, true, RuntimePlatform::Android, LogType::Log},
        // The desktop is the developer's machine: everything, as in the editor.
        {false, 0, false, RuntimePlatform::Desktop, LogType::Log},
        {true, 0, false, RuntimePlatform::Desktop, LogType::Log},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(ModuleController::LogFilterAtStart(c.hasFlag, c.flag, c.editor, c.platform), c.expected)
            << c.hasFlag << " " << c.flag << " " << c.editor << " " << engine::RuntimePlatformName(c.platform);
}

TEST(ModuleController, OnAPhoneTheStoredFlagDecidesTheFilterAndTheFrameRateIsSixty) {
    engine::Runtime rt;
    rt.application().platform = RuntimePlatform::Android;
    // The flag must be stored before the scene loads, because the filter is already checked right
    // after the load, without a frame in between.
    engine::PlayerPrefs::Instance().SetInt(std::string(ModuleController::LOG_ENABLED_KEY), 0);
    rt.LoadScene("Game", [](engine::Scene& s) { BuildRoot(s); });
    EXPECT_FALSE(engine::Log::IsShownOnStderr(LogType::Log));
    EXPECT_TRUE(engine::Log::IsShownOnStderr(LogType::Warning));
    EXPECT_EQ(rt.time().targetFrameRate, 60);
    // The filter is static and outlives this runtime, so it is opened again for the tests that
    // follow.
    engine::Log::SetStderrLevel(LogType::Log);
}

TEST(ModuleController, TheFirstRootStaysAcrossScenesAndALaterOneGoes) {
    engine::Runtime rt;
    CheatCode* first = nullptr;
    rt.LoadScene("One", [&](engine::Scene& s) { BuildRoot(s, &first); });
    ModuleController* root = ModuleController::instance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(ModuleController::cheatCode(), first);
    // The root has left scene "One" for the persistent scene, which is why loading "Two" does not
    // destroy it.
    EXPECT_EQ(root->gameObject()->scene(), &rt.persistentScene());

    CheatCode* second = nullptr;
    rt.LoadScene("Two", [&](engine::Scene& s) { BuildRoot(s, &second); });
    EXPECT_EQ(ModuleController::instance(), root);
    EXPECT_EQ(ModuleController::cheatCode(), first);
    // The handle turns false once its object is destroyed, so it can be tested after the frame,
    // when the raw pointer must no longer be used. Until then the late root is only inactive.
    engine::Ref<CheatCode> late(second);
    EXPECT_FALSE(second->gameObject()->activeInHierarchy());
    rt.Step(1.0f / 60);  // the late one is gone at the end of the frame
    EXPECT_FALSE(late);
    EXPECT_EQ(rt.activeScene().rootCount(), 0u);
}

TEST(FpsDisplay, ShowsTheSmoothedUnscaledFrameTime) {
    engine::Runtime rt;
    FpsDisplay* fps = nullptr;
    rt.LoadScene("Game", [&](engine::Scene& s) { fps = &s.CreateRoot("Fps").AddComponent<FpsDisplay>(); });
    // With scaled time the display would show a quarter of the real frame time, so the texts below
    // prove that the scale is ignored.
    rt.time().timeScale = 0.25f;
    // Each frame leaves nine tenths of the gap, and 0.9 to the power of 300 is about 2e-14, so the
    // smoothed value has settled by then.
    rt.StepFrames(300, 1.0f / 60);
    EXPECT_EQ(fps->Text(), "16.7 ms (60 fps)");
    rt.StepFrames(300, 1.0f / 30);
    EXPECT_EQ(fps->Text(), "33.3 ms (30 fps)");
    // Each frame moves a tenth of the way.
    const float before = fps->smoothedFrameTime();
    rt.Step(0.1f);
    // Starting near 0.0333, one frame of 0.1 s gives 0.0333 + 0.0667 * 0.1, which is 0.04.
    EXPECT_NEAR(fps->smoothedFrameTime(), before + (0.1f - before) * 0.1f, 1e-6f);
}

// The notification behaviour sits beneath the root, switched off or not, and outlives scene loads.
TEST(ModuleController, TheRootFindsItsNotificationBehaviourAndKeepsItAcrossScenes) {
    engine::Runtime rt;
    NotificationBehaviour* behaviour = nullptr;
    rt.LoadScene("one", [&](engine::Scene& s) {
        engine::GameObject& root = s.CreateRoot("ModuleController");
        engine::GameObject& child = root.AddChild("NotificationBehaviour");
        // The child is switched off before it gets its component, and the controller is added
        // last, so the search has to find a behaviour on an inactive object.
        child.SetActive(false);
        behaviour = &child.AddComponent<NotificationBehaviour>();
        root.AddComponent<ModuleController>();
    });
    EXPECT_EQ(ModuleController::notificationBehaviour(), behaviour);
    rt.LoadScene("two", [](engine::Scene&) {});
    EXPECT_EQ(ModuleController::notificationBehaviour(), behaviour);
}
