#pragma once
// The ring of clouds around a room item: its child objects. They stand at
// full size over a Locked item and shrink away, each at its own pace, on
// unscaled time (the shop runs with the game stopped).
#include "engine/core/Component.h"
#include "game/Utilities/TweenWrapper.h"

#include <vector>

namespace ShopMeta {

class ShopMetaCloudParentBehaviour : public engine::Component {
public:
    static constexpr float OpenScale = 5.5f;
    static constexpr float MinCloseSeconds = 0.5f;
    static constexpr float MaxCloseSeconds = 1.5f;

    // Every cloud at scale 0 (startClosed) or OpenScale.
    void Initialize(bool startClosed);
    void CloseClouds();
    // Stops the running cloud tweens where they are.
    void Close();

    const std::vector<Utilities::TweenWrapper>& Clouds() const { return _myClouds; }

private:
    std::vector<Utilities::TweenWrapper> _myClouds;
};

} // namespace ShopMeta
