/*
 * World values are derived on each call by recursing up the parent chain. Only local values are
 * stored, so a moved parent carries its children with nothing to refresh. The setters convert the
 * given world value into the parent's space before storing it.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = m_owner->parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    m_localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(Quat world) {
    Transform* p = parent();
    // The conjugate serves as the inverse, which holds only for unit-length rotations.
    m_localRotation = p ? p->rotation().conjugate() * world : world;
}

Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Scale(p->lossyScale(), m_localScale) : m_localScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const { return position() + rotation() * Scale(lossyScale(), local); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 s = lossyScale();
    Vec3 v = rotation().conjugate() * (world - position());
    // A zero scale on an axis cannot be undone, so that axis gives 0 instead of a division by
    // zero.
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

}  // namespace engine
