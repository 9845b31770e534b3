/*
 * Readies a digit window when its digit becomes the target and reveals the number when the dial
 * has found it.
 */
#include "minigames/VaultLockPick/VaultLockNumberIndicator.h"
#include "engine/core/GameObject.h"

#include <fmt/format.h>

namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts {

void VaultLockNumberIndicator::Prepare() {
    if (!_animator.Get()) {
        if (auto* own = GetComponent<engine::Animator>())
            _animator = own;
        else if (auto* above = GetComponentInParent<engine::Animator>())
            _animator = above;
    }
    _correctNumText = std::to_string(CorrectNumber);
}

void VaultLockNumberIndicator::ShowCorrect() {
    // Covers a call without an earlier Prepare, so the label does not show an empty number.
    if (_correctNumText.empty()) _correctNumText = std::to_string(CorrectNumber);
    _shown = true;
    if (auto* animator = _animator.Get()) {
        animator->SetEnabled(true);
        animator->SetTrigger(Correct);
    }
    // The colour is part of the text itself, as a tag around the number.
    if (auto* label = _label.Get())
        label->SetText(fmt::format("<color={0}>{1}</color>", FoundColor, _correctNumText));
}

} // namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts
