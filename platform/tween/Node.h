#pragma once
// One pooled tween as the manager keeps it: settings, the values it moves and where it stands.
// Internal to the tween library; game code holds Tween / Sequence handles instead.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/tween/Curve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace engine {
class Transform;
}

namespace tween {

namespace detail {

// A tween may cross its end this much early and still count as ended: float frame steps of 0.1 s add
// up to 0.4 s only within rounding.
constexpr double END_SLACK = 1e-5;

enum class Kind : uint8_t {
    Call,  // a delayed call: nothing moves, `call` runs at the end
    Float,
    Vec2,
    Vec3,
    Position,
    LocalPosition,
    LocalScale,
    Rotation,
    LocalRotation,
    Sequence,
};

enum class Life : uint8_t { Free, Alive, Dead };
enum class IdKind : uint8_t { None, Int, Text };

struct Node;

struct SequenceItem {
    double at = 0;          // start on the sequence's timeline
    Node* child = nullptr;  // null for a callback
    std::function<void()> call;
};

struct Node {
    Node();

    Tweens* owner = nullptr;
    Node* parent = nullptr;  // the sequence it plays in
    uint32_t generation = 1;
    Life life = Life::Free;
    Kind kind = Kind::Call;
    bool unscaled = false;
    bool relative = false;
    bool paused = false;
    bool started = false;   // start values taken
    bool finished = false;  // reached its end (a nested tween stays alive until its sequence goes)
    bool busy = false;      // inside its own playback; completion requests wait for it
    bool completeRequested = false;
    bool restoresRotation = false;  // relative turn by whole circles: ends on the exact start rotation
    int64_t bornFrame = 0;

    float delay = 0;
    float duration = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Default;
    bool useCurve = false;
    AnimationCurve curve;
    double position = 0;  // seconds played on its own timeline, delay included

    IdKind idKind = IdKind::None;
    int idInt = 0;
    std::string idText;
    engine::Ref<engine::Object> target;

    std::function<void()> call;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    engine::Vec3 from, to, by;
    engine::Quat qFrom, qTo;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<engine::Vec2()> getVec2;
    std::function<void(engine::Vec2)> setVec2;
    std::function<engine::Vec3()> getVec3;
    std::function<void(engine::Vec3)> setVec3;
    engine::Transform* transform = nullptr;

    std::vector<SequenceItem> items;
    double sequenceLength = 0;
    double lastAt = 0;   // where Join puts the next tween
    double played = -1;  // sequence timeline already played; -1 before it starts

    bool isSequence() const { return kind == Kind::Sequence; }
    bool nested() const { return parent != nullptr; }
    // Seconds from its start to its end, delay included; one pass for endless loops.
    double length() const;
    // Its target, or any target inside it, is destroyed or about to be.
    bool lostTarget() const;
    // Back to a blank state, keeping the storage it has grown.
    void Reset();
};

// Plays `node` to `position` on its own timeline, applying values and firing what it crosses.
// `toEnd` finishes it there whatever its loops.
void PlayTo(Node& node, double position, bool toEnd = false);
// Marks the tween (and everything inside it) dead without running any callback.
void MarkDead(Node& node);

}  // namespace detail
}  // namespace tween
