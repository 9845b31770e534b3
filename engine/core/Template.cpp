/*
 * Turns a registered builder into a live object tree. BuildDetached runs the builder and checks
 * that the result is a detached root; Attach then moves that root under its parent or scene, sets
 * the pose and activates it. A failed build is logged and comes out of Instantiate as a null Ref.
 */
#include "engine/core/Template.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, Template>& Registry() {
    static std::map<std::string, Template> r;
    return r;
}
} // namespace

GameObject* Template::BuildDetached() const {
    if (!IsValid()) {
        Log::Error("template \"{0}\" has no builder", _name);
        return nullptr;
    }
    GameObject* root = nullptr;
    try {
        root = (*_builder)();
    } catch (const std::exception& e) {
        Log::Error("template \"{0}\" failed to build: {1}", _name, e.what());
        return nullptr;
    } catch (...) {
        Log::Error("template \"{0}\" failed to build", _name);
        return nullptr;
    }
    if (root && !root->IsDetached()) {
        Log::Error("template \"{0}\" built an attached root; builders must use GameObject::CreateDetached",
                   _name);
        return nullptr;
    }
    if (root && root->Parent()) {
        // Not a root: the tree it hangs in is dropped whole, nothing is attached.
        Log::Error("template \"{0}\" returned {1}, which is not the root of its tree", _name, root->Path());
        World::DestroyImmediate(*root->Root());
        return nullptr;
    }
    return root;
}

void Template::Register(const Template& t) {
    // A second registration under the same name replaces the first, while copies already handed
    // out keep their old builder through the shared pointer.
    Registry()[t.Name()] = t;
}

Template Template::Find(const std::string& name) {
    auto it = Registry().find(name);
    // An unknown name gives an invalid Template, which BuildDetached refuses with a log.
    return it == Registry().end() ? Template() : it->second;
}

namespace {
Ref<GameObject> Attach(GameObject* root, GameObject* parent, bool keepWorldPose, const Vector3* pos,
                       const Quaternion* rot) {
    if (!root) return {};
    auto owned = World::TakeRoot(*root);
    // Read while the root has no parent, when local and world values are the same.
    Vector3 p = pos ? *pos : root->GetTransform()->LocalPosition();
    Quaternion q = rot ? *rot : root->GetTransform()->LocalRotation();
    World::AttachUnder(std::move(owned), parent);
    if (parent) World::SyncDestroyingWithParent(*root);
    Transform* t = root->GetTransform();
    // For a root authored at x = 5 and an unrotated, unscaled parent at x = 2, this keeps world x
    // at 5 (local 3); skipping it leaves local 5, world 7.
    if (keepWorldPose || pos) {
        // Authored (or given) values are world values.
        t->SetPosition(p);
        t->SetRotation(q);
    }
    // Made before activation because the Ref constructor reads the live object, and callbacks run
    // by Activate may destroy it.
    Ref<GameObject> ref(root);
    if (root->ActiveInHierarchy()) World::Activate(*root);
    return ref;
}
} // namespace

Ref<GameObject> Instantiate(const Template& t, GameObject* parent, bool keepWorldPose) {
    return Attach(t.BuildDetached(), parent, keepWorldPose, nullptr, nullptr);
}

Ref<GameObject> Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                            GameObject* parent) {
    return Attach(t.BuildDetached(), parent, true, &position, &rotation);
}

} // namespace engine
