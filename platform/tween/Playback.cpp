// How a tween moves along its timeline: start values, eased values, loops, sequences and callbacks.
#include <cmath>
#include <limits>

#include "platform/engine/Transform.h"
#include "platform/tween/Node.h"

namespace tween::detail {
namespace {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

// Ends exactly on `b` at t = 1 (and on `a` at t = 0), whatever the rounding in between.
float Mix(float a, float b, float t) {
    if (t == 1) return b;
    if (t == 0) return a;
    return a + (b - a) * t;
}
Vec2 Mix(Vec2 a, Vec2 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)}; }
Vec3 Mix(Vec3 a, Vec3 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)}; }
Quat Mix(Quat a, Quat b, float t) {
    if (t == 1) return b;
    if (t == 0) return a;
    return engine::Slerp(a, b, t);
}

bool WholeTurns(Vec3 by) {
    for (float v : {by.x, by.y, by.z})
        if (std::fmod(v, 360.0f) != 0) return false;
    return true;
}

float Eased(const Node& n, float t) {
    if (!n.useCurve || n.curve.empty()) return Evaluate(n.ease, t);
    // The curve's own time span stands for the tween's 0..1.
    const auto& keys = n.curve.keys();
    float t0 = keys.front().time, t1 = keys.back().time;
    return n.curve.Evaluate(t0 + (t1 - t0) * t);
}

void Startup(Node& n) {
    engine::Transform* tr = n.transform;
    switch (n.kind) {
        case Kind::Call:
        case Kind::Sequence: return;
        case Kind::Float: n.from.x = n.getFloat(); break;
        case Kind::Vec2: {
            Vec2 v = n.getVec2();
            n.from = {v.x, v.y, 0};
            break;
        }
        case Kind::Vec3: n.from = n.getVec3(); break;
        case Kind::Position: n.from = tr->position(); break;
        case Kind::LocalPosition: n.from = tr->localPosition(); break;
        case Kind::LocalScale: n.from = tr->localScale(); break;
        case Kind::Rotation:
        case Kind::LocalRotation: {
            bool world = n.kind == Kind::Rotation;
            n.qFrom = world ? tr->rotation() : tr->localRotation();
            if (n.relative) {
                // Turns add to the present Euler angles, so a full circle is a full circle.
                n.from = world ? tr->eulerAngles() : tr->localEulerAngles();
                n.to = n.from + n.by;
                n.restoresRotation = WholeTurns(n.by);
            } else {
                n.qTo = Quat::Euler(n.by);
            }
            return;
        }
    }
    n.to = n.relative ? n.from + n.by : n.by;
}

void Apply(Node& n, float t) {
    engine::Transform* tr = n.transform;
    switch (n.kind) {
        case Kind::Call:
        case Kind::Sequence: return;
        case Kind::Float: n.setFloat(Mix(n.from.x, n.to.x, t)); return;
        case Kind::Vec2: n.setVec2(Mix(Vec2{n.from.x, n.from.y}, Vec2{n.to.x, n.to.y}, t)); return;
        case Kind::Vec3: n.setVec3(Mix(n.from, n.to, t)); return;
        case Kind::Position: tr->SetPosition(Mix(n.from, n.to, t)); return;
        case Kind::LocalPosition: tr->SetLocalPosition(Mix(n.from, n.to, t)); return;
        case Kind::LocalScale: tr->SetLocalScale(Mix(n.from, n.to, t)); return;
        case Kind::Rotation:
        case Kind::LocalRotation: {
            bool world = n.kind == Kind::Rotation;
            Quat q;
            if (!n.relative)
                q = Mix(n.qFrom, n.qTo, t);
            else if (t == 1 && n.restoresRotation)
                q = n.qFrom;
            else
                q = Quat::Euler(Mix(n.from, n.to, t));
            if (world)
                tr->SetRotation(q);
            else
                tr->SetLocalRotation(q);
            return;
        }
    }
}

// Eased progress at `local` seconds past the delay, loops and direction included.
float ProgressAt(const Node& n, double local, bool atEnd) {
    if (n.duration <= 0) {
        bool backAtStart = n.loopType == LoopType::Yoyo && n.loops > 0 && n.loops % 2 == 0;
        return Eased(n, backAtStart ? 0.0f : 1.0f);
    }
    double cycles = local / n.duration;
    double whole = std::floor(cycles);
    double frac = cycles - whole;
    if (atEnd) {
        // The end of the pass that is playing (or of the last one).
        whole = n.loops > 0 ? n.loops - 1 : whole;
        frac = 1;
    }
    bool backward = n.loopType == LoopType::Yoyo && static_cast<int64_t>(whole) % 2 == 1;
    float t = static_cast<float>(frac);
    return Eased(n, backward ? 1 - t : t);
}

void RunCompletion(Node& n) {
    n.finished = true;
    if (!n.nested()) n.life = Life::Dead;
    if (n.onUpdate) n.onUpdate();
    if (n.call) n.call();
    if (n.onComplete) n.onComplete();
}

