#include "content/screens/OverlayCameraView.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <memory>

namespace heist::content::screens {

void OverlayCameraView::Fit() {
    engine::Camera* camera = OverlayCamera.Get();
    if (!camera) return;
    int w = std::max(1, engine::Screen::Width());
    int h = std::max(1, engine::Screen::Height());
    auto& target = camera->TargetTexture;
    if (!target || target->Width() != w || target->Height() != h) {
        target = std::make_shared<engine::RenderTexture>(w, h, 24);
        target->Create();
    }
    if (auto* view = View.Get(); view && view->Texture != target) view->Texture = target;
}

} // namespace heist::content::screens
