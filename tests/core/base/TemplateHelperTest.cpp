/*
 * Exercises how TemplateHelper copies a prefab and takes the copies back. Once SetUpTemplate has
 * prepared a prefab, a destroyed copy waits asleep in the object pool and the next Clone hands it
 * out again; without that step each Clone builds a new object and Destroy really destroys it. The
 * fixture supplies a runtime, a detached prefab and a count of Awake calls, which tells a reused
 * copy from a new one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/base/TemplateHelper.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/ui/RectTransform.h"
#include "support/LogCapture.h"

using namespace Zorvo;
using engine::GameObject;

namespace {

// Global because Awake runs inside Clone, before a test has a pointer to the copy. SetUp resets it
// for each test.
int g_awakes = 0;
struct Piece : engine::Component {
    ENGINE_CLONEABLE(Piece)
    int hp = 3;
    static constexpr auto CloneFields() { return std::tuple{engine::Field{"hp", &Piece::hp}}; }
    void Awake() override { ++g_awakes; }
};

class Templates : public ::testing::Test {
protected:
    void SetUp() override {
        g_awakes = 0;
        // Detached from the scene, so the prefab's own Piece never adds to the Awake count.
        prefab = GameObject::CreateDetached("Piece");
        prefab->AddComponent<Piece>();
        // Away from the origin, to tell Clone, which places the copy at zero, from CloneTransform,
        // which keeps this position.
        prefab->transform().SetLocalPosition({4, 5, 6});
    }
    // Declared first, so it is there before the prefab is made and goes after it.
    engine::Runtime rt;
    std::unique_ptr<GameObject> prefab;
    support::LogCapture log;
};

}  // namespace

TEST_F(Templates, PreparedTemplateReusesTheRecycledCopy) {
    TemplateHelper::SetUpTemplate(prefab.get());
    GameObject& parent = rt.activeScene().CreateRoot("parent");
    GameObject* a = TemplateHelper::Clone(prefab.get(), &parent);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->parent(), &parent);
    EXPECT_EQ(a->transform().localPosition(), engine::Vec3::zero());
    a->GetComponent<Piece>()->hp = 1;
    // Both hp and position are changed, because reuse treats them differently: the position goes
    // back to zero, hp stays 1.
    a->transform().SetLocalPosition({1, 1, 1});

    TemplateHelper::Destroy(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(a->activeInHierarchy());
    TemplateHelper::Destroy(a);  // twice must not hand it out twice
    EXPECT_EQ(engine::ObjectPool::Current().waitingCount(*prefab), 1u);

    Piece* again = TemplateHelper::Clone<Piece>(prefab.get());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject(), a);
    EXPECT_EQ(again->hp, 1);  // the same copy, state and all
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(a->transform().localPosition(), engine::Vec3::zero());
    EXPECT_EQ(g_awakes, 1);
    // The only pooled copy is in use again, so this call has to build another.
    GameObject* b = TemplateHelper::Clone(prefab.get());
    EXPECT_NE(b, a);
}

TEST_F(Templates, WithoutPoolEveryCloneIsNewAndDestroyDestroys) {
    GameObject* a = TemplateHelper::Clone(prefab.get());
    engine::Ref<GameObject> ref(a);
    TemplateHelper::Destroy(a);
    // A frame passes before the check, so destruction need not happen inside the Destroy call.
    rt.Step(0.02f);
    EXPECT_FALSE(ref);
    GameObject* b = TemplateHelper::Clone(prefab.get());
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(g_awakes, 2);
}

TEST_F(Templates, PrefilledCopiesWaitAsleepAndDestroyedOnesAreDiscarded) {
    TemplateHelper::SetUpTemplate(prefab.get(), 3);
    EXPECT_EQ(g_awakes, 0);
    auto& pool = engine::ObjectPool::Current();
    EXPECT_EQ(pool.waitingCount(*prefab), 3u);
    GameObject* first = TemplateHelper::Clone(prefab.get());
    // Prefilling woke nobody; a waiting copy gets its Awake when it is first handed out.
    EXPECT_EQ(g_awakes, 1);
    GameObject* second = TemplateHelper::Clone(prefab.get());
    GameObject* third = TemplateHelper::Clone(prefab.get());
    TemplateHelper::Destroy(first);
    TemplateHelper::Destroy(second);
    // The pool holds first and second at this point. With first destroyed, the next Clone must
    // pass over it and return second; the one after finds the pool empty and builds a fourth copy,
    // since third is still in use.
    rt.DestroyImmediate(first);  // gone while waiting
    EXPECT_EQ(TemplateHelper::Clone(prefab.get()), second);
    EXPECT_NE(TemplateHelper::Clone(prefab.get()), third);
    EXPECT_EQ(pool.waitingCount(*prefab), 0u);
}

TEST_F(Templates, NullTemplateIsLoggedAndPoseVariantsCopyTheTemplate) {
    TemplateHelper::SetUpTemplate(nullptr);
    EXPECT_EQ(TemplateHelper::Clone(nullptr), nullptr);
    // One line from SetUpTemplate and one from Clone.
    EXPECT_EQ(log.Count(engine::LogType::Log, "prefab is null"), 2);

    GameObject* t = TemplateHelper::CloneTransform(prefab.get());
    EXPECT_EQ(t->transform().position(), (engine::Vec3{4, 5, 6}));

    prefab->AddComponent<engine::SpriteRenderer>().sprite = "roll_red";
    GameObject* r = TemplateHelper::CloneRenderer(prefab.get());
    EXPECT_EQ(r->GetComponent<engine::SpriteRenderer>()->sprite, "roll_red");

    GameObject& panel = rt.activeScene().CreateRoot("panel");
    panel.AddComponent<engine::ui::RectTransform>();
    GameObject& item = panel.AddChild("item");
    auto& rect = item.AddComponent<engine::ui::RectTransform>();
    // Position, size and scale all differ from their defaults, so a property that was not copied
    // would show.
    rect.SetAnchoredPosition({12, -7});
    rect.SetSizeDelta({40, 30});
    item.transform().SetLocalScale({2, 2, 1});
    GameObject* copy = TemplateHelper::CloneRectTransform(&item);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &panel);
    auto* copyRect = engine::ui::RectTransform::Of(*copy);
    ASSERT_NE(copyRect, nullptr);
    EXPECT_EQ(copyRect->anchoredPosition(), (engine::Vec2{12, -7}));
    EXPECT_EQ(copyRect->sizeDelta(), (engine::Vec2{40, 30}));
    EXPECT_EQ(copy->transform().localScale(), (engine::Vec3{2, 2, 1}));
}