bool Alive(const Node& n) { return n.life == Life::Alive; }

void PlaySimple(Node& n, double position, bool toEnd) {
    n.position = position;
    double local = position - n.delay;
    if (!toEnd && local < -END_SLACK) return;
    if (local < 0) local = 0;
    if (!n.started) {
        n.started = true;
        Startup(n);
    }
    bool endless = n.loops < 0;
    bool done = toEnd || (!endless && local >= n.duration * n.loops - END_SLACK);
    Apply(n, ProgressAt(n, local, done));
    if (done) {
        RunCompletion(n);
        return;
    }
    n.busy = true;
    if (n.onUpdate) n.onUpdate();
    n.busy = false;
    if (n.completeRequested && Alive(n)) {
        n.completeRequested = false;
        Apply(n, ProgressAt(n, local, true));
        RunCompletion(n);
    }
}

// A boundary counts as reached at `p` once `p` is within the slack of it.
bool Reached(double boundary, double p) { return boundary <= p + END_SLACK; }

// Brings every item to sequence time `at`, in the order they were added.
void PlayItemsAt(Node& s, double before, double at) {
    for (size_t i = 0; i < s.items.size() && Alive(s); ++i) {
        SequenceItem& item = s.items[i];
        if (!Reached(item.at, at)) continue;
        if (!item.child) {
            if (!Reached(item.at, before) && item.call) item.call();
            continue;
        }
        Node& child = *item.child;
        if (child.finished) continue;
        double local = at - item.at;
        double len = child.length();
        PlayTo(child, local < 0 ? 0 : (local > len ? len : local));
    }
}

// The nearest item start, item end or callback after `from` and before `to`; `to` when there is none.
double NextBoundary(const Node& s, double from, double to) {
    double next = to;
    auto consider = [&](double b) {
        if (!Reached(b, from) && b < next) next = b;
    };
    for (const SequenceItem& item : s.items) {
        consider(item.at);
        if (item.child) consider(item.at + item.child->length());
    }
    return next;
}

void PlaySequence(Node& s, double position, bool toEnd) {
    s.position = position;
    double local = position - s.delay;
    if (!toEnd && local < -END_SLACK) return;
    s.started = true;
    s.busy = true;
    // A long step lands on every boundary it crosses, so what it crosses happens in time order.
    double target = toEnd ? s.sequenceLength : std::min(std::max(local, 0.0), s.sequenceLength);
    while (Alive(s)) {
        double next = NextBoundary(s, s.played, target);
        double before = s.played;
        s.played = next;
        PlayItemsAt(s, before, next);
        if (s.completeRequested) {
            s.completeRequested = false;
            target = s.sequenceLength;
        }
        if (next >= target) break;
    }
    s.busy = false;
    if (!Alive(s)) return;
    if (Reached(s.sequenceLength, s.played)) {
        RunCompletion(s);
        return;
    }
    if (s.onUpdate) s.onUpdate();
}

}  // namespace

Node::Node() {
    // Room for the usual ids and curves, so reusing a node for them later allocates nothing.
    idText.reserve(32);
    curve = AnimationCurve(std::vector<Keyframe>(8));
    items.reserve(8);
}

double Node::length() const {
    if (isSequence()) return delay + sequenceLength;
    return delay + static_cast<double>(duration) * (loops > 0 ? loops : 1);
}

bool Node::lostTarget() const {
    if (target.wasSet()) {
        engine::Object* o = target.get();
        if (!o || o->isDestroyPending()) return true;
    }
    for (const SequenceItem& item : items)
        if (item.child && item.child->lostTarget()) return true;
    return false;
}

void Node::Reset() {
    parent = nullptr;
    life = Life::Free;
    kind = Kind::Call;
    unscaled = relative = paused = started = finished = busy = completeRequested = restoresRotation = false;
    bornFrame = 0;
    delay = duration = 0;
    loops = 1;
    loopType = LoopType::Restart;
    ease = Ease::Default;
    useCurve = false;
    position = 0;
    idKind = IdKind::None;
    idInt = 0;
    idText.clear();
    target.reset();
    call = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    from = to = by = {};
    qFrom = qTo = {};
    getFloat = nullptr;
    setFloat = nullptr;
    getVec2 = nullptr;
    setVec2 = nullptr;
    getVec3 = nullptr;
    setVec3 = nullptr;
    transform = nullptr;
    items.clear();
    sequenceLength = lastAt = 0;
    played = -1;
}

void PlayTo(Node& node, double position, bool toEnd) {
    if (!Alive(node) || node.finished) return;
    if (node.busy) {
        // Asked from its own callback: finish once that callback returns.
        if (toEnd) node.completeRequested = true;
        return;
    }
    if (node.isSequence())
        PlaySequence(node, position, toEnd);
    else
        PlaySimple(node, position, toEnd);
}

void MarkDead(Node& node) {
    node.life = Life::Dead;
    for (SequenceItem& item : node.items)
        if (item.child) MarkDead(*item.child);
}

}  // namespace tween::detail
