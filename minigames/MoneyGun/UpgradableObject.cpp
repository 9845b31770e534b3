/*
 * Runs an object's sale from price tag to upgrade: Start fixes the swell size and the first label,
 * then Hit lowers the price, announces the purchase and plays the swell.
 */
#include "minigames/MoneyGun/UpgradableObject.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"

#include <algorithm>

namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts {

std::string UpgradableObject::PriceLabel(int price) {
    return "$" + std::to_string(std::max(price, 0));
}

void UpgradableObject::ShowPrice() {
    if (auto* text = _priceText.Get()) text->Text = PriceLabel(_price);
}

void UpgradableObject::Start() {
    // Taken once from the resting scale, so repeated swells aim at the same size instead of
    // growing by 2.5% each time.
    if (auto* poor = _poorObject.Get()) _extendedScale = poor->GetTransform()->LocalScale() * SwellFactor;
    ShowPrice();
}

void UpgradableObject::Hit() {
    if (_upgraded) return;
    _price -= PricePerNote;
    ShowPrice();
    if (_price <= 0) {
        // Set before the event goes out, so a hit made by a listener returns at once. From a price
        // of 95, the ninth note leaves 5 and the tenth -5, which buys.
        _upgraded = true;
        OnUpgraded.Raise();
        if (auto* animator = _animator.Get()) animator->SetEnabled(true);
    }
    auto* poor = _poorObject.Get();
    if (_tweening || !poor) return;
    _tweening = true;
    engine::Ref<UpgradableObject> self(this);
    engine::Tween::Scale(poor->GetTransform(), _extendedScale, SwellSeconds)
        .SetEase(engine::Ease::Shake)
        .AddOnComplete([self] {
            Managers::VibrationManager::TransientVibration(1.0f, 0.0f);
            if (auto* me = self.Get()) me->_tweening = false;
        });
}

} // namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts
