/*
 * Flies a pool of coin objects from one point to another with a single tween sequence per group. A
 * show kills the group's previous sequence, tops up the pool from the template, hides all coins at
 * the start point, then schedules a burst, the staggered flights and the callbacks. Sequences are
 * found again by TweenID, which OnDestroy uses too.
 */
#include "ui/effect/EffectCoinGroup.h"

#include <cmath>

#include "core/base/Pool.h"
#include "core/base/TemplateHelper.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweens.h"

namespace Zorvo {

namespace {

// Uniform over the unit disc.
engine::Vec2 InsideUnitCircle() {
    float angle = engine::Random::value() * 2.0f * engine::PI;
    // The square root evens out the density, since area grows with the radius squared: a value of
    // 0.25 gives radius 0.5, the circle holding a quarter of the area.
    float radius = std::sqrt(engine::Random::value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace

void EffectCoinGroup::LocateGroup() { Pool::Set<EffectCoinGroup>(this); }

std::string EffectCoinGroup::TweenID() const {
    return "EffectCoin" + std::to_string(gameObject() ? gameObject()->GetInstanceID() : GetInstanceID());
}

void EffectCoinGroup::OnDestroy() {
    // At shutdown the runtime may already be gone, and then the tween system is not touched.
    if (engine::Runtime::TryCurrent()) tween::Tweens::Current().KillById(TweenID());
}

void EffectCoinGroup::ShowEffect(int addNumber, int coinNumber) {
    // Returns before the other overload runs, so a show already under way is left alone.
    if (!coinMoveFromT || !coinMoveToT) {
        engine::Log::Error("EffectCoinGroup '" + name() + "' needs coinMoveFromT and coinMoveToT; no coins flown");
        return;
    }
    ShowEffect(addNumber, coinNumber, coinMoveFromT->transform().position(), coinMoveToT->transform().position());
}

void EffectCoinGroup::ShowEffect(int addNumber, int coinNumber, engine::Vec3 from, engine::Vec3 to) {
    tween::Tweens& tw = tween::Tweens::Current();
    // Must come before the coins are reset, or old tweens would go on moving the coins this show
    // reuses.
    tw.KillById(TweenID());
    if (coinNumber < 0) {
        engine::Log::Warning("EffectCoinGroup: coin number " + std::to_string(coinNumber) + " taken as 0");
        coinNumber = 0;
    }
    // Coins destroyed elsewhere are forgotten, not flown.
    std::erase_if(m_ListCoin, [](const engine::Ref<engine::GameObject>& c) { return !c; });
    if (static_cast<int>(m_ListCoin.size()) < coinNumber && !coinTemplate) {
        engine::Log::Error("EffectCoinGroup '" + name() + "' has no coinTemplate; flying the " +
                           std::to_string(m_ListCoin.size()) + " coins it has");
        coinNumber = static_cast<int>(m_ListCoin.size());
    }
    // The pool grows but is not trimmed: after a show of 10, a show of 4 reuses the first four.
    while (static_cast<int>(m_ListCoin.size()) < coinNumber) {
        engine::GameObject* coin = TemplateHelper::Clone(coinTemplate.get(), coinTemplate->parent());
        coin->transform().SetLocalScale(engine::Vec3::one());
        m_ListCoin.emplace_back(coin);
    }
    // Covers the whole pool, not just the coins about to fly, because a killed show can leave
    // others visible in mid-air.
    for (auto& coin : m_ListCoin) {
        coin->transform().SetPosition(from);
        coin->SetActive(false);
    }

    const float burstTime = timeFly * BURST_SHARE;
    tween::Sequence sequence = tw.NewSequence();
    sequence.SetId(TweenID());
    for (int k = 0; k < coinNumber; ++k) {
        engine::GameObject* coin = m_ListCoin[k].get();
        engine::Vec2 p = InsideUnitCircle();
        coin->SetActive(true);
        engine::Vec3 spot{from.x + p.x * spawnRadius, from.y + p.y * spawnRadius, from.z};
        sequence.Insert(0, tw.Move(coin->transform(), spot, burstTime).SetEase(tween::Ease::InQuart));
        // With the default times the burst ends at 0.15 s; coin 0 leaves at 0.17 and lands at
        // 0.67, coin 9 leaves at 0.35 and lands at 0.85.
        float start = burstTime + (k + 1) * FLIGHT_STAGGER;
        sequence.Insert(start, tw.Move(coin->transform(), to, timeFly).SetEase(tween::Ease::InQuart));
        engine::Ref<engine::GameObject> ref(coin);
        sequence.InsertCallback(start + timeFly, [ref] {
            if (ref) ref->SetActive(false);
        });
    }
    engine::Ref<EffectCoinGroup> self(this);
    // Timed to coin 0's landing and inserted once, so the full amount is paid in one call however
    // many coins fly. With no coins nothing is paid.
    if (coinNumber > 0)
        sequence.InsertCallback(burstTime + FLIGHT_STAGGER + timeFly, [self, addNumber] {
            if (self && self->actionAddGold) self->actionAddGold(addNumber);
        });
    sequence.OnComplete([] { EventController::RaiseEvent(EventList::SAVE_DATA); });
}

}  // namespace Zorvo
