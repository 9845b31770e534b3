#pragma once
// A filled cross-promotion: the campaign image, the answer it came with, and
// whether it has been shown.
#include "engine/render/Texture2D.h"
#include "services/crosspromotion/CrossPromotionResponses.h"

#include <memory>

namespace Tesselark::Quillgate {

class CrossPromotionResult {
public:
    CrossPromotionResult(CrossPromotionFillResponse response_, std::shared_ptr<engine::Texture2D> texture_,
                         bool showed_)
        : texture(std::move(texture_)), response(std::move(response_)), showed(showed_) {}

    std::shared_ptr<engine::Texture2D> texture;
    CrossPromotionFillResponse response;
    bool showed = false;
};

} // namespace Tesselark::Quillgate
