#pragma once
// The bookkeeping behind the lifecycle: which components are live for the
// per-frame calls, which wait for Start, which objects wait to be destroyed,
// and the scenes. Engine-internal; game code uses GameObject and Component.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <functional>
#include <vector>

namespace engine {

class World {
public:
    // Runs a lifecycle callback, catching and logging what escapes it.
    static void SafeCall(Object& target, const char* callback, const std::function<void()>& fn);

    // Called when an object goes from inactive to active in hierarchy (and back).
    static void Activate(GameObject& root);
    static void Deactivate(GameObject& root);
    // Effective-enable bookkeeping of one component.
    static void RefreshEnabled(Component& c);
    // Runs Awake once.
    static void AwakeComponent(Component& c);

    // Frame phases the engine drives.
    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    // Deferred and due timed destroys; true while anything was destroyed.
    static void RunDestroys();
    // Broadcast to active, enabled components.
    static void Broadcast(const std::function<void(Component&)>& fn);

    static void MarkDestroying(Object& target);
    // After a reparent: under a destroying parent the object is marked with it;
    // moved out of one, it is unmarked unless it was destroyed on its own.
    static void SyncDestroyingWithParent(GameObject& object);
    // Takes a component about to be freed outside the destroy phase (a replaced
    // Transform) out of every per-frame list.
    static void Retire(Component& c);
    static void ScheduleDestroy(Object& target, float delay);
    // Destroys everything now (scene unload, quit, tests).
    static void DestroyImmediate(GameObject& object);

    // Scenes.
    static Scene* ActiveScene();
    static Scene* PersistentScene();
    static Scene* BuildingScene();
    static void BeginSceneBuild(const std::string& name);
    static void EndSceneBuild();
    static std::vector<std::unique_ptr<GameObject>>& DetachedRoots();
    static void AddRoot(std::unique_ptr<GameObject> root, Scene* scene);
    static std::unique_ptr<GameObject> TakeRoot(GameObject& root);
    // Under parent, or a root of the scene being built or the active one.
    static void AttachUnder(std::unique_ptr<GameObject> object, GameObject* parent);

    // Drops every object and scene (quit, test isolation).
    static void Reset();
    static size_t LiveComponentCount();

private:
    static void JoinPending();
};

} // namespace engine
