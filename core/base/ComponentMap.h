#pragma once
// Component records by object ID, with cached ID lists and recycling of removed records.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/ComponentPool.h"
#include "platform/engine/Log.h"

namespace Zorvo {

class IComponentMap {
public:
    virtual ~IComponentMap() = default;
    // Shared so a holder is never left dangling; a new array after every change.
    virtual std::shared_ptr<const std::vector<int>> GetArrayObjID() = 0;
    virtual bool IsContain(int objID) const = 0;
    virtual void Remove(int objID) = 0;
    virtual void RemoveAll() = 0;
};

template <class TComponent>
class ComponentMap : public IComponentMap {
public:
    // A recycled (or new) record added under `objID`; null with an error line when the ID is taken.
    TComponent* AddNew(int objID) { return Add(objID, m_Pool.Get()); }

    // Null with an error line when the ID is taken; the record then goes back to the pool.
    TComponent* Add(int objID, std::unique_ptr<TComponent> component) {
        if (!component) {
            engine::Log::Error("ComponentMap: cannot add a null component for object " + std::to_string(objID));
            return nullptr;
        }
        auto [it, added] = m_Map.try_emplace(objID, nullptr);
        if (!added) {
            engine::Log::Error("ComponentMap: object " + std::to_string(objID) + " already has a component");
            m_Pool.Free(std::move(component));
            return nullptr;
        }
        it->second = std::move(component);
        MarkChanged();
        return it->second.get();
    }

    // Null with an error line when the ID is absent.
    TComponent* Get(int objID) const {
        auto it = m_Map.find(objID);
        if (it == m_Map.end()) {
            engine::Log::Error("ComponentMap: no component for object " + std::to_string(objID));
            return nullptr;
        }
        return it->second.get();
    }

    bool IsContain(int objID) const override { return m_Map.count(objID) != 0; }

    void Remove(int objID) override {
        auto it = m_Map.find(objID);
        if (it == m_Map.end()) return;
        m_Pool.Free(std::move(it->second));
        m_Map.erase(it);
        MarkChanged();
    }

    void RemoveAll() override {
        for (int id : GetListObjID()) m_Pool.Free(std::move(m_Map[id]));
        m_Map.clear();
        MarkChanged();
    }

    std::shared_ptr<const std::vector<int>> GetArrayObjID() override {
        if (m_IsArrayChanged || !m_ArrayObjID) {
            auto fresh = std::make_shared<std::vector<int>>();
            fresh->reserve(m_Map.size());
            for (auto& [id, _] : m_Map) fresh->push_back(id);
            m_ArrayObjID = std::move(fresh);
            m_IsArrayChanged = false;
        }
        return m_ArrayObjID;
    }

    // Refilled in place when stale; do not keep it across changes.
    const std::vector<int>& GetListObjID() {
        if (m_IsListChanged) {
            m_ListObjID.clear();
            for (auto& [id, _] : m_Map) m_ListObjID.push_back(id);
            m_IsListChanged = false;
        }
        return m_ListObjID;
    }

    size_t size() const { return m_Map.size(); }
    const ComponentPool<TComponent>& pool() const { return m_Pool; }

private:
    void MarkChanged() {
        m_IsArrayChanged = true;
        m_IsListChanged = true;
    }

    std::map<int, std::unique_ptr<TComponent>> m_Map;  // enumerated in ID order
    std::shared_ptr<const std::vector<int>> m_ArrayObjID;
    std::vector<int> m_ListObjID;
    bool m_IsArrayChanged = true;
    bool m_IsListChanged = true;
    ComponentPool<TComponent> m_Pool;
};

}  // namespace Zorvo
