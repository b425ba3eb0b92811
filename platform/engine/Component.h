#pragma once
// Base of every behaviour attached to a scene object. The engine calls the virtual hooks below; the
// game's controllers take their stages from the event bus instead.
#include <memory>
#include <string>

#include "platform/engine/CloneFields.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Start has run (once in a component's life, before its first fixed step or update).
    bool hasStarted() const { return m_started; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Runs the routine to its first suspension now, then once per frame; it ends with this component
    // or when this component's object becomes inactive. Returns an id for StopCoroutine, 0 if refused.
    int StartCoroutine(Routine routine);
    void StopCoroutine(int id);
    void StopAllCoroutines();

    // A copy for template cloning; components that can be part of a template override this through
    // ENGINE_CLONEABLE (see CloneFields.h). The copy is not attached yet.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // The members a copy takes over, as the type's CloneFields() describes them.
    virtual void VisitCloneFields(CloneFieldVisitor&) {}
    // A readable type name for log lines.
    virtual const char* typeName() const;

    // Engine hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;
    friend struct clone_detail::ComponentState;
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableNotified = false;  // OnEnable delivered and OnDisable not yet
};

}  // namespace engine

// Makes a component cloneable: its copy takes over what Type::CloneFields() lists, and the type is
// listed in CloneableTypes().
#define ENGINE_CLONEABLE(Type)                                                                             \
    std::unique_ptr<::engine::Component> Clone() const override { return ::engine::CloneOf<Type>(*this); } \
    void VisitCloneFields(::engine::CloneFieldVisitor& visitor) override {                                 \
        ::engine::VisitCloneFieldsOf<Type>(*this, visitor);                                                \
    }                                                                                                      \
    const char* typeName() const override {                                                                \
        (void)s_cloneableRegistered; /* a class template's registration needs a use */                     \
        return #Type;                                                                                      \
    }                                                                                                      \
    inline static const bool s_cloneableRegistered = ::engine::RegisterCloneable<Type>(#Type);
