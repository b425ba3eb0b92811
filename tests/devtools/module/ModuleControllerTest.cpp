#include <gtest/gtest.h>

#include "devtools/module/ModuleController.h"
#include "platform/engine/Runtime.h"
#include "services/notification/NotificationBehaviour.h"

namespace {

using _ZorvoModules::ModuleController;
using Zorvo::NotificationBehaviour;

engine::GameObject& AddRoot(engine::Scene& s, const char* name, NotificationBehaviour*& behaviour) {
    engine::GameObject& root = s.CreateRoot(name);
    engine::GameObject& child = root.AddChild("NotificationBehaviour");
    child.SetActive(false);  // found switched off too
    behaviour = &child.AddComponent<NotificationBehaviour>();
    root.AddComponent<ModuleController>();
    return root;
}

TEST(ModuleController, TheFirstRootStaysForTheRunAndASecondIsRemoved) {
    engine::Runtime rt;
    NotificationBehaviour* first = nullptr;
    NotificationBehaviour* second = nullptr;
    engine::Ref<engine::GameObject> secondRoot;
    rt.LoadScene("one", [&](engine::Scene& s) {
        AddRoot(s, "ModuleController", first);
        secondRoot = &AddRoot(s, "ModuleController (2)", second);
    });
    ASSERT_NE(ModuleController::instance(), nullptr);
    EXPECT_EQ(ModuleController::notificationBehaviour(), first);
    EXPECT_FALSE(secondRoot->activeSelf());
    rt.Step(0.02f);
    EXPECT_FALSE(secondRoot) << "destroyed at the end of its first frame";

    rt.LoadScene("two", [](engine::Scene&) {});
    EXPECT_EQ(ModuleController::notificationBehaviour(), first) << "survives the scene load";
}

}  // namespace
