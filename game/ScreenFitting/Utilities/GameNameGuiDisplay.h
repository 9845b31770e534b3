#pragma once
// Shows the running minigame and its level id under the debug overlay's lines.
#include "engine/core/Component.h"

#include <string>

namespace Utilities {

class GameNameGuiDisplay : public engine::Component {
public:
    void LateUpdate() override;
    // "\n\n\n\nGAME :  <kind>  <level id>", or empty without a running session.
    static std::string Line();
};

} // namespace Utilities
