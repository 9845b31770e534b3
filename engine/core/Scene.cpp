/*
 * Returns a snapshot of raw root pointers in stored order; the scene keeps ownership.
 */
#include "engine/core/Scene.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (auto& r : _roots)
        out.push_back(r.get());
    return out;
}

} // namespace engine
