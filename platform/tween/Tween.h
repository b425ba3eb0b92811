#pragma once
// Handles to running tweens. A handle is a small value; once its tween has ended or been killed (and
// its pooled slot reused) every call on it is a no-op and IsActive() is false.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/tween/Curve.h"
#include "platform/tween/Ease.h"

namespace engine {
class Object;
}

namespace tween {

enum class LoopType { Restart, Yoyo };

class Tweens;
namespace detail {
struct Node;
}

class TweenRef {
public:
    TweenRef() = default;

    // Not yet ended or killed. A tween inside a sequence is active while its sequence is.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Stops it; with `complete` it first jumps to its end value and runs its completion callbacks.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    void Pause() const;
    void Play() const;

protected:
    friend class Tweens;
    friend class Sequence;
    void Bind(detail::Node* node, std::weak_ptr<const void> life);
    // The tween, or null once this handle is stale.
    detail::Node* Live() const;

    void ApplyDelay(float seconds) const;
    void ApplyEase(Ease ease) const;
    void ApplyCurve(const AnimationCurve& curve) const;
    void ApplyId(int id) const;
    void ApplyId(std::string_view id) const;
    void ApplyUnscaled(bool unscaled) const;
    void ApplyTarget(engine::Object* target) const;
    void ApplyLoops(int loops, LoopType type) const;
    void ApplyRelative(bool relative) const;
    void ApplyOnUpdate(std::function<void()> fn) const;
    void ApplyOnComplete(std::function<void()> fn) const;

    detail::Node* m_node = nullptr;
    std::weak_ptr<const void> m_life;  // the manager's; expired once it is gone
    uint32_t m_generation = 0;
};

// The settings every tween and sequence shares, returning the handle's own type for chaining.
template <class Self>
class TweenApi : public TweenRef {
public:
    // Seconds before it starts moving; it takes its start values when the delay is over.
    Self& SetDelay(float seconds) { return ApplyDelay(seconds), self(); }
    Self& SetEase(Ease ease) { return ApplyEase(ease), self(); }
    // An authored curve: its key span stands for the tween's progress 0..1.
    Self& SetEase(const AnimationCurve& curve) { return ApplyCurve(curve), self(); }
    Self& SetId(int id) { return ApplyId(id), self(); }
    Self& SetId(std::string_view id) { return ApplyId(id), self(); }
    Self& SetId(const char* id) { return ApplyId(std::string_view(id)), self(); }
    // On unscaled (real) time instead of the scaled game time.
    Self& SetUpdate(bool unscaled) { return ApplyUnscaled(unscaled), self(); }
    // Killed, without callbacks, once the target is destroyed; found by KillByTarget.
    Self& SetTarget(engine::Object* target) { return ApplyTarget(target), self(); }
    // -1 loops forever. Not for sequences.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { return ApplyLoops(loops, type), self(); }
    // The end value is added to the value it starts from.
    Self& SetRelative(bool relative = true) { return ApplyRelative(relative), self(); }
    // After every step that moved it, the last one included.
    Self& OnUpdate(std::function<void()> fn) { return ApplyOnUpdate(std::move(fn)), self(); }
    Self& OnComplete(std::function<void()> fn) { return ApplyOnComplete(std::move(fn)), self(); }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

// A delayed call, value tween or transform tween.
class Tween final : public TweenApi<Tween> {};

// A timeline of tweens and callbacks. Build it in the frame it is made: once it has started, nothing
// more can be added. The tweens in it are played by it alone.
class Sequence final : public TweenApi<Sequence> {
public:
    // At the end of the timeline.
    Sequence& Append(const TweenRef& tween);
    // At the start of what was added last.
    Sequence& Join(const TweenRef& tween);
    Sequence& Insert(float atTime, const TweenRef& tween);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);
    Sequence& AppendInterval(float seconds);
    // Moves everything already in it later by `seconds`.
    Sequence& PrependInterval(float seconds);
    // Seconds from its start to its end, delay excluded.
    float Length() const;

private:
    Sequence& InsertAt(double at, const TweenRef& tween);
    Sequence& InsertCallbackAt(double at, std::function<void()> fn);
};

}  // namespace tween
