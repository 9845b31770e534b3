#pragma once
// Layers 0-31 by name, as the physics and pointer raycasts filter them.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string_view> names);
    // Content names its own layers (8-31) at start-up.
    static bool SetLayerName(int layer, std::string name);

    int Value = 0;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (Value & (1 << layer)) != 0; }
};

} // namespace engine
