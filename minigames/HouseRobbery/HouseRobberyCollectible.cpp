/*
 * Initialize connects the valuable to its collider, its clip events and the manager's
 * GameFinished, then shows the label and starts the entry animation. A tap travels from the
 * collider to OnPressed, which raises Collected with the reward and weight, while clip events go
 * out as AnimFinished.
 */
#include "minigames/HouseRobbery/HouseRobberyCollectible.h"

#include "engine/math/Quaternion.h"
#include "minigames/HouseRobbery/HouseRobberyCollectibleCollider.h"
#include "minigames/HouseRobbery/HouseRobberyMinigameManager.h"

namespace HouseRobbery {

std::string HouseRobberyCollectible::LabelFor(int reward) {
    return "+" + std::to_string(reward) + " $";
}

void HouseRobberyCollectible::Awake() {
    _animator = GetGameObject()->GetComponent<engine::Animator>();
    _detector = GetGameObject()->GetComponent<Utilities::AnimEventTriggerDetector>();
}

void HouseRobberyCollectible::Initialize(engine::Transform* camera, HouseRobberyMinigameManager* manager) {
    // Only the first call counts; another would attach the handlers below a second time.
    if (_initialized) return;
    _manager = manager;
    if (manager) manager->GameFinished.Attach(this, &HouseRobberyCollectible::OnGameFinished);
    _initialized = true;
    // Awake may not have run yet when the level is set up under an inactive parent.
    if (!_animator) _animator = GetGameObject()->GetComponent<engine::Animator>();
    if (!_detector) _detector = GetGameObject()->GetComponent<Utilities::AnimEventTriggerDetector>();
    _collider = GetGameObject()->GetComponentInChildren<HouseRobberyCollectibleCollider>(true);
    if (auto* collider = _collider.Get())
        collider->Collected.Attach(this, &HouseRobberyCollectible::OnPressed);
    // Taking over the camera's forward and up turns the label parallel to the view and keeps it
    // upright on screen.
    if (auto* indicator = _moneyIndicator.Get()) {
        indicator->SetActive(true);
        if (camera)
            indicator->GetTransform()->SetRotation(
                engine::Quaternion::LookRotation(camera->Forward(), camera->Up()));
    }
    if (auto* text = _moneyText.Get()) text->Text = LabelFor(_reward);
    if (auto* detector = _detector.Get())
        detector->AnimEventOccuredNonParam.Attach(this, &HouseRobberyCollectible::OnClipEnded);
    if (auto* animator = _animator.Get()) animator->SetTrigger("Enter");
}

void HouseRobberyCollectible::OnPressed() {
    // Taps count only after Initialize and until the theft or the end of the game, whichever comes
    // first.
    if (!_initialized || _collected || _finished) return;
    if (auto* collider = _collider.Get())
        collider->Collected.Detach(this, &HouseRobberyCollectible::OnPressed);
    if (auto* animator = _animator.Get()) animator->SetTrigger("Stole");
    // Set before the event is raised, so listeners already see IsCollected as true.
    _collected = true;
    Collected.Raise(this, _reward, _weight);
}

void HouseRobberyCollectible::OnGameFinished() {
    // This blocks further taps only; a theft clip still playing can raise AnimFinished afterwards.
    _finished = true;
    if (auto* manager = _manager.Get())
        manager->GameFinished.Detach(this, &HouseRobberyCollectible::OnGameFinished);
}

void HouseRobberyCollectible::OnClipEnded() {
    AnimFinished.Raise(this);
}

} // namespace HouseRobbery
