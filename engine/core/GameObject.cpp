/*
 * Keeps the tree of game objects and tells the world when a change in it switches an object on or
 * off. Each object is owned by one unique_ptr, in its parent's child list or in a list of roots,
 * and moving an object means handing that pointer over. The scene is kept on the root, so
 * questions about scene or activity climb the parents. Changes to the active flag or the parent
 * compare activity before and after, and call the world just when it differs.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string name) : Name(std::move(name)) {
    auto t = std::make_unique<engine::Transform>();
    _transform = t.get();
    t->_gameObject = this;
    // The Transform takes slot 0, and ReplaceTransform counts on finding it there.
    _components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components: a component destructor may still look at its object.
    _children.clear();
    _components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    if (parent) {
        raw->_parent = parent;
        parent->_children.push_back(std::move(owned));
        // Made under an object being destroyed: it goes with it.
        World::SyncDestroyingWithParent(*raw);
    } else {
        // While a scene is being built, new roots belong to it, even if another scene is the
        // active one.
        Scene* scene = World::BuildingScene() ? World::BuildingScene() : World::ActiveScene();
        World::AddRoot(std::move(owned), scene);
    }
    // A fresh object holds only its Transform, which has no callbacks: nothing to activate.
    return raw;
}

// With no scene the object can't be active in hierarchy, whatever its own flag says, so components
// attached to it don't awake until it joins a loaded scene.
GameObject* GameObject::CreateDetached(std::string name) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    World::AddRoot(std::move(owned), nullptr);
    return raw;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The whole tree moves, not just the given object, because a child can't be in a different
    // scene from its root.
    GameObject* root = object->Root();
    if (root->_scene == World::PersistentScene()) return;
    if (root->IsDetached()) {
        Log::Warning("DontDestroyOnLoad ignored for detached object {0}", root->Name);
        return;
    }
    // Taken before the move: a root that was already active must not be activated a second time,
    // while one from a scene not yet loaded may become active now.
    bool wasActive = root->ActiveInHierarchy();
    auto owned = World::TakeRoot(*root);
    World::AddRoot(std::move(owned), World::PersistentScene());
    if (!wasActive && root->ActiveInHierarchy()) World::Activate(*root);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer {0} out of range 0-31 on {1}", layer, Name);
        return;
    }
    _layer = layer;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Under an inactive parent both answers are false, so just the flag changes and the world
    // isn't called.
    bool was = ActiveInHierarchy();
    _activeSelf = active;
    bool now = ActiveInHierarchy();
    if (!was && now)
        World::Activate(*this);
    else if (was && !now)
        World::Deactivate(*this);
}

bool GameObject::ActiveInHierarchy() const {
    const GameObject* g = this;
    for (; g; g = g->_parent) {
        if (!g->_activeSelf) return false;
        // Stops with g on the root instead of running on to null, because the scene test below
        // needs the root.
        if (!g->_parent) break;
    }
    return g && g->_scene && g->_scene->IsLoaded();
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[size_t(index)].get();
}

int GameObject::SiblingIndex() const {
    if (_parent) {
        for (size_t i = 0; i < _parent->_children.size(); ++i)
            if (_parent->_children[i].get() == this) return int(i);
        return -1;
    }
    auto& list = _scene ? _scene->_roots : World::DetachedRoots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

GameObject* GameObject::Root() {
    GameObject* g = this;
    while (g->_parent)
        g = g->_parent;
    return g;
}

Scene* GameObject::GetScene() const {
    const GameObject* g = this;
    while (g->_parent)
        g = g->_parent;
    return g->_scene;
}

bool GameObject::IsDetached() const {
    return GetScene() == nullptr;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    if (parent == _parent) return;
    // The walk starts at the new parent itself, so an object can't be made its own parent either.
    // A cycle would leave the objects owning each other and every climb to the root endless.
    for (GameObject* p = parent; p; p = p->_parent) {
        if (p == this) {
            Log::Error("SetParent refused: {0} would become its own ancestor", Name);
            return;
        }
    }
    // Pose, activity and scene all depend on the old parent, so they are read before the link is
    // cut.
    Vector3 worldPos = _transform->Position();
    Quaternion worldRot = _transform->Rotation();
    Vector3 worldScale = _transform->LossyScale();
    bool was = ActiveInHierarchy();
    Scene* formerScene = GetScene();

    std::unique_ptr<GameObject> owned;
    if (_parent) {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
        // The pointer is moved out before the erase, which would otherwise destroy this object in
        // the middle of its own method.
        owned = std::move(*it);
        siblings.erase(it);
    } else {
        owned = World::TakeRoot(*this);
    }
    _parent = parent;
    if (parent) {
        _scene = nullptr;
        parent->_children.push_back(std::move(owned));
    } else {
        // Unparenting keeps the object in the scene its root was in: persistent
        // stays persistent, a detached template part stays detached.
        World::AddRoot(std::move(owned), formerScene);
    }
    if (keepWorldPose) {
        _transform->SetPosition(worldPos);
        _transform->SetRotation(worldRot);
        // Dividing by the parent's scale keeps the size in the world: a world scale of 6 under a
        // parent scale of 2 becomes a local 3. On an axis where the parent's scale is 0 the world
        // value is used as it is.
        Vector3 parentScale = parent ? parent->_transform->LossyScale() : Vector3::One();
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        _transform->SetLocalScale(Vector3(safeDiv(worldScale.x, parentScale.x),
                                          safeDiv(worldScale.y, parentScale.y),
                                          safeDiv(worldScale.z, parentScale.z)));
    }
    engine::Transform::BumpPoseStamp();
    // Whatever hangs under a destroying object at the destroy phase goes with it.
    World::SyncDestroyingWithParent(*this);
    // Activation comes last, when the new parent, the pose and the destroying state are already
    // settled.
    bool now = ActiveInHierarchy();
    if (!was && now)
        World::Activate(*this);
    else if (was && !now)
        World::Deactivate(*this);
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = _parent ? _parent->_children : (_scene ? _scene->_roots : World::DetachedRoots());
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == this; });
    if (it == list.end()) return;
    auto owned = std::move(*it);
    list.erase(it);
    // The index counts places with this object already taken out. In a list of four, index 9 is
    // clamped to 3, which is the last place; a negative index means the first.
    size_t at = std::clamp<size_t>(size_t(std::max(index, 0)), 0, list.size());
    list.insert(list.begin() + long(at), std::move(owned));
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_gameObject = this;
    _components.push_back(std::move(component));
    // On an inactive object the component is just stored, and neither Awake nor the enabled
    // refresh runs here.
    if (ActiveInHierarchy() && !IsDestroying()) {
        World::AwakeComponent(*c);
        // Awake may have deactivated the object or destroyed the component, so both are checked
        // again.
        if (ActiveInHierarchy() && !c->IsDestroying()) World::RefreshEnabled(*c);
    }
}

void GameObject::ReplaceTransform(std::unique_ptr<engine::Transform> transform) {
    engine::Transform* old = _transform;
    transform->_gameObject = this;
    transform->SetLocalPosition(old->LocalPosition());
    transform->SetLocalRotation(old->LocalRotation());
    transform->SetLocalScale(old->LocalScale());
    // Carried over so that a replacement for an awoken transform doesn't get Awake a second time.
    transform->_awoken = old->_awoken;
    // The old one leaves every per-frame list before it is freed.
    World::Retire(*old);
    _transform = transform.get();
    // This assignment frees the old transform, so _transform must already point to the new one and
    // old must not be used afterwards.
    _components[0] = std::move(transform);
    if (ActiveInHierarchy() && !_transform->_awoken) {
        _transform->_awoken = true;
        World::SafeCall(*_transform, "Awake", [t = _transform] { t->Awake(); });
    }
    if (ActiveInHierarchy()) World::RefreshEnabled(*_transform);
}

// Follows one child name per '/' part, taking the first match at each level, active or not. It
// doesn't go back: with two children called "a", "a/b" looks for "b" under the first alone.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* g = this;
    while (!path.empty() && g) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : g->_children)
            if (c->Name == part) {
                next = c.get();
                break;
            }
        g = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // g is still this object just when the path was empty, and that counts as not found.
    return const_cast<GameObject*>(g == this ? nullptr : g);
}

// Siblings may share a name, so a path need not identify one object.
std::string GameObject::Path() const {
    return _parent ? _parent->Path() + "/" + Name : Name;
}

} // namespace engine
