#pragma once
// The tween manager of one engine runtime: makes tweens from a pool, steps them once per frame after
// the routines (scaled and unscaled time), and finds them by id or target.
//
// A tween's clock starts in the frame it is made: the time of that frame had passed before it existed,
// so it first moves in the next frame (a zero-length one ends in the frame it is made when made before
// the tween step). Callbacks run on the main thread, in the frame the tween ends, after its end value
// is applied.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace engine {
class Object;
class Runtime;
class Transform;
}  // namespace engine

namespace tween {
namespace detail {
enum class Kind : uint8_t;
}

class Tweens {
public:
    // Made through Of(), which ties it to the runtime's lifetime.
    explicit Tweens(engine::Runtime& runtime);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The manager of `runtime`, made on first use; it lives as long as the runtime.
    static Tweens& Of(engine::Runtime& runtime);
    // The manager of the current runtime. With no live runtime: a manager of no runtime, whose tweens
    // never run (making one logs an error); finding and killing there finds nothing.
    static Tweens& Current();

    // Runs `fn` after `seconds`.
    Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false);

    // Value tweens: from what the getter (or the pointed-to value) holds when the tween starts to `end`.
    Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    Tween To(std::function<engine::Vec2()> get, std::function<void(engine::Vec2)> set, engine::Vec2 end,
             float duration);
    Tween To(std::function<engine::Vec3()> get, std::function<void(engine::Vec3)> set, engine::Vec3 end,
             float duration);
    // The value must outlive the tween; SetTarget its owner so the tween dies with it.
    Tween To(float* value, float end, float duration);
    Tween To(engine::Vec2* value, engine::Vec2 end, float duration);
    Tween To(engine::Vec3* value, engine::Vec3 end, float duration);

    // Transform tweens, targeting the transform's object. Rotations are Euler angles in degrees:
    // absolute ones take the shortest way, relative ones (SetRelative) turn by the angles given.
    Tween Move(engine::Transform& transform, engine::Vec3 end, float duration);
    Tween LocalMove(engine::Transform& transform, engine::Vec3 end, float duration);
    Tween Scale(engine::Transform& transform, engine::Vec3 end, float duration);
    Tween Scale(engine::Transform& transform, float end, float duration);
    Tween Rotate(engine::Transform& transform, engine::Vec3 euler, float duration);
    Tween LocalRotate(engine::Transform& transform, engine::Vec3 euler, float duration);

    Sequence NewSequence();

    // These act on tweens that are not inside a sequence. Each returns how many it stopped.
    int KillById(int id, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    // Tweens whose target is `target`, and sequences holding a tween on it.
    int KillByTarget(const engine::Object* target, bool complete = false);
    int Complete(int id) { return KillById(id, true); }
    int Complete(std::string_view id) { return KillById(id, true); }
    int KillAll(bool complete = false);

    // Tweens and sequences running (not inside a sequence).
    int ActiveCount() const;
    // Pooled tween slots made so far, in use or free.
    size_t poolSize() const { return m_nodes.size(); }

private:
    friend class TweenRef;
    struct NoRuntime {};
    explicit Tweens(NoRuntime);

    detail::Node& Acquire(detail::Kind kind);
    template <class Handle>
    Handle HandleOf(detail::Node& node) const;
    Tween TransformTween(detail::Kind kind, engine::Transform& transform, engine::Vec3 end, float duration);
    // Finishes or kills one tween; callbacks may start or kill others meanwhile.
    void Stop(detail::Node& node, bool complete);
    template <class Match>
    int StopWhere(const Match& match, bool complete);
    void Step();
    void Recycle(detail::Node& node);

    engine::Runtime* m_runtime = nullptr;  // null: no runtime, nothing steps
    int m_hook = 0;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
    std::vector<std::unique_ptr<detail::Node>> m_nodes;
    std::vector<detail::Node*> m_free;
    std::vector<detail::Node*> m_active;  // top level, in the order made
};

// The current runtime's manager, for the usual calls.
Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false);
Sequence NewSequence();
int KillById(int id, bool complete = false);
int KillById(std::string_view id, bool complete = false);
int KillByTarget(const engine::Object* target, bool complete = false);
int Complete(int id);
int Complete(std::string_view id);
int KillAll(bool complete = false);

}  // namespace tween
