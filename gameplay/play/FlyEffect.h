#pragma once
// The trail that flies from a tapped roll to the tray slot taking its colour. Copies come from the
// fly-effect template through TemplateHelper and go back to its pool when they land.
#include <memory>
#include <string>

#include "core/base/BaseBehaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tween.h"

namespace engine {
class ParticleSystem;
}

namespace Zorvo {

class FlyEffect : public BaseBehaviour {
public:
    ENGINE_CLONEABLE(FlyEffect)
    FlyEffect() = default;

    // Authored: the trail and its particle size at the start and at the end of the flight.
    void SetUp(engine::ParticleSystem* trailParticle, float startSize, float endSize);
    engine::ParticleSystem* trailParticle() const { return m_TrailParticle.get(); }
    float startSize() const { return m_StartSize; }
    float endSize() const { return m_EndSize; }

    // The trail takes `material`; the flight to `targetPos` (world) starts on the next frame and
    // lasts durationRotateRoll, then the copy goes back to its pool.
    void Init(engine::Vec3 targetPos, engine::MaterialPtr material);
    // Flying (Init called, not yet landed).
    bool isFlying() const { return m_IsFlying; }

    void OnDisable() override;

    // A copy keeps the authored settings; its flight starts fresh.
    static constexpr auto CloneFields() {
        return std::tuple{engine::Field{"m_TrailParticle", &FlyEffect::m_TrailParticle},
                          engine::Field{"m_StartSize", &FlyEffect::m_StartSize},
                          engine::Field{"m_EndSize", &FlyEffect::m_EndSize}};
    }

private:
    engine::Routine Flight(engine::Vec3 targetPos);
    void Land();

    engine::Ref<engine::ParticleSystem> m_TrailParticle;
    float m_StartSize = 0.3f;
    float m_EndSize = 0.1f;
    tween::Tween m_Tween;
    tween::Tween m_SizeTween;
    bool m_IsFlying = false;
};

struct FlyEffectTemplate {
    // Detached (never updated, found by no scene look-up): only ever cloned.
    std::unique_ptr<engine::GameObject> root;
    FlyEffect* effect = nullptr;  // on `root`
};

// A trail template: a world-space particle trail that emits while it flies.
FlyEffectTemplate BuildFlyEffectTemplate(std::string name = "FlyEffect", float startSize = 0.3f, float endSize = 0.1f);

}  // namespace Zorvo
