#pragma once
// Every live camera, renderer, light, particle system and trail, in
// creation order. Components join in their constructor and leave in their
// destructor, so a reset that frees objects without callbacks still leaves
// the lists right; whether one counts is decided at use.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {
class Camera;
class Renderer;
class Light;
class ParticleSystem;
class TrailRenderer;
} // namespace engine

namespace engine::detail {

template <class T> class Roster {
public:
    void Add(T* item) { _items.push_back(item); }
    void Remove(T* item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it != _items.end()) _items.erase(it);
    }
    const std::vector<T*>& Items() const { return _items; }

private:
    std::vector<T*> _items;
};

struct Registry {
    Roster<Camera> Cameras;
    Roster<Renderer> Renderers;
    Roster<Light> Lights;
    Roster<ParticleSystem> ParticleSystems;
    Roster<TrailRenderer> Trails;
    uint64_t NextCreation = 1;
};

Registry& Reg();

} // namespace engine::detail
