#pragma once
// A runtime with the shipped roll template and tray layout, a registered level play (the input lock
// and the undo history), a small colour table and the default animation timings; plus the level
// play's tap timeline, so a test sees when input would be unlocked after a placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/base/Pool.h"
#include "core/data/PlayerSecret.h"
#include "gameplay/config/GameConfig.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/roll/RollTemplateLoader.h"
#include "gameplay/roll/ToiletRoll.h"
#include "gameplay/tray/Tray.h"
#include "gameplay/tray/TrayLayoutLoader.h"
#include "gameplay/tray/TraySlot.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweens.h"
#include "tests/gameplay/ColorTableSupport.h"

namespace Zorvo::traytest {

constexpr float FRAME = 1.0f / 120.0f;
// A delayed call fires in the first frame at or after its time: two chained waits end at most two
// frames late.
constexpr double LATE = 2.5 * FRAME;
constexpr int COLOR_COUNT = 8;
constexpr int E = -1;  // an empty slot in a row
enum Color : int { A = 0, B, C, D, F, G, H, X };

// What the tray looked like when the level play would have unlocked input.
struct TapTimeline {
    int slot = -1;
    double unlockAt = -1;
    std::vector<int> colorsAtUnlock;
    bool pendingAtUnlock = true;
    bool atRestAtUnlock = false;
};

class TrayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        config = gameplaytest::ColorTableConfig(COLOR_COUNT);
        Pool::Set(config);

        play = &rt.activeScene().CreateRoot("GamePlay").AddComponent<GamePlayGroup>();
        play->LocateGroup();

        rollTemplate = LoadRollTemplateFile(std::string(UNWIND_ASSETS_DIR) + "/" + ROLL_TEMPLATE_FILE);
        ASSERT_TRUE(rollTemplate.ok());
        TrayLayoutLoadResult layout = LoadTrayLayoutFile(std::string(UNWIND_ASSETS_DIR) + "/" + TRAY_LAYOUT_FILE);
        ASSERT_TRUE(layout.ok());
        trayTemplate = BuildTrayTemplate(layout.layout, *rollTemplate.root);
        tray = rt.Instantiate(*trayTemplate.root).GetComponent<Tray>();
        ASSERT_NE(tray, nullptr);
        ASSERT_EQ(tray->slotCount(), 7);
        // The level play initialises its tray when it starts, in the first frame.
        play->tray = tray;
        rt.StepFrames(1, FRAME);
        m_start = Now();
    }

    engine::MaterialPtr Paper(int colorID) const { return config->colorConfig.listMaterials[colorID]; }
    AnimationConfig& anim() { return config->animationConfig; }

    TraySlot& Slot(int i) const { return *tray->slot(i); }
    ToiletRoll& Roll(int i) const { return *Slot(i).toiletRoll; }

    // Puts colours straight into the first slots, as earlier placements would have left them.
    void Fill(const std::vector<int>& colors) {
        for (size_t i = 0; i < colors.size(); ++i)
            if (colors[i] >= 0) Slot(static_cast<int>(i)).SetContent(colors[i], false, false, false);
    }
    // A whole row: the given slots, then empty ones.
    std::vector<int> Row(std::vector<int> leading) const {
        leading.resize(static_cast<size_t>(tray->slotCount()), E);
        return leading;
    }
    std::vector<int> Colors() const {
        std::vector<int> out;
        for (int i = 0; i < tray->slotCount(); ++i) out.push_back(Slot(i).colorID);
        return out;
    }

    static bool Near(engine::Vec3 a, engine::Vec3 b) {
        return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
    }
    bool RollAtRest(int i) const {
        const ToiletRoll& roll = Roll(i);
        return Near(roll.transform()->position(), Slot(i).rollPosition()) &&
               Near(roll.transform()->localScale(), Slot(i).rollScale());
    }
    // Every held colour is shown by its own slot's roll, at rest and in that colour; empty slots show
    // nothing.
    ::testing::AssertionResult ShowsAtRest() const {
        for (int i = 0; i < tray->slotCount(); ++i) {
            const TraySlot& s = Slot(i);
            const ToiletRoll& roll = *s.toiletRoll;
            const bool shown = roll.gameObject()->activeSelf();
            if (s.colorID < 0) {
                if (shown) return ::testing::AssertionFailure() << "empty slot " << i << " shows its roll";
                continue;
            }
            if (!shown) return ::testing::AssertionFailure() << "slot " << i << " hides its roll";
            if (!RollAtRest(i)) return ::testing::AssertionFailure() << "slot " << i << "'s roll is not at rest";
            if (roll.outerDown->material() != Paper(s.colorID))
                return ::testing::AssertionFailure()
                       << "slot " << i << "'s roll is not painted in colour " << s.colorID;
        }
        return ::testing::AssertionSuccess();
    }

    double Now() { return rt.time().unscaledTime; }
    void Seconds(double s) { rt.StepSeconds(s, FRAME); }
    // Runs to `t` seconds after the end of SetUp.
    void Until(double t) {
        if (m_start + t > Now()) Seconds(m_start + t - Now());
    }

    // The level play's timeline of one accepted tap: place the colour; after the longer of the roll's
    // re-forming and the grow, clear a triple; after the seconds the tray reported, unlock.
    std::shared_ptr<TapTimeline> Tap(int colorID) {
        auto out = std::make_shared<TapTimeline>();
        play->SetIsLockClick(true);
        const Tray::Placement placed = tray->Place(colorID);
        out->slot = placed.slot;
        const float wait = std::max(anim().durationRotateRoll, anim().durationScaleZeroToOne);
        tween::Tweens::Current().DelayedCall(
            wait,
            [this, out, placed] {
                const float settle = placed.seconds + tray->ClearTriple();
                tween::Tweens::Current().DelayedCall(
                    settle,
                    [this, out] {
                        play->SetIsLockClick(false);
                        out->unlockAt = Now();
                        out->colorsAtUnlock = Colors();
                        out->pendingAtUnlock = tray->HasPendingChanges();
                        out->atRestAtUnlock = static_cast<bool>(ShowsAtRest());
                    },
                    true);
            },
            true);
        return out;
    }

    engine::Runtime rt;
    std::shared_ptr<GameConfig> config;
    GamePlayGroup* play = nullptr;
    RollTemplateLoadResult rollTemplate;
    TrayTemplate trayTemplate;
    Tray* tray = nullptr;

private:
    double m_start = 0;
};

}  // namespace Zorvo::traytest
