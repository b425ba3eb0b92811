/*
 * Runs an EffectCoinGroup through whole flights on the virtual clock and checks where its coins
 * are, when it pays out and when it saves. The fixture loads a scene with an event bus, a probe
 * that notes save times, one inactive template coin and the two end points, and steps a frame
 * before the test body runs. Fly stamps the start time, so payouts and saves are read as offsets
 * from it. The waiting loops give up after two seconds of game time, so a missing event fails an
 * assertion instead of hanging the run.
 */
#include <gtest/gtest.h>

#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "platform/engine/SpriteRenderer.h"
#include "tests/ui/UiFixture.h"
#include "ui/effect/EffectCoinGroup.h"

using namespace Zorvo;
using engine::GameObject;
using engine::Vec3;

namespace {

// Hears the bus and notes when each "SAVE_DATA" came.
class SaveProbe : public _BaseBehaviour, public IController, public IEventListener {
public:
    std::vector<double> saves;
    bool IsActive() const override { return gameObject()->activeSelf(); }
    void LocateController() override {}
    void OnEventRaise(std::string_view gameEvent, const EventParam&) override {
        if (gameEvent == EventList::SAVE_DATA) saves.push_back(engine::Time::Get().time);
    }
};

class CoinFly : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        rt.LoadScene("game", [this](engine::Scene& s) {
            GameObject& bus = s.CreateRoot("Bus");
            bus.AddComponent<EventController>();
            probe = &bus.AddChild("Probe").AddComponent<SaveProbe>();
            GameObject& root = s.CreateRoot("Coins");
            coins = &root.AddComponent<EffectCoinGroup>();
            GameObject& coin = root.AddChild("Coin");
            coin.AddComponent<engine::SpriteRenderer>();
            // Scaled to 2 so that the later check for unit scale proves the effect sets the scale
            // itself.
            coin.transform().SetLocalScale({2, 2, 2});
            coin.SetActive(false);
            coins->coinTemplate = &coin;
            GameObject& from = s.CreateRoot("From");
            from.transform().SetPosition(FROM);
            GameObject& to = s.CreateRoot("To");
            to.transform().SetPosition(TO);
            coins->coinMoveFromT = &from;
            coins->coinMoveToT = &to;
        });
        // The load callback fills in probe and coins, so both are touched only after this step.
        rt.Step(0.01f);
        coins->actionAddGold = [this](int amount) { gold.emplace_back(engine::Time::Get().time, amount); };
    }
    int ActiveCoins() const {
        int n = 0;
        for (auto& c : coins->coins()) n += c->activeSelf() ? 1 : 0;
        return n;
    }
    double Since(double t) const { return t - start; }
    // Starts the effect and remembers when.
    void Fly(int add, int count) {
        // Taken before ShowEffect, so offsets count from the very start of the burst.
        start = engine::Time::Get().time;
        coins->ShowEffect(add, count);
    }

    static constexpr Vec3 FROM{0, -2, 0};
    static constexpr Vec3 TO{3, 6, 0};
    SaveProbe* probe = nullptr;
    EffectCoinGroup* coins = nullptr;
    std::vector<std::pair<double, int>> gold;
    double start = 0;
};

}  // namespace

