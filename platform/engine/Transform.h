/*
 * Stores one object's placement relative to its parent and works out world values on request
 * through the owner's parent link. The local setters just store, while the world setters solve for
 * the local value against where the parent stands at that moment. Place a parent before its
 * children, since moving it later moves them too.
 */
#pragma once
// Position, rotation and scale of a scene object, local to its parent, with world accessors.
#include "platform/engine/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(&owner) {}

    GameObject* gameObject() const { return m_owner; }
    Transform* parent() const;

    Vec3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 p) { m_localPosition = p; }
    Quat localRotation() const { return m_localRotation; }
    void SetLocalRotation(Quat q) { m_localRotation = q; }
    Vec3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { m_localRotation = Quat::Euler(e); }
    Vec3 localScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s) { m_localScale = s; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    // Multiplies the scales up the chain axis by axis and ignores rotation between levels.
    Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }

    // The owner is left alone, so the same numbers can give another world placement under a
    // different parent.
    void CopyLocalFrom(const Transform& o) {
        m_localPosition = o.m_localPosition;
        m_localRotation = o.m_localRotation;
        m_localScale = o.m_localScale;
    }

private:
    GameObject* m_owner;
    Vec3 m_localPosition{};
    Quat m_localRotation{};
    Vec3 m_localScale{1, 1, 1};
};

}  // namespace engine
