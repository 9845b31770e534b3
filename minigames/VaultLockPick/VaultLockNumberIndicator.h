#pragma once
// One digit window of the vault: a tumbler that spins while its digit is
// sought, and a label that shows the digit once the dial found it (its
// animator plays "Correct": the lamp lights).
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts {

class VaultLockNumberIndicator : public engine::Component {
public:
    static constexpr const char* Correct = "Correct";
    static constexpr const char* FoundColor = "#3CFF64";

    // Takes its animator (when the template gave none, the one on its object
    // or above) and turns CorrectNumber into its text.
    void Prepare();
    // The digit was found: animator on, the label shows it, "Correct".
    void ShowCorrect();
    bool IsShown() const { return _shown; }
    const std::string& CorrectNumText() const { return _correctNumText; }

    // ---- Template data ----
    engine::Ref<engine::ui::Text> _label;
    int CorrectNumber = 0;
    engine::Ref<engine::Animator> _animator;

private:
    std::string _correctNumText;
    bool _shown = false;
};

} // namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts
