#pragma once
// The bag's weight as a filled image. A new weight finishes the running
// step at once (its end value becomes the start) and eases there in 0.1 s.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/Utilities/TweenWrapper.h"

namespace HouseRobbery {

class HouseRobberyWeightBar : public engine::Component {
public:
    static constexpr float StepSeconds = 0.1f;

    void Initialize(float weight);
    void SetWeight(float weight);
    float CurrentWeight() const { return _currentWeight; }
    engine::ui::Image* Image() const { return _image.Get(); }

private:
    float _currentWeight = 0.0f;
    Utilities::TweenWrapper _barTween;
    engine::Ref<engine::ui::Image> _image;
};

} // namespace HouseRobbery
