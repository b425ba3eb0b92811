/*
 * Carries calls on a handle through to the pooled node it refers to. Live() turns the handle into
 * a node or null, then Running(), or the stricter Adjustable() and Open(), decides whether the
 * call still applies; one that does not is dropped, in some cases with a warning. Settings are
 * plain writes to the node, which playback reads later. Building a sequence also links each child
 * to its parent and keeps sequenceLength and lastAt current, since Append and Join take their
 * positions from them.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"
#include "platform/tween/Node.h"
#include "platform/tween/Tweens.h"

namespace tween {

using detail::Life;
using detail::Node;

namespace {

void Warn(const char* what) { engine::Log::Warning(std::string("tween: ") + what); }

// Both flags are needed: a nested tween that has reached its end stays Alive until its sequence
// goes, and only `finished` tells it apart.
bool Running(const Node* n) { return n && n->life == Life::Alive && !n->finished; }

// Timing settings are fixed once a tween has started or joined a sequence (which measured it then).
Node* Adjustable(Node* n, const char* setting) {
    if (!Running(n)) return nullptr;
    if (n->started || n->nested()) {
        Warn((std::string(setting) + " cannot change once a tween has started or joined a sequence").c_str());
        return nullptr;
    }
    return n;
}

}  // namespace

void TweenRef::Bind(Node* node, std::weak_ptr<const void> life) {
    m_node = node;
    m_life = std::move(life);
    // Recycling a node raises its generation, so this copy stops matching once the slot is given
    // up.
    m_generation = node->generation;
}

Node* TweenRef::Live() const {
    // The order matters: the manager owns the nodes, so m_life must be checked before m_node is
    // dereferenced for its generation.
    if (!m_node || m_life.expired() || m_node->generation != m_generation) return nullptr;
    return m_node;
}

bool TweenRef::IsActive() const { return Running(Live()); }

bool TweenRef::IsPlaying() const {
    Node* n = Live();
    if (!Running(n)) return false;
    // Pausing a sequence sets the flag on the sequence's node alone, so a nested tween has to look
    // at all its ancestors.
    for (; n; n = n->parent)
        if (n->paused) return false;
    return true;
}

void TweenRef::Kill(bool complete) const {
    Node* n = Live();
    if (!Running(n)) return;
    if (n->nested()) {
        Warn("a tween inside a sequence is stopped through its sequence");
        return;
    }
    n->owner->Stop(*n, complete);
}

void TweenRef::Pause() const {
    if (Node* n = Live(); Running(n)) n->paused = true;
}

void TweenRef::Play() const {
    if (Node* n = Live(); Running(n)) n->paused = false;
}

void TweenRef::ApplyDelay(float seconds) const {
    if (Node* n = Adjustable(Live(), "the delay")) n->delay = std::max(0.0f, seconds);
}

void TweenRef::ApplyEase(Ease ease) const {
    Node* n = Live();
    if (!Running(n)) return;
    if (n->isSequence()) {
        Warn("a sequence plays its timeline linearly; ease the tweens inside it instead");
        return;
    }
    n->ease = ease;
    // Eased() prefers a curve while useCurve is set; clearing it lets the latest SetEase call win.
    n->useCurve = false;
}

void TweenRef::ApplyCurve(const AnimationCurve& curve) const {
    Node* n = Live();
    if (!Running(n)) return;
    if (curve.empty()) {
        Warn("an easing curve without keys was ignored");
        return;
    }
    if (n->isSequence()) {
        Warn("a sequence plays its timeline linearly; ease the tweens inside it instead");
        return;
    }
    n->curve = curve;
    n->useCurve = true;
}

void TweenRef::ApplyId(int id) const {
    if (Node* n = Live(); Running(n)) {
        n->idKind = detail::IdKind::Int;
        n->idInt = id;
    }
}

void TweenRef::ApplyId(std::string_view id) const {
    if (Node* n = Live(); Running(n)) {
        n->idKind = detail::IdKind::Text;
        n->idText.assign(id);
    }
}

void TweenRef::ApplyUnscaled(bool unscaled) const {
    // The frame step reads this only from tweens it plays directly; inside a sequence, the clock
    // of the outermost sequence counts.
    if (Node* n = Live(); Running(n)) n->unscaled = unscaled;
}

void TweenRef::ApplyTarget(engine::Object* target) const {
    if (Node* n = Live(); Running(n)) n->target = engine::Ref<engine::Object>(target);
}

void TweenRef::ApplyLoops(int loops, LoopType type) const {
    Node* n = Adjustable(Live(), "the loops");
    if (!n) return;
    if (n->isSequence()) {
        Warn("a sequence does not loop; it plays once");
        return;
    }
    if (loops == 0 || loops < -1) {
        Warn(("loop count " + std::to_string(loops) + " taken as 1").c_str());
        loops = 1;
    }
    n->loops = loops;
    n->loopType = type;
}

void TweenRef::ApplyRelative(bool relative) const {
    if (Node* n = Adjustable(Live(), "relative")) n->relative = relative;
}

void TweenRef::ApplyOnUpdate(std::function<void()> fn) const {
    if (Node* n = Live(); Running(n)) n->onUpdate = std::move(fn);
}

void TweenRef::ApplyOnComplete(std::function<void()> fn) const {
    if (Node* n = Live(); Running(n)) n->onComplete = std::move(fn);
}

// --- sequences

namespace {

// The sequence, while it can still be built.
Node* Open(Node* s) {
    if (!Running(s)) return nullptr;
    if (s->started || s->nested()) {
        Warn("a sequence cannot change once it has started or joined another sequence");
        return nullptr;
    }
    return s;
}

double Start(float atTime) {
    // NaN fails this comparison too and becomes 0.
    if (atTime >= 0) return atTime;
    Warn("a sequence position before its start was taken as 0");
    return 0;
}

}  // namespace

Sequence& Sequence::Insert(float atTime, const TweenRef& tween) { return InsertAt(Start(atTime), tween); }

Sequence& Sequence::InsertAt(double at, const TweenRef& tween) {
    Node* s = Open(Live());
    if (!s) return *this;
    Node* c = tween.Live();
    // A position above 0 catches a tween still counting down its delay, which `started` does not
    // show. The owner must match because recycling a sequence puts its children in the free list
    // of the sequence's manager.
    if (!Running(c) || c == s || c->nested() || c->started || c->position > 0 || c->owner != s->owner) {
        Warn("only a fresh tween of the same runtime, in no other sequence, can join a sequence");
        return *this;
    }
    if (c->loops < 0) {
        Warn("an endless tween inside a sequence plays one pass");
        c->loops = 1;
    }
    c->parent = s;
    s->items.push_back({at, c, nullptr});
    // The child's delay counts towards its length: in a sequence 2 s long, a tween with delay 0.5
    // and duration 1 inserted at 1.5 ends at 3, so the length becomes 3 and lastAt 1.5.
    s->sequenceLength = std::max(s->sequenceLength, at + c->length());
    s->lastAt = at;
    return *this;
}

Sequence& Sequence::Append(const TweenRef& tween) {
    Node* s = Live();
    // The 0 for a stale handle is never used as a position, since InsertAt resolves the handle
    // again and returns.
    return InsertAt(s ? s->sequenceLength : 0, tween);
}

Sequence& Sequence::Join(const TweenRef& tween) {
    Node* s = Live();
    return InsertAt(s ? s->lastAt : 0, tween);
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    return InsertCallbackAt(Start(atTime), std::move(fn));
}

Sequence& Sequence::InsertCallbackAt(double at, std::function<void()> fn) {
    Node* s = Open(Live());
    if (!s) return *this;
    s->items.push_back({at, nullptr, std::move(fn)});
    s->sequenceLength = std::max(s->sequenceLength, at);
    // A callback counts as the last addition, so a following Join starts at the callback's time.
    s->lastAt = at;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    Node* s = Live();
    return InsertCallbackAt(s ? s->sequenceLength : 0, std::move(fn));
}

Sequence& Sequence::AppendInterval(float seconds) {
    Node* s = Open(Live());
    if (!s) return *this;
    // The gap counts as the last addition. With length 2 and an interval of 1, a following Join
    // starts at 2 and a following Append at 3.
    s->lastAt = s->sequenceLength;
    s->sequenceLength += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    Node* s = Open(Live());
    if (!s) return *this;
    double shift = std::max(0.0f, seconds);
    // Shifting the starts, the length and lastAt by the same amount keeps later Append and Join
    // calls lined up with the moved items.
    for (detail::SequenceItem& item : s->items) item.at += shift;
    s->sequenceLength += shift;
    s->lastAt += shift;
    return *this;
}

float Sequence::Length() const {
    Node* s = Live();
    return s ? static_cast<float>(s->sequenceLength) : 0.0f;
}

}  // namespace tween
