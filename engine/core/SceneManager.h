#pragma once
// Scenes by name from a registry of builders. A load acts after the frame's
// destroy phase: the non-persistent objects are destroyed, the builder makes
// the new scene, Awake/OnEnable run (sorted by execution order), then
// SceneLoaded is raised; Start follows next frame.
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

#include <functional>
#include <string>

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void()>;
    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(const std::string& name);

    // Refused with an error log when no such scene is registered.
    static bool LoadScene(const std::string& name);
    // Loads at once (start-up and tests), outside the frame.
    static bool LoadSceneNow(const std::string& name);
    static Scene* ActiveScene();
    // The scene that holds objects marked to survive loads.
    static Scene* PersistentScene();
    static bool IsLoadPending();
    // The frame loop's destroy phase: performs a requested load.
    static bool RunPendingLoad();
    static void ClearPendingLoad();

    static inline Event<Scene*> SceneLoaded;
};

template <class T> T* Scene::FindObjectOfType(bool includeInactive) {
    for (Scene* s : {SceneManager::ActiveScene(), SceneManager::PersistentScene()}) {
        if (!s) continue;
        for (auto* root : s->GetRootObjects())
            if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* s : {SceneManager::ActiveScene(), SceneManager::PersistentScene()}) {
        if (!s) continue;
        for (auto* root : s->GetRootObjects()) {
            auto found = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
    }
    return out;
}

} // namespace engine
