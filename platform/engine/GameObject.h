#pragma once
// A scene object: name, active flags, a transform, ordered components and ordered children.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // An object outside every scene (a template): never updated, never found by scene look-ups.
    static std::unique_ptr<GameObject> CreateDetached(std::string name);

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int layer = 0;
    std::string tag;

    bool activeSelf() const { return m_activeSelf; }
    // Active itself, every parent active, and in a scene.
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Scene* scene() const { return m_scene; }

    GameObject* parent() const { return m_parent; }
    size_t childCount() const { return m_children.size(); }
    GameObject* child(size_t i) const { return m_children[i].get(); }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    // Direct child by name, or null.
    GameObject* FindChild(const std::string& name) const;
    int siblingIndex() const;

    // Makes a new child at the end of the child list.
    GameObject& AddChild(std::string name);
    // Moves this object under `newParent`, or to its scene's roots when null. With
    // worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    void SetSiblingIndex(int index);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    // Attaches a component made elsewhere (a clone, for instance).
    Component& Attach(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (!c->isDestroyPending())
                if (T* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : m_components)
            if (!c->isDestroyPending())
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // This object first, then its children depth first, each child before the next.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchyOrDetached()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : m_children)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchyOrDetached()) return;
        GetComponents(out);
        for (auto& ch : m_children) ch->GetComponentsInChildren(out, includeInactive);
    }

private:
    friend class Scene;
    friend class Runtime;
    bool activeInHierarchyOrDetached() const;
    void SetSceneRecursive(Scene* scene);
    std::unique_ptr<GameObject> DetachFromOwner();

    std::string m_name;
    bool m_activeSelf = true;
    Transform m_transform;
    Scene* m_scene = nullptr;
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T>
T* Component::GetComponent() const {
    return m_gameObject ? m_gameObject->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject ? m_gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}

}  // namespace engine
