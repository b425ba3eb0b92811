/*
 * Implements the object tree, the component calls that need a complete GameObject, and scene roots
 * and walking. Each object is owned by exactly one list, its parent's children or its scene's
 * roots, while m_parent and m_scene are plain back pointers that have to change together with that
 * list. Changes of activity and newly attached components are passed to the runtime if there is
 * one; without it only the data changes.
 */
#include "platform/engine/GameObject.h"

#include <cxxabi.h>
#include <algorithm>
#include <typeinfo>

#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() {
    // Children and components go first, while this object is still whole for them to look at.
    m_children.clear();
    m_components.clear();
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::make_unique<GameObject>(std::move(name));
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->m_parent)
        if (!g->m_activeSelf) return false;
    return m_scene != nullptr;
}

// Leaves out the scene test, so that component searches also work inside templates, which belong
// to no scene.
bool GameObject::activeInHierarchyOrDetached() const {
    for (const GameObject* g = this; g; g = g->m_parent)
        if (!g->m_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    // Taken before the flag changes, since afterwards the former state can no longer be worked
    // out; the runtime gets it alongside the object.
    bool was = activeInHierarchy();
    m_activeSelf = active;
    if (Runtime* rt = Runtime::TryCurrent()) rt->NotifyActivation(*this, was);
}

// With duplicate names the first in sibling order wins; inactive children are found too.
GameObject* GameObject::FindChild(const std::string& name) const {
    for (auto& c : m_children)
        if (c->m_name == name) return c.get();
    return nullptr;
}

int GameObject::siblingIndex() const {
    // A detached root has no siblings, so its own child list stands in; the search finds nothing
    // there and the result is 0.
    const auto& list = m_parent ? m_parent->m_children : (m_scene ? m_scene->m_roots : m_children);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

GameObject& GameObject::AddChild(std::string name) {
    auto child = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *child;
    child->m_parent = this;
    child->m_scene = m_scene;
    m_children.push_back(std::move(child));
    return ref;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    m_scene = scene;
    for (auto& c : m_children) c->SetSceneRecursive(scene);
}

// Needs a parent or a scene. The caller becomes the owner and must store the result, or the object
// is destroyed; m_scene still holds the old scene until SetParent updates it.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    m_parent = nullptr;
    return self;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == m_parent) return;
    for (GameObject* g = newParent; g; g = g->m_parent)
        if (g == this) return;  // would make a loop
    Scene* targetScene = newParent ? newParent->m_scene : m_scene;
    if (!m_parent && !m_scene) return;  // a detached root has no owner to move from
    // Moving under a detached parent is refused, as is moving a child of a detached tree to the
    // roots, for there is no scene to receive it.
    if (!targetScene) return;
    // The world pose and activity are read while the old parent is still in place; after the move
    // they would reflect the new one.
    Vec3 pos = m_transform.position();
    Quat rot = m_transform.rotation();
    Vec3 lossy = m_transform.lossyScale();
    bool was = activeInHierarchy();
    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (!self) return;
    m_parent = newParent;
    SetSceneRecursive(targetScene);
    if (newParent)
        newParent->m_children.push_back(std::move(self));
    else
        targetScene->m_roots.push_back(std::move(self));
    if (worldPositionStays) {
        m_transform.SetPosition(pos);
        m_transform.SetRotation(rot);
        Vec3 ps = newParent ? newParent->transform().lossyScale() : Vec3::one();
        // Divides out the new parent's scale: a world scale of 6 under a parent scaled by 2 gives
        // a local 3. An axis where the parent's scale is 0 keeps the world value, avoiding a
        // division by zero.
        m_transform.SetLocalScale({ps.x != 0 ? lossy.x / ps.x : lossy.x, ps.y != 0 ? lossy.y / ps.y : lossy.y,
                                   ps.z != 0 ? lossy.z / ps.z : lossy.z});
    }
    if (Runtime* rt = Runtime::TryCurrent()) rt->NotifyActivation(*this, was);
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    // The index counts positions after this object has been taken out: moving A to 1 in A, B, C
    // gives B, A, C. Values beyond either end are clamped.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    component->m_gameObject = this;
    m_components.push_back(std::move(component));
    // Comes last, so that the runtime sees a component that already knows its object and is in the
    // list.
    if (Runtime* rt = Runtime::TryCurrent()) rt->NotifyAttached(ref);
    return ref;
}

// --- Component pieces that need the whole object

Transform* Component::transform() const { return m_gameObject ? &m_gameObject->transform() : nullptr; }

const std::string& Component::name() const {
    // A static string, because the method returns a reference that must outlive the call.
    static const std::string none;
    return m_gameObject ? m_gameObject->name() : none;
}

bool Component::isActiveAndEnabled() const { return m_enabled && m_gameObject && m_gameObject->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // Before waking, or while the object is inactive, only the flag is stored and no callback
    // runs.
    if (!m_awoken || !m_gameObject || !m_gameObject->activeInHierarchy()) return;
    if (enabled && !m_enableNotified) {
        // m_enableNotified keeps OnEnable and OnDisable in pairs. It is set before the callback,
        // so an OnEnable that disables its own component still gets the matching OnDisable.
        m_enableNotified = true;
        OnEnable();
    } else if (!enabled && m_enableNotified) {
        m_enableNotified = false;
        OnDisable();
    }
}

const char* Component::typeName() const { return typeid(*this).name(); }

// The routine is handed to the runtime along with its owner; it is stopped later by the id
// returned here or by that owner.
int Component::StartCoroutine(Routine routine) { return Runtime::Current().StartRoutine(*this, std::move(routine)); }
void Component::StopCoroutine(int id) { Runtime::Current().StopRoutine(id); }
void Component::StopAllCoroutines() { Runtime::Current().StopRoutinesOf(*this); }

// --- Scene

Scene::~Scene() { m_roots.clear(); }

GameObject& Scene::CreateRoot(std::string name) {
    auto go = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *go;
    go->m_scene = this;
    m_roots.push_back(std::move(go));
    return ref;
}

// A visitor returning false skips only the children of that object; its siblings are still
// visited, as the result here is true either way.
static bool WalkObject(GameObject& go, const std::function<bool(GameObject&)>& visit) {
    if (!visit(go)) return true;
    // The count is read again on each pass, so children appended by the visitor are walked as
    // well.
    for (size_t i = 0; i < go.childCount(); ++i) WalkObject(*go.child(i), visit);
    return true;
}

void Scene::Walk(const std::function<bool(GameObject&)>& visit) const {
    for (size_t i = 0; i < m_roots.size(); ++i) WalkObject(*m_roots[i], visit);
}

}  // namespace engine
