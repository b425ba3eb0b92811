#include "gameplay/play/FlyEffect.h"

#include "core/base/TemplateHelper.h"
#include "gameplay/config/AnimationConfig.h"
#include "gameplay/roll/RollAssets.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

namespace Zorvo {

void FlyEffect::SetUp(engine::ParticleSystem* trailParticle, float startSize, float endSize) {
    m_TrailParticle = trailParticle;
    m_StartSize = startSize;
    m_EndSize = endSize;
}

void FlyEffect::Init(engine::Vec3 targetPos, engine::MaterialPtr material) {
    if (engine::ParticleSystem* trail = m_TrailParticle.get()) {
        trail->SetSharedMaterial(std::move(material));
        // A recycled copy starts over: no particles of its last flight, the start size again.
        trail->Clear();
        trail->startSize = m_StartSize;
        trail->Play();
    } else {
        engine::Log::Warning("FlyEffect: no trail particle system; the flight has no trail");
    }
    m_Tween.Kill();
    m_SizeTween.Kill();
    m_IsFlying = true;
    if (StartCoroutine(Flight(targetPos)) == 0) {
        // An inactive copy runs no routine: do not leave it out of its pool.
        engine::Log::Warning("FlyEffect: the flight could not start; the copy goes back at once");
        Land();
    }
}

engine::Routine FlyEffect::Flight(engine::Vec3 targetPos) {
    co_await engine::NextFrame{};
    const float duration = RollAnimation().durationRotateRoll;
    tween::Tweens& tweens = tween::Tweens::Current();
    // Captures stay pointer-sized so this frame allocates nothing. `this` is safe: OnDisable kills
    // both tweens before the effect can go, and the size tween dies with the trail it writes into.
    m_Tween = tweens.Move(*transform(), targetPos, duration).SetTarget(gameObject()).OnComplete([this] { Land(); });
    if (engine::ParticleSystem* trail = m_TrailParticle.get()) {
        m_SizeTween = tweens.To(&trail->startSize, m_EndSize, duration).SetEase(tween::Ease::InCubic).SetTarget(trail);
        // The getter is read when the tween starts: make sure it starts from the authored size.
        trail->startSize = m_StartSize;
    }
}

void FlyEffect::Land() {
    m_IsFlying = false;
    // Called from the move's own completion: that handle is done with.
    m_Tween = tween::Tween{};
    if (engine::ParticleSystem* trail = m_TrailParticle.get()) trail->Stop();
    TemplateHelper::Destroy(gameObject());
}

void FlyEffect::OnDisable() {
    // Recycled or switched off mid-flight: nothing of this flight may move the copy later.
    m_Tween.Kill();
    m_SizeTween.Kill();
    m_IsFlying = false;
}

FlyEffectTemplate BuildFlyEffectTemplate(std::string name, float startSize, float endSize) {
    FlyEffectTemplate out;
    out.root = engine::GameObject::CreateDetached(std::move(name));
    auto& trail = out.root->AddComponent<engine::ParticleSystem>();
    // A trail: particles stay where they were emitted while the effect moves on.
    trail.simulationSpace = engine::ParticleSimulationSpace::World;
    trail.shape = engine::ParticleShape::Point;
    trail.loop = true;
    trail.playOnAwake = false;
    trail.startSpeed = 0;
    trail.startLifetime = 0.25f;
    trail.rateOverTime = 120;
    trail.maxParticles = 64;
    trail.startSize = startSize;
    trail.useUnscaledTime = true;
    out.effect = &out.root->AddComponent<FlyEffect>();
    out.effect->SetUp(&trail, startSize, endSize);
    return out;
}

}  // namespace Zorvo
