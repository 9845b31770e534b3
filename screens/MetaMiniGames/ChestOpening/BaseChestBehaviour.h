#pragma once
// A chest of the chest room. A tap on its collider asks it to open; it pays
// only when its opening animation reaches "Opened", so what the player sees
// and what is saved stay together.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/TextMesh.h"
#include "game/Relays/AnimEventTriggerDetector.h"

#include <string>
#include <string_view>

namespace GameMechBehaviours::MetaMiniGames::ChestOpening {

class BaseChestBehaviour : public engine::Component, public engine::IPointerClick {
public:
    static constexpr std::string_view OpenTrigger = "Open";
    static constexpr std::string_view OpenedEvent = "Opened";
    static constexpr std::string_view NoVideoText = "No video available!";

    // amount, isRewarded, isPrimary.
    static inline engine::Event<int, bool, bool> ChestOpened;

    void OnPointerClick(const engine::PointerEventData& data) override;
    virtual bool IsRewarded() const = 0;
    virtual bool IsPrimaryScore() const = 0;
    virtual void OnClicked() = 0;
    virtual void ResetChest() = 0;

    void SetMoneyAmount(int amount);
    void PlayOpenAnimation();
    int ContainingMoney() const { return _containingMoney; }

    void Awake() override;
    void OnDestroy() override;

    // Scene data.
    engine::Ref<engine::TextMesh> _moneyAmountText;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Utilities::AnimEventTriggerDetector> _animEventTriggerDetector;

protected:
    int _containingMoney = 0;

private:
    void OnAnimEventOccured(const std::string& eventKey);
};

} // namespace GameMechBehaviours::MetaMiniGames::ChestOpening
