/*
 * Keeps one static table of 32 layer names that lookups, masks and renames all go through. Slots
 * without a name hold an empty string.
 */
#include "engine/core/Layers.h"

#include "engine/log/Log.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots are empty strings, so without this test an empty name would match slot 3.
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (n[size_t(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[size_t(layer)] : std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto name : names) {
        int l = NameToLayer(name);
        // Unknown names add no bit: {"Water", "UI", "nope"} gives 16 | 32 = 48.
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    // Layers 0-7 are refused, including the unnamed 3, 6 and 7.
    if (layer < 8 || layer > 31) {
        Log::Error("layer {0} cannot be named: only 8-31 are free", layer);
        return false;
    }
    Names()[size_t(layer)] = std::move(name);
    return true;
}

} // namespace engine
