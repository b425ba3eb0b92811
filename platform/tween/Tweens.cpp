/*
 * Owns the tween nodes and moves them once per frame. A factory method takes a node from the free
 * list or allocates one, fills in its settings, puts it in m_active and returns a handle tied to
 * its generation. Step(), hooked into the runtime's frame, first advances the top-level tweens and
 * then sweeps the list, handing dead nodes back for reuse. Stopping a tween only marks or
 * completes it; its node stays in m_active until that sweep, so callbacks may start and stop
 * tweens while the list is being walked.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Node.h"

namespace tween {

using detail::Kind;
using detail::Life;
using detail::Node;

namespace {

// Its address names the tween manager among the runtime's services.
const char s_serviceKey = 0;

// Searches nested sequences as well, so a sequence matches when any tween inside it has the
// target.
bool Targets(const Node& node, const engine::Object* target) {
    if (node.target.address() == target) return true;
    for (const detail::SequenceItem& item : node.items)
        if (item.child && Targets(*item.child, target)) return true;
    return false;
}

float NonNegative(float seconds, const char* what) {
    if (seconds >= 0) return seconds;
    engine::Log::Warning(std::string("tween: negative ") + what + " " + std::to_string(seconds) + " taken as 0");
    return 0;
}

}  // namespace

Tweens::Tweens(engine::Runtime& runtime) : m_runtime(&runtime) {
    m_nodes.reserve(64);
    m_free.reserve(64);
    m_active.reserve(64);
    // The hook captures `this`, so the destructor has to remove it before the manager goes away.
    m_hook = m_runtime->AddHook(engine::FrameStage::AfterRoutines, [this] { Step(); });
}

Tweens::Tweens(NoRuntime) {}

Tweens::~Tweens() {
    if (m_runtime) m_runtime->RemoveHook(m_hook);
}

Tweens& Tweens::Of(engine::Runtime& runtime) {
    // The manager is created on first use and registered as a service, so later calls for the same
    // runtime find the same one.
    if (void* found = runtime.FindService(&s_serviceKey)) return *static_cast<Tweens*>(found);
    auto made = std::make_shared<Tweens>(runtime);
    Tweens& ref = *made;
    runtime.AddService(&s_serviceKey, std::move(made));
    return ref;
}

Tweens& Tweens::Current() {
    if (engine::Runtime* rt = engine::Runtime::TryCurrent()) return Of(*rt);
    // Without a runtime, calls still get a manager, but it has no hook: its tweens never advance
    // by themselves, though completing one explicitly still plays it to its end.
    static Tweens s_noRuntime{NoRuntime{}};
    return s_noRuntime;
}

// --- making tweens

Node& Tweens::Acquire(Kind kind) {
    Node* node;
    if (m_free.empty()) {
        // Each node is its own allocation, so the pointers in handles, m_free and m_active stay
        // valid when m_nodes grows.
        m_nodes.push_back(std::make_unique<Node>());
        node = m_nodes.back().get();
    } else {
        node = m_free.back();
        m_free.pop_back();
    }
    node->owner = this;
    node->life = Life::Alive;
    node->kind = kind;
    if (!m_runtime) engine::Log::Error("tween: no engine runtime, the tween will never run");
    // Step() compares this with the current frame to give a new tween no time in the frame it was
    // made.
    node->bornFrame = m_runtime ? m_runtime->time().frameCount : 0;
    if (kind == Kind::Sequence) node->ease = Ease::Linear;
    m_active.push_back(node);
    return *node;
}

template <class Handle>
Handle Tweens::HandleOf(Node& node) const {
    Handle h;
    h.Bind(&node, m_life);
    return h;
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
    Node& n = Acquire(Kind::Call);
    // The wait is stored as the duration, so SetDelay adds to it: a 2 s call with a delay of 1
    // runs after 3 s.
    n.duration = NonNegative(seconds, "delayed-call time");
    n.call = std::move(fn);
    n.unscaled = unscaled;
    return HandleOf<Tween>(n);
}

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    if (!get || !set) {
        engine::Log::Error("tween: a float tween needs both a getter and a setter; none started");
        return {};
    }
    Node& n = Acquire(Kind::Float);
    n.getFloat = std::move(get);
    n.setFloat = std::move(set);
    // The end value waits in `by` until the tween starts, when Startup() works out `to`. Starting
    // from 2 with an end of 5, it moves to 5, or to 7 when relative.
    n.by = {end, 0, 0};
    n.duration = NonNegative(duration, "duration");
    return HandleOf<Tween>(n);
}

Tween Tweens::To(std::function<engine::Vec2()> get, std::function<void(engine::Vec2)> set, engine::Vec2 end,
                 float duration) {
    if (!get || !set) {
        engine::Log::Error("tween: a Vec2 tween needs both a getter and a setter; none started");
        return {};
    }
    Node& n = Acquire(Kind::Vec2);
    n.getVec2 = std::move(get);
    n.setVec2 = std::move(set);
    n.by = {end.x, end.y, 0};
    n.duration = NonNegative(duration, "duration");
    return HandleOf<Tween>(n);
}

Tween Tweens::To(std::function<engine::Vec3()> get, std::function<void(engine::Vec3)> set, engine::Vec3 end,
                 float duration) {
    if (!get || !set) {
        engine::Log::Error("tween: a Vec3 tween needs both a getter and a setter; none started");
        return {};
    }
    Node& n = Acquire(Kind::Vec3);
    n.getVec3 = std::move(get);
    n.setVec3 = std::move(set);
    n.by = end;
    n.duration = NonNegative(duration, "duration");
    return HandleOf<Tween>(n);
}

template <class T>
static bool Present(const T* value) {
    if (value) return true;
    engine::Log::Error("tween: a value tween was given no value to move; none started");
    return false;
}

Tween Tweens::To(float* value, float end, float duration) {
    if (!Present(value)) return {};
    // The lambdas keep the raw pointer, so the value must outlive the tween. SetTarget can tie the
    // tween to the object that holds the value.
    return To([value] { return *value; }, [value](float v) { *value = v; }, end, duration);
}

Tween Tweens::To(engine::Vec2* value, engine::Vec2 end, float duration) {
    if (!Present(value)) return {};
    return To([value] { return *value; }, [value](engine::Vec2 v) { *value = v; }, end, duration);
}

Tween Tweens::To(engine::Vec3* value, engine::Vec3 end, float duration) {
    if (!Present(value)) return {};
    return To([value] { return *value; }, [value](engine::Vec3 v) { *value = v; }, end, duration);
}

Tween Tweens::TransformTween(Kind kind, engine::Transform& transform, engine::Vec3 end, float duration) {
    Node& n = Acquire(kind);
    n.transform = &transform;
    // Makes KillByTarget find the tween and lets Step() drop it when the game object is destroyed.
    // A later SetTarget replaces this link.
    n.target = engine::Ref<engine::Object>(transform.gameObject());
    n.by = end;
    n.duration = NonNegative(duration, "duration");
    return HandleOf<Tween>(n);
}

Tween Tweens::Move(engine::Transform& t, engine::Vec3 end, float duration) {
    return TransformTween(Kind::Position, t, end, duration);
}
Tween Tweens::LocalMove(engine::Transform& t, engine::Vec3 end, float duration) {
    return TransformTween(Kind::LocalPosition, t, end, duration);
}
Tween Tweens::Scale(engine::Transform& t, engine::Vec3 end, float duration) {
    return TransformTween(Kind::LocalScale, t, end, duration);
}
Tween Tweens::Scale(engine::Transform& t, float end, float duration) {
    return TransformTween(Kind::LocalScale, t, {end, end, end}, duration);
}
Tween Tweens::Rotate(engine::Transform& t, engine::Vec3 euler, float duration) {
    return TransformTween(Kind::Rotation, t, euler, duration);
}
Tween Tweens::LocalRotate(engine::Transform& t, engine::Vec3 euler, float duration) {
    return TransformTween(Kind::LocalRotation, t, euler, duration);
}

Sequence Tweens::NewSequence() { return HandleOf<Sequence>(Acquire(Kind::Sequence)); }

// --- stopping and finding

void Tweens::Stop(Node& node, bool complete) {
    if (node.life != Life::Alive) return;
    if (!complete) {
        detail::MarkDead(node);
        return;
    }
    // An endless tween completes at the end of the pass it is in.
    double at = !node.isSequence() && node.loops < 0 ? node.position : node.length();
    // `toEnd` is needed for endless tweens, which have no end of their own. One of duration 2 at
    // position 5 without delay is in its third pass and ends on that pass's last value. If the
    // request comes from the tween's own update callback, PlayTo only records it and finishes the
    // tween after the callback returns.
    detail::PlayTo(node, at, true);
}

template <class Match>
int Tweens::StopWhere(const Match& match, bool complete) {
    int stopped = 0;
    // Only those running now: completion callbacks may start new ones that match as well.
    size_t count = m_active.size();
    // Callbacks can grow m_active, so this goes by index. Only the sweep in Step() removes
    // entries, so positions below `count` keep their nodes.
    for (size_t i = 0; i < count; ++i) {
        Node& n = *m_active[i];
        // Nested tweens are passed over, because they stop with their sequence and add nothing to
        // the returned count.
        if (n.life != Life::Alive || n.nested() || !match(n)) continue;
        Stop(n, complete);
        ++stopped;
    }
    return stopped;
}

int Tweens::KillById(int id, bool complete) {
    return StopWhere([id](const Node& n) { return n.idKind == detail::IdKind::Int && n.idInt == id; }, complete);
}

int Tweens::KillById(std::string_view id, bool complete) {
    return StopWhere([id](const Node& n) { return n.idKind == detail::IdKind::Text && n.idText == id; }, complete);
}

int Tweens::KillByTarget(const engine::Object* target, bool complete) {
    if (!target) return 0;
    return StopWhere([target](const Node& n) { return Targets(n, target); }, complete);
}

int Tweens::KillAll(bool complete) {
    return StopWhere([](const Node&) { return true; }, complete);
}

int Tweens::ActiveCount() const {
    // A sequence counts as one, whatever it holds. Dead nodes may still await the sweep, so the
    // list's size would be too high.
    return static_cast<int>(std::count_if(m_active.begin(), m_active.end(),
                                          [](const Node* n) { return n->life == Life::Alive && !n->nested(); }));
}

// --- the frame step

void Tweens::Step() {
    const engine::Time& time = m_runtime->time();
    // Index loop: tweens made by callbacks join this pass (with no time yet), killed ones are skipped.
    for (size_t i = 0; i < m_active.size(); ++i) {
        Node& n = *m_active[i];
        if (n.life != Life::Alive || n.nested()) continue;
        // Checked before the pause flag, so a paused tween also goes when its target does. One
        // lost target inside a sequence ends the whole sequence, without callbacks.
        if (n.lostTarget()) {
            detail::MarkDead(n);
            continue;
        }
        if (n.paused) continue;
        // The frame's delta covers time from before a new tween existed. A tween made in frame 10
        // before or during this step is played at position 0, so a call with zero delay already
        // runs then; it gets its first delta in frame 11.
        double dt = n.bornFrame == time.frameCount ? 0.0 : (n.unscaled ? time.unscaledDeltaTime : time.deltaTime);
        detail::PlayTo(n, n.position + dt);
    }
    // Recycling waits until the playing pass is over, so no node is reset and reused while its own
    // callbacks are still running.
    size_t kept = 0;
    for (size_t i = 0; i < m_active.size(); ++i) {
        Node* n = m_active[i];
        // Nested tweens are played by their sequence; free ones went back with theirs.
        if (n->nested() || n->life == Life::Free) continue;
        if (n->life == Life::Dead) {
            Recycle(*n);
            continue;
        }
        m_active[kept++] = n;
    }
    m_active.resize(kept);
}

void Tweens::Recycle(Node& node) {
    // Children go first, because Reset() clears the item list that leads to them.
    for (detail::SequenceItem& item : node.items)
        if (item.child) Recycle(*item.child);
    // Makes existing handles to this node stale. Reset() leaves the generation alone, so the count
    // carries on through each reuse.
    ++node.generation;
    node.Reset();
    m_free.push_back(&node);
}

// --- the current runtime's manager

Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
    // The manager is looked up at each call, so these functions reach only the tweens of the
    // runtime that is current at that moment.
    return Tweens::Current().DelayedCall(seconds, std::move(fn), unscaled);
}
Sequence NewSequence() { return Tweens::Current().NewSequence(); }
int KillById(int id, bool complete) { return Tweens::Current().KillById(id, complete); }
int KillById(std::string_view id, bool complete) { return Tweens::Current().KillById(id, complete); }
int KillByTarget(const engine::Object* target, bool complete) {
    return Tweens::Current().KillByTarget(target, complete);
}
int Complete(int id) { return Tweens::Current().Complete(id); }
int Complete(std::string_view id) { return Tweens::Current().Complete(id); }
int KillAll(bool complete) { return Tweens::Current().KillAll(complete); }

}  // namespace tween
