#pragma once
// The development cross-promotion service: answers nothing, raises nothing.
#include "services/crosspromotion/ICrossPromotionManager.h"

#include <string>

namespace Tesselark::Quillgate::Development {

class CrossPromotionManager final : public ICrossPromotionManager {
public:
    void Initialize(engine::GameObject*, const CrossPromotionConfig&) override { Log("Initialize"); }
    void RequestAd(int) override { Log("RequestAd"); }
    bool IsAdLoaded() const override { return false; }
    bool IsAdShowed() const override { return false; }
    std::shared_ptr<engine::Texture2D> GetAdTexture() const override { return nullptr; }
    void ShowStorePage(int) override { Log("ShowStorePage"); }

private:
    // Its diagnostics go nowhere, as in the other development services.
    static void Log(const std::string&) {}
};

} // namespace Tesselark::Quillgate::Development
