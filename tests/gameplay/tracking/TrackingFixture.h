#pragma once
// A live recording hub, a registered level play and fresh records, with a level in a known state:
// level 7 played in the second session since its first start, 83 s long, 12 taps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/base/Pool.h"
#include "core/data/DateTime.h"
#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "gameplay/play/GamePlayGroup.h"
#include "platform/engine/Runtime.h"
#include "support/FakeHub.h"

namespace trackingtest {

class TrackingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        play = &rt.activeScene().CreateRoot("GamePlay").AddComponent<Zorvo::GamePlayGroup>();
        play->LocateGroup();
        player = Zorvo::Pool::Get<Zorvo::PlayerSecret>();
        game = Zorvo::Pool::Get<Zorvo::Game>();

        player->session = 5;
        player->sessionStartLevel = 4;
        player->level = 7;
        player->levelTracking = 7;
        player->levelFirstTime = 7;
        game->timeStartLevel = Zorvo::DateTime::FromLocal(2026, 3, 1, 10, 0, 0);
        game->timeEndLevel = Zorvo::DateTime::FromLocal(2026, 3, 1, 10, 1, 23);
        play->moveCount = 12;
    }
    const support::PushedEvent& Only() const {
        EXPECT_EQ(hub.events.size(), 1u);
        static const support::PushedEvent s_None;
        return hub.events.empty() ? s_None : hub.events.back();
    }

    engine::Runtime rt;
    support::FakeHub hub;
    Zorvo::GamePlayGroup* play = nullptr;
    Zorvo::PlayerSecret* player = nullptr;
    Zorvo::Game* game = nullptr;
};

}  // namespace trackingtest
