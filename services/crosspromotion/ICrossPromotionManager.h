#pragma once
// The cross-promotion service as callers would see it. Its events are called
// in subscription order.
#include "engine/core/Event.h"
#include "engine/render/Texture2D.h"
#include "services/crosspromotion/CrossPromotionConfig.h"

#include <memory>

namespace engine {
class GameObject;
}

namespace Tesselark::Quillgate {

class ICrossPromotionManager {
public:
    virtual ~ICrossPromotionManager() = default;

    engine::Event<std::shared_ptr<engine::Texture2D>> OnCrossPromotionLoaded;
    engine::Event<> OnCrossPromotionFailed;

    virtual void Initialize(engine::GameObject* container, const CrossPromotionConfig& config) = 0;
    virtual void RequestAd(int session) = 0;
    virtual bool IsAdLoaded() const = 0;
    virtual bool IsAdShowed() const = 0;
    virtual std::shared_ptr<engine::Texture2D> GetAdTexture() const = 0;
    virtual void ShowStorePage(int session) = 0;
};

} // namespace Tesselark::Quillgate
