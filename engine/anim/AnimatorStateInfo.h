#pragma once
// A layer's state as of the animator's last update.
#include <string>
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    std::string Name;
    // Clip time over clip length; counts loops (1.5 is halfway through the second).
    float NormalizedTime = 0;
    // Clip length over |state Speed|.
    float Length = 0;
    float Speed = 1;
    bool Loop = false;

    bool IsName(std::string_view name) const { return Name == name; }
};

} // namespace engine
