/*
 * Maps an item's state to the object, materials, clouds and animator trigger that present it.
 * Initialize sets the clouds and then runs the same UpdateObject that later changes use.
 * EvolveAnimComplete is raised by the animation's end event, or directly for a state that has no
 * animation.
 */
#include "screens/shop/ShopMetaItemBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routines/Wait.h"
#include "game/Haptics/VibrationManager.h"
#include "screens/shop/ShopMetaUICardBehaviour.h"

#include <algorithm>

namespace ShopMeta {

void ShopMetaItemBehaviour::Initialize(ShopMetaUICardBehaviour* card, UICardState state) {
    _card = card;
    _animator = GetComponent<engine::Animator>();
    // A state above Locked starts with its clouds at scale 0, so the CloseClouds that UpdateObject
    // then calls has nothing visible to shrink.
    if (auto* clouds = _cloudParent.Get()) clouds->Initialize(state > UICardState::Locked);
    UpdateObject(ObjectStateOf(state));
}

void ShopMetaItemBehaviour::UpdateObject(ObjectState state) {
    _ojectState = state;
    // Both objects are hidden first, so each case only has to show what it needs; a Locked item
    // shows neither.
    SetShown(_normalObject, false);
    SetShown(_epicObject, false);
    auto* clouds = _cloudParent.Get();
    switch (state) {
    case ObjectState::Unlocked:
        if (clouds) clouds->CloseClouds();
        SetShown(_normalObject, true);
        StartRoutine(FireAfterFrames(EnableTrigger));
        // A purchasable item stands in its locked look until it is bought.
        ShowMaterials(_lockedMaterials);
        break;
    case ObjectState::Opened:
        if (clouds) clouds->CloseClouds();
        SetShown(_normalObject, true);
        StartRoutine(FireAfterFrames(Evolve1Trigger));
        ShowMaterials(_unlockedMaterials);
        break;
    case ObjectState::Epic:
        if (clouds) clouds->CloseClouds();
        // Epic starts from the normal object too, because the animation swaps in the epic one
        // through WaitForEvolve2Break. The materials stay as they were.
        SetShown(_normalObject, true);
        StartRoutine(FireAfterFrames(Evolve2Trigger));
        break;
    case ObjectState::Locked:
    default:
        // No animation runs here to report its end, so the event is raised at once and a listener
        // waiting for it is not left hanging.
        EvolveAnimComplete.Raise();
        break;
    }
}

void ShopMetaItemBehaviour::ShowMaterials(const std::vector<std::shared_ptr<engine::Material>>& materials) {
    // The shortest of the three lists sets the limit, so the index fits whichever material list is
    // passed in. With 4 renderers, 3 locked and 2 unlocked materials, only the first 2 renderers
    // change.
    size_t count =
        std::min({_materialsToBeChanged.size(), _lockedMaterials.size(), _unlockedMaterials.size()});
    if (_materialsToBeChanged.size() != _lockedMaterials.size() ||
        _lockedMaterials.size() != _unlockedMaterials.size())
        engine::Log::Error(
            "ShopMetaItemBehaviour: {0} has {1} renderers, {2} locked and {3} unlocked materials; "
            "only the first {4} change",
            GetGameObject()->Name, _materialsToBeChanged.size(), _lockedMaterials.size(),
            _unlockedMaterials.size(), count);
    for (size_t i = 0; i < count; ++i)
        if (auto* renderer = _materialsToBeChanged[i].Get()) renderer->SetSharedMaterial(materials[i]);
}

void ShopMetaItemBehaviour::SetShown(engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* go = object.Get()) go->SetActive(shown);
}

// The trigger is a view that is read only after the waits, so its text must outlive the routine;
// the callers pass static constants.
engine::Routine ShopMetaItemBehaviour::FireAfterFrames(std::string_view trigger) {
    // The item's objects settle (and its animator restarts) before the trigger.
    for (int i = 0; i < FramesBeforeTrigger; ++i)
        co_await engine::Wait::EndOfFrame();
    if (auto* animator = _animator.Get()) animator->SetTrigger(trigger);
}

void ShopMetaItemBehaviour::WaitForEvolve2Break() {
    SetShown(_normalObject, false);
    SetShown(_epicObject, true);
    Managers::VibrationManager::Vibrate(HapticPattern::Success);
}

void ShopMetaItemBehaviour::EvolveAnimEnd() {
    EvolveAnimComplete.Raise();
}

ShopMetaUICardBehaviour* ShopMetaItemBehaviour::Card() const {
    return _card.Get();
}

void ShopMetaItemBehaviour::Close() {
    if (auto* clouds = _cloudParent.Get()) clouds->Close();
}

} // namespace ShopMeta
