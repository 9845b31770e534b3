#pragma once
// A template is a named builder: a function that makes a fresh, detached
// object tree (root usually inactive). Building runs constructors and sets
// fields but fires no callbacks; Instantiate attaches the tree, applies the
// pose and, if the root is then active in hierarchy, runs Awake/OnEnable
// inside the call. There is no generic deep clone.
#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Template {
public:
    using Builder = std::function<GameObject*()>;

    Template() = default;
    Template(std::string name, Builder builder)
        : _name(std::move(name)), _builder(std::make_shared<Builder>(std::move(builder))) {}

    const std::string& Name() const { return _name; }
    bool IsValid() const { return _builder && *_builder; }
    explicit operator bool() const { return IsValid(); }

    // The detached tree, for content tests; Destroy it when done.
    GameObject* BuildDetached() const;

    // Content registers its templates by name at start-up.
    static void Register(const Template& t);
    static Template Find(const std::string& name);

    friend bool operator==(const Template& a, const Template& b) { return a._builder == b._builder; }

private:
    std::string _name;
    std::shared_ptr<Builder> _builder;
};

Ref<GameObject> Instantiate(const Template& t, GameObject* parent = nullptr, bool keepWorldPose = false);
Ref<GameObject> Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                            GameObject* parent = nullptr);

} // namespace engine
