#pragma once
// A sprite (or plain colour) in the rect. Filled images show FillAmount of
// it: Horizontal and Vertical crop from FillOrigin (0 left/bottom, 1
// right/top); Radial90 sweeps from a corner (0 bottom-left, 1 top-left,
// 2 top-right, 3 bottom-right), Radial180 from an edge's middle (0 bottom,
// 1 left, 2 top, 3 right) and Radial360 from the centre starting at an edge
// (0 bottom, 1 right, 2 top, 3 left). Angles are measured in the rect's
// normalised square, so a quarter of Radial360 is a quarter of the area
// whatever the aspect.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    std::shared_ptr<engine::Sprite> Sprite;
    ImageType Type = ImageType::Simple;
    ui::FillMethod FillMethod = ui::FillMethod::Radial360;
    int FillOrigin = 0;
    bool FillClockwise = true;
    bool PreserveAspect = false;

    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    void PopulateMesh(UIMesh& mesh) override;

private:
    float _fillAmount = 1.0f;
};

} // namespace engine::ui
