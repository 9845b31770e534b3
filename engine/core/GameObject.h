#pragma once
// A node of the scene tree: a name, a tag, a layer, an active flag, a
// Transform (always component 0) and further components in attach order.
// Objects are created into the active scene, under a parent, or detached (a
// template's build, which gets no callbacks until it is instantiated).
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Under parent when given, else a root of the active scene (or of the scene being built).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // A root that belongs to no scene until Instantiate attaches it.
    static GameObject* CreateDetached(std::string name);
    // Marks the object's root to survive scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    ~GameObject() override;

    std::string Name;
    std::string Tag = "Untagged";
    bool CompareTag(std::string_view tag) const { return Tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    void SetActive(bool active);
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;

    Transform* GetTransform() const { return _transform; }
    GameObject* Parent() const { return _parent; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    GameObject* GetChild(int index) const;
    int SiblingIndex() const;
    GameObject* Root();
    // The scene the object belongs to; null while detached.
    Scene* GetScene() const;
    bool IsDetached() const;

    // Reparents; with keepWorldPose the world pose stays, otherwise the local one.
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    void SetSiblingIndex(int index);

    // Adds a component. On an object active in hierarchy its Awake and
    // OnEnable run inside this call. Adding a Transform subtype replaces the
    // transform (keeping its pose).
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        if constexpr (std::is_base_of_v<engine::Transform, T>) {
            ReplaceTransform(std::move(c));
        } else {
            Attach(std::move(c));
        }
        return raw;
    }

    // The object's own components first; returns disabled ones too.
    template <class T> T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }
    // Self first, then depth-first pre-order; inactive objects only on request.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy() && !IsDetached()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->_parent)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // Child by name, "a/b" for a path.
    GameObject* Find(std::string_view path) const;

    std::string DebugName() const override { return Name; }
    // "Root/Child/Leaf", for logs.
    std::string Path() const;

private:
    friend class World;
    friend struct WorldInternals;
    friend class Scene;
    friend class Component;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<engine::Transform> transform);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy() && !IsDetached()) return;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        for (auto& child : _children)
            child->CollectInChildren<T>(out, includeInactive);
    }

    GameObject* _parent = nullptr;
    Scene* _scene = nullptr; // roots only; children ask their root
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    engine::Transform* _transform = nullptr;
    bool _activeSelf = true;
    int _layer = 0;
};

template <class T> T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T> T* Component::GetComponentInParent() const {
    return _gameObject ? _gameObject->GetComponentInParent<T>() : nullptr;
}

} // namespace engine
