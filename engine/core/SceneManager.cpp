/*
 * Keeps scene builders by name and runs them between World's begin and end of a scene build.
 * LoadScene only checks and records a name; RunPendingLoad later passes it to LoadSceneNow, which
 * does the work. A single request is held, so a second LoadScene before then replaces the first.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, SceneManager::Builder>& Builders() {
    static std::map<std::string, SceneManager::Builder> b;
    return b;
}
std::string g_pending;
} // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
    Builders()[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) {
    return Builders().count(name) > 0;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("LoadScene refused: no scene named \"{0}\"", name);
        return false;
    }
    g_pending = name;
    return true;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        Log::Error("LoadScene refused: no scene named \"{0}\"", name);
        return false;
    }
    World::RunDestroys();
    World::BeginSceneBuild(name);
    try {
        it->second();
    } catch (const std::exception& e) {
        Log::Error("scene \"{0}\" builder threw: {1}", name, e.what());
    } catch (...) {
        Log::Error("scene \"{0}\" builder threw", name);
    }
    // Also reached after a builder throws, so each BeginSceneBuild gets its EndSceneBuild;
    // SceneLoaded is still raised and the result is true.
    World::EndSceneBuild();
    SceneLoaded.Raise(World::ActiveScene());
    return true;
}

bool SceneManager::RunPendingLoad() {
    if (g_pending.empty()) return false;
    std::string name;
    // Emptied before the load, so a LoadScene made by the builder or a SceneLoaded handler stays
    // pending for the next run.
    name.swap(g_pending);
    return LoadSceneNow(name);
}

void SceneManager::ClearPendingLoad() {
    g_pending.clear();
}

Scene* SceneManager::ActiveScene() {
    return World::ActiveScene();
}
Scene* SceneManager::PersistentScene() {
    return World::PersistentScene();
}
bool SceneManager::IsLoadPending() {
    return !g_pending.empty();
}

} // namespace engine
