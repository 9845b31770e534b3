#pragma once
// One price-tagged object of the showroom. Every banknote that hits it takes
// 10 off its price; at 0 or below it is bought: OnUpgraded is raised once, its
// upgrade animation (poor model to shiny) is enabled and later hits change
// nothing. The label reads "$<price>" and never goes below "$0", so a price
// that is not a multiple of 10 is still bought by its last note. A hit swells
// the poor model with a shake unless a swell is already running (the price
// drops either way); the swell ends with a haptic.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/TextMesh.h"

#include <string>

namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts {

class UpgradableObject : public engine::Component {
public:
    static constexpr int PricePerNote = 10;
    static constexpr float SwellSeconds = 0.22f;
    static constexpr float SwellFactor = 1.025f;

    void Start() override;

    // One banknote landed.
    void Hit();

    int Price() const { return _price; }
    bool IsUpgraded() const { return _upgraded; }
    bool IsTweening() const { return _tweening; }
    // "$<price>", "$0" at or below zero.
    static std::string PriceLabel(int price);

    engine::Event<> OnUpgraded;

    // ---- Scene data ----
    engine::Ref<engine::TextMesh> _priceText;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::GameObject> _poorObject;
    int _price = 100;

private:
    void ShowPrice();

    bool _upgraded = false;
    bool _tweening = false;
    engine::Vector3 _extendedScale = engine::Vector3::One();
};

} // namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts
