#pragma once
// A loaded scene: its root objects in document order.
#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene {
public:
    explicit Scene(std::string name, bool loaded = false) : _name(std::move(name)), _loaded(loaded) {}
    const std::string& Name() const { return _name; }
    std::vector<GameObject*> GetRootObjects() const;
    bool IsLoaded() const { return _loaded; }

    // First active component of T, roots in order, each tree pre-order.
    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

private:
    friend class World;
    friend class GameObject;
    friend class SceneManager;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
    bool _loaded = false;
};

} // namespace engine
