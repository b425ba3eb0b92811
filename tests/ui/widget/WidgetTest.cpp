/*
 * Checks a handful of small scene components and a static text helper: banner sizing, camera
 * width, rotation, frame animation and the joining of captions. Components that live by the clock
 * are set up, stepped with chosen frame times and then read, while the banner and caption calls
 * act at once. Unusable sizes must leave the last good value standing. The caption records are
 * static and outlive a test, so the test that uses them clears them before and after.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/Text.h"
#include "tests/ui/UiFixture.h"
#include "ui/localization/LocalizationWrapper.h"
#include "ui/widget/AutoRotate.h"
#include "ui/widget/BannerAds.h"
#include "ui/widget/BannerAdsUI.h"
#include "ui/widget/CameraMatchWidth.h"
#include "ui/widget/LoopFrames.h"

using namespace Zorvo;
using engine::GameObject;
using engine::Vec3;

namespace {
class Widgets : public uitest::UiTest {};
}  // namespace

TEST_F(Widgets, BannerBackdropSizing) {
    GameObject& canvas = MakeCanvas();
    GameObject& backdrop = MakeRect(canvas, "Backdrop", 1080, 50);
    auto& banner = backdrop.AddComponent<BannerAds>();
    GameObject& slot = MakeRect(canvas, "Slot", 1080, 50);
    auto& layout = slot.AddComponent<engine::ui::LayoutElement>();
    auto& slotUI = slot.AddComponent<BannerAdsUI>();
    auto* backRect = engine::ui::RectTransform::Of(backdrop);
    auto* slotRect = engine::ui::RectTransform::Of(slot);

    // The two widgets answer the same request differently: the backdrop takes the height as asked,
    // while the slot holds it between 100 and 400. Asking for 60 gives 60 and 100, 250 gives 250
    // for both, and 500 gives 500 and 400.
    struct Case {
        float asked, backdrop, slot;
    };
    for (Case c : {Case{60, 60, 100}, Case{100, 100, 100}, Case{250, 250, 250}, Case{400, 400, 400},
                   Case{500, 500, 400}, Case{0, 0, 100}}) {
        SCOPED_TRACE(c.asked);
        banner.SetBannerHeight(c.asked);
        slotUI.SetSize(c.asked);
        EXPECT_FLOAT_EQ(backRect->rect().height, c.backdrop);
        EXPECT_FLOAT_EQ(backRect->rect().width, 1080);
        EXPECT_FLOAT_EQ(slotRect->rect().height, c.slot);
        // A parent layout can size the slot by its minHeight, so this value must follow the height
        // of the rectangle.
        EXPECT_FLOAT_EQ(layout.minHeight, c.slot);
    }
    // Garbage from the ad network leaves the last good size.
    banner.SetBannerHeight(NAN);
    banner.SetBannerHeight(-5);
    slotUI.SetSize(NAN);
    // The last case of the loop asked for 0, so 0 and 100 are the sizes that the refused values
    // must leave alone.
    EXPECT_FLOAT_EQ(backRect->rect().height, 0);
    EXPECT_FLOAT_EQ(slotRect->rect().height, 100);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "BannerAds: banner height -5.000000 refused"), 1);

    // A slot without a layout element or without a rectangle takes what it has.
    GameObject& plain = rt.activeScene().CreateRoot("Plain");
    plain.AddComponent<BannerAdsUI>().SetSize(300);
    // SetSize has to get by without a rectangle and must not add one by itself.
    EXPECT_EQ(engine::ui::RectTransform::Of(plain), nullptr);
}

TEST_F(Widgets, CameraMatchWidthKeepsTheSceneWidthOnEveryScreenShape) {
    GameObject& go = rt.activeScene().CreateRoot("Camera");
    auto& camera = go.AddComponent<engine::Camera>();
    auto& match = go.AddComponent<CameraMatchWidth>();
    struct Case {
        int w, h;
        float sceneWidth, size;
    };
    // The orthographic size is half the visible height: scene width / screen width * 0.5 * screen
    // height. For 10 units on 1920 x 1080 that is 10 / 1920 * 0.5 * 1080 = 2.8125.
    for (Case c : {Case{1080, 1920, 10, 10.0f / 1080 * 0.5f * 1920}, Case{1080, 2400, 10, 11.1111f},
                   Case{1536, 2048, 10, 6.6667f}, Case{540, 960, 6, 5.3333f}, Case{1920, 1080, 10, 2.8125f}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        rt.application().screenWidth = c.w;
        rt.application().screenHeight = c.h;
        match.sceneWidth = c.sceneWidth;
        // The size is worked out during the frame, so the screen and the scene width have to be
        // set before this step.
        rt.Step(0.016f);
        EXPECT_NEAR(camera.orthographicSize, c.size, 1e-3);
        // Works back from the result: twice the size is the visible height, and the aspect turns
        // it into a width. For 1920 x 1080 this is 2.8125 * 2 * 1.7778 = 10.
        EXPECT_NEAR(camera.orthographicSize * 2 * camera.aspect(), c.sceneWidth, 1e-3) << "visible width";
    }
    EXPECT_NEAR(CameraMatchWidth::OrthographicSizeFor(10, 1080, 1920), 8.8889f, 1e-4);
    // A screen without area keeps the last size, with one warning.
    rt.application().screenWidth = 0;
    // Three bad frames may give only one warning. The 1080 in its text and the kept size both come
    // from the last case of the loop.
    rt.StepFrames(3);
    EXPECT_NEAR(camera.orthographicSize, 2.8125f, 1e-4);
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "CameraMatchWidth: screen 0 x 1080 has no area; orthographic size kept"),
              1);
}

TEST_F(Widgets, AutoRotateTurnsAboutItsOwnOrTheWorldsAxes) {
    GameObject& parent = rt.activeScene().CreateRoot("Tilted");
    // The tilt makes the two spaces differ. Under an upright parent both children would turn alike
    // and a mix-up would go unnoticed.
    parent.transform().SetLocalRotation(engine::Quat::Euler(90, 0, 0));
    GameObject& local = parent.AddChild("Local");
    // The space is left at its default, which turns the object about its own axes.
    local.AddComponent<AutoRotate>().rotateVector = {0, 0, 90};
    GameObject& world = parent.AddChild("World");
    auto& w = world.AddComponent<AutoRotate>();
    w.rotateVector = {0, 0, 90};
    w.rotateSpace = AutoRotate::spaceEnum::World;
    rt.StepFrames(10, 0.1f);
    // One second at 90 degrees per second.
    EXPECT_LT(engine::Angle(local.transform().localRotation(), engine::Quat::Euler(0, 0, 90)), 0.05f);
    // The world turn stands on the left, so it is applied after the tilt and about the world's z
    // axis. The other child is compared by its local rotation, where the tilt plays no part.
    EXPECT_LT(engine::Angle(world.transform().rotation(),
                            engine::Quat::Euler(0, 0, 90) * engine::Quat::Euler(90, 0, 0)),
              0.05f);
}

TEST_F(Widgets, LoopFramesStepsOneFramePerPeriodNeverMoreThanOnePerDrawnFrame) {
    GameObject& go = rt.activeScene().CreateRoot("Anim");
    auto& sprite = go.AddComponent<engine::SpriteRenderer>();
    // The object has both a renderer and an image because LoopFrames must put the same frame into
    // each.
    auto& image = go.AddComponent<engine::ui::Image>();
    auto& loop = go.AddComponent<LoopFrames>();
    loop.listFrames = {"f0", "f1", "f2"};
    struct Case {
        int fps;
        float frame;
        int frames;
        int changes;
    };
    // 60 fps drawn at 30 Hz: one change per drawn frame. 10 fps at 60 Hz: one change per six frames.
    for (Case c : {Case{60, 1.0f / 30, 30, 30}, Case{60, 1.0f / 60, 60, 60}, Case{10, 1.0f / 60, 60, 10}}) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps at " << 1 / c.frame << " Hz");
        loop.fps = c.fps;
        int changes = 0;
        int last = loop.currentFrame();
        for (int i = 0; i < c.frames; ++i) {
            rt.Step(c.frame);
            // Counts whether a step changed the frame, not how far it moved; the order of the
            // frames is checked further down.
            if (loop.currentFrame() != last) ++changes;
            last = loop.currentFrame();
        }
        EXPECT_EQ(changes, c.changes);
    }
    EXPECT_EQ(sprite.sprite, loop.listFrames[loop.currentFrame()]);
    EXPECT_EQ(image.sprite, sprite.sprite);
    // The frames wrap around in order.
    std::vector<std::string> seen;
    // At 60 fps each step of 1/60 s brings a new frame, so four steps through three frames must
    // include a wrap.
    loop.fps = 60;
    for (int i = 0; i < 4; ++i) {
        rt.Step(1.0f / 60);
        seen.push_back(sprite.sprite);
    }
    // The earlier cases decide where the loop stands, so the expected order starts from the first
    // frame seen. If that is f1, next is 1 and the four are f1, f2, f0, f1.
    int next = (std::find(loop.listFrames.begin(), loop.listFrames.end(), seen[0]) - loop.listFrames.begin());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(seen[i], loop.listFrames[(next + i) % 3]);
}

TEST_F(Widgets, LocalizationPutsTextTogetherUntranslated) {
    LocalizationWrapper::listTextTransInfo().clear();
    GameObject& canvas = MakeCanvas();
    auto& text = MakeRect(canvas, "Caption").AddComponent<engine::ui::Text>();
    rt.application().systemLanguage = "Vietnamese";
    EXPECT_EQ(LocalizationWrapper::CurrentLanguage(), "Vietnamese");
    EXPECT_EQ(LocalizationWrapper::GetTranslation("LEVEL"), "LEVEL");
    // The prefix is the last argument but goes in front: "> " + "LEVEL" + " 12".
    LocalizationWrapper::Translation(&text, "LEVEL", " 12", "> ");
    EXPECT_EQ(text.text, "> LEVEL 12");
    // The pieces are joined in order with nothing between them, and either value of the flag
    // leaves its piece unchanged here.
    LocalizationWrapper::Translation(&text, {{"A", true}, {"B", false}});
    EXPECT_EQ(text.text, "AB");
    ASSERT_EQ(LocalizationWrapper::listTextTransInfo().size(), 1u) << "one record per text";
    // The two pieces come from the second call, so it replaced the record of the first one.
    EXPECT_EQ(LocalizationWrapper::listTextTransInfo()[0].listContent.size(), 2u);
    LocalizationWrapper::Translation(nullptr, "X");
    EXPECT_EQ(LocalizationWrapper::listTextTransInfo().size(), 1u);
    LocalizationWrapper::listTextTransInfo().clear();
}