TEST_F(CoinFly, BurstFlightPayoutAndSaveFollowTheTimeline) {
    EXPECT_EQ(Pool::Get<EffectCoinGroup>(), coins);
    Fly(25, 10);
    ASSERT_EQ(coins->coins().size(), 10u);
    EXPECT_EQ(ActiveCoins(), 10);
    // No frame has run yet: the coins must sit exactly on the start point, not already scattered.
    for (auto& c : coins->coins()) {
        EXPECT_EQ(c->transform().position(), FROM);
        EXPECT_EQ(c->transform().localScale(), Vec3::one());
    }
    // Small enough to hit the short times exactly: 0.15 s is 15 frames here, while the default 0.1
    // would round to two frames and overshoot to 0.2 s.
    const float dt = 0.01f;
    // Burst: 0.15 s, every coin ends within spawnRadius of the start.
    Advance(0.15, dt);
    for (auto& c : coins->coins()) {
        Vec3 p = c->transform().position();
        EXPECT_LE(engine::Distance(p, FROM), 0.8f + 1e-4f);
        EXPECT_EQ(p.z, FROM.z);
    }
    // First landing at 0.15 + 0.02 + 0.5 pays out; the tenth lands at 0.15 + 0.2 + 0.5 with the save.
    while (gold.empty() && Since(engine::Time::Get().time) < 2) rt.Step(dt);
    ASSERT_EQ(gold.size(), 1u);
    EXPECT_NEAR(Since(gold[0].first), 0.67, 1e-3);
    // The first landing pays the whole amount, not a tenth of it.
    EXPECT_EQ(gold[0].second, 25);
    // Landings are 0.02 s apart, two frames, so just one coin has gone at this point.
    EXPECT_EQ(ActiveCoins(), 9);
    EXPECT_TRUE(probe->saves.empty());
    while (probe->saves.empty() && Since(engine::Time::Get().time) < 2) rt.Step(dt);
    ASSERT_EQ(probe->saves.size(), 1u);
    EXPECT_NEAR(Since(probe->saves[0]), 0.85, 1e-3);
    EXPECT_EQ(ActiveCoins(), 0);
    for (auto& c : coins->coins()) EXPECT_EQ(c->transform().position(), TO);
    // Another second shows that neither the payout nor the save repeats once the flight is over.
    Advance(1.0);
    EXPECT_EQ(probe->saves.size(), 1u);
    EXPECT_EQ(gold.size(), 1u);
}

TEST_F(CoinFly, CoinsAreMadeOnlyAsNeededAndSparesWaitHiddenAtTheStart) {
    Fly(0, 4);
    EXPECT_EQ(coins->coins().size(), 4u);
    // Longer than a flight of even twelve coins, whose last landing is due at 0.15 + 12 x 0.02 +
    // 0.5 = 0.89 s.
    Advance(1.0);
    Fly(0, 10);
    EXPECT_EQ(coins->coins().size(), 10u) << "six more";
    Advance(1.0);
    Fly(0, 12);
    Advance(1.0);
    Fly(0, 10);
    ASSERT_EQ(coins->coins().size(), 12u);
    EXPECT_EQ(ActiveCoins(), 10);
    // The flight takes coins from the front of the list, so the spares are the last two. The
    // flight of twelve left them at the target, so being at FROM means they were moved back.
    for (size_t i = 10; i < 12; ++i) {
        EXPECT_FALSE(coins->coins()[i]->activeSelf());
        EXPECT_EQ(coins->coins()[i]->transform().position(), FROM);
    }
}

TEST_F(CoinFly, ARestartDropsTheRunningFlight) {
    Fly(5, 10);
    // Past the burst but well before the first landing at 0.67 s, so the first flight has paid
    // nothing when the second replaces it.
    Advance(0.3, 0.05f);
    Fly(7, 10);
    while (probe->saves.empty() && Since(engine::Time::Get().time) < 2) rt.Step(0.01f);
    ASSERT_EQ(probe->saves.size(), 1u) << "only the second flight saves";
    EXPECT_NEAR(Since(probe->saves[0]), 0.85, 1e-3);
    ASSERT_EQ(gold.size(), 1u);
    EXPECT_EQ(gold[0].second, 7);
}

TEST_F(CoinFly, MissingTemplateIsLoggedAndNothingFlies) {
    // No flight has run before, so there are no earlier coins to fall back on and the logged count
    // is 0.
    coins->coinTemplate = nullptr;
    Fly(0, 3);
    EXPECT_TRUE(coins->coins().empty());
    EXPECT_EQ(
        log.Count(engine::LogType::Error, "EffectCoinGroup 'Coins' has no coinTemplate; flying the 0 coins it has"), 1);
}
