#include "ui/effect/ConfettiGroup.h"

#include "core/base/Pool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"

namespace Zorvo {

void ConfettiGroup::LocateGroup() { Pool::Set<ConfettiGroup>(this); }

void ConfettiGroup::ShowConfetti() { StartCoroutine(ShowRoutine()); }

void ConfettiGroup::StopConfetti() {
    StopAllCoroutines();
    // Stopped routines are collected later; their count is settled here.
    m_Running = 0;
    ++m_Generation;
    if (!gameObject()) return;
    for (auto& child : gameObject()->children())
        if (auto* ps = child->GetComponent<engine::ParticleSystem>()) ps->Stop();
}

engine::Vec3 ConfettiGroup::PickPosition(const std::vector<engine::Vec3>& taken) const {
    engine::Vec3 candidate;
    for (int i = 0; i < CANDIDATES; ++i) {
        float x = engine::Random::Range(areaX.x, areaX.y);
        float y = engine::Random::Range(areaY.x, areaY.y);
        candidate = {x, y, BURST_Z};
        bool free = true;
        for (const engine::Vec3& p : taken)
            if (engine::Distance(p, candidate) < radiusNoOverlap) {
                free = false;
                break;
            }
        if (free) return candidate;
    }
    return candidate;
}

engine::Routine ConfettiGroup::ShowRoutine() {
    // Counts the show down however it ends: finished, stopped, or dropped with its object.
    struct RunningGuard {
        engine::Ref<ConfettiGroup> owner;
        int generation;
        explicit RunningGuard(ConfettiGroup* g) : owner(g), generation(g->m_Generation) { ++g->m_Running; }
        ~RunningGuard() {
            if (owner && owner->m_Generation == generation) --owner->m_Running;
        }
    } guard(this);

    std::vector<engine::Vec3> taken;
    // Children added or removed during the show are taken as they are at each step.
    for (size_t i = 0; gameObject() && i < gameObject()->childCount(); ++i) {
        engine::GameObject* child = gameObject()->child(i);
        auto* ps = child->GetComponent<engine::ParticleSystem>();
        if (!ps) continue;
        engine::Vec3 at = PickPosition(taken);
        child->transform().SetLocalPosition(at);
        ps->Play();
        taken.push_back(at);
        co_await engine::WaitForSeconds{BURST_INTERVAL};
    }
}

}  // namespace Zorvo
