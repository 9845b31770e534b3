#pragma once
// Which of the 32 layers collide with which, symmetric, all by default.
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine::physics {

class LayerMatrix {
public:
    LayerMatrix() { Reset(); }

    void Reset() { _collides.fill(0xFFFFFFFFu); }
    // False (and an error under `caller`'s name) when a layer is out of 0-31.
    bool Set(int a, int b, bool collide, const char* caller);
    bool Collide(int a, int b) const { return (_collides[size_t(a)] >> b) & 1u; }
    // The layers `a` collides with, one bit each.
    uint32_t Row(int a) const { return _collides[size_t(a)]; }

private:
    std::array<uint32_t, 32> _collides{};
};

} // namespace engine::physics
