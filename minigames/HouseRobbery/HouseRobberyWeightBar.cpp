/*
 * Shows a share from 0 to 1 as the image's fill. Initialize sets it directly, while SetWeight
 * tweens from _currentWeight, which changes only once a step completes.
 */
#include "minigames/HouseRobbery/HouseRobberyWeightBar.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace HouseRobbery {

void HouseRobberyWeightBar::Initialize(float weight) {
    _image = GetGameObject()->GetComponent<engine::ui::Image>();
    _currentWeight = weight;
    if (auto* image = _image.Get()) image->SetFillAmount(weight);
}

void HouseRobberyWeightBar::SetWeight(float weight) {
    // Has to come before _currentWeight is read: completing the old step stores its target there.
    // A step from 0.3 to 0.5 interrupted by 0.7 goes on from 0.5.
    _barTween.Cancel(true);
    engine::Ref<engine::ui::Image> image = _image;
    engine::Ref<HouseRobberyWeightBar> self(this);
    auto handle = engine::Tween::Value(engine::Ref<engine::Object>(GetGameObject()), _currentWeight, weight,
                                       StepSeconds,
                                       [image](float v) {
                                           if (auto* i = image.Get()) i->SetFillAmount(v);
                                       })
                      .SetOnComplete([self, weight] {
                          if (auto* bar = self.Get()) bar->_currentWeight = weight;
                      });
    _barTween = Utilities::TweenWrapper(handle, GetGameObject());
}

} // namespace HouseRobbery
