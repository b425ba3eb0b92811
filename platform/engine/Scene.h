#pragma once
// A loaded scene: ordered root objects. Scene-wide look-ups walk the roots in order, each object
// before its children (the listing order).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    GameObject& CreateRoot(std::string name);
    size_t rootCount() const { return m_roots.size(); }
    GameObject* root(size_t i) const { return m_roots[i].get(); }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }
    // True while a scene is being built: components added then wake together once it is loaded.
    bool isLoading() const { return m_loading; }

    // Every object in listing order; `visit` returning false skips that object's children.
    void Walk(const std::function<bool(GameObject&)>& visit) const;

private:
    friend class GameObject;
    friend class Runtime;
    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    bool m_loading = false;
};

}  // namespace engine
