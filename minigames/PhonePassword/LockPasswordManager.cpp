/*
 * Collects taps from the number buttons into a code and checks it against the PIN. Awake numbers
 * and wires the buttons, and each click then arrives in EnterInput, which either waits for more
 * digits, unlocks, or clears the code for another try. _typed and _inputLimit grow together and
 * are cleared together.
 */
#include "minigames/PhonePassword/LockPasswordManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/PhonePassword/NumberIdentifier.h"

namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts {

// Zero is refused because button ids start at 1. With six buttons "146" passes, while "147" fails
// because 7 is greater than 6.
bool LockPasswordManager::IsTypeable(const std::string& pin, int buttonCount) {
    if (pin.empty()) return false;
    for (char c : pin)
        if (c < '1' || c > '9' || c - '0' > buttonCount) return false;
    return true;
}

void LockPasswordManager::Awake() {
    for (size_t i = 0; i < NumberIdentifiers.size(); ++i) {
        auto* button = NumberIdentifiers[i].Get();
        if (!button) continue;
        button->OnClick.Attach(this, &LockPasswordManager::EnterInput);
        // Slot 0 types 1, so the order of the list decides which digit each button enters.
        button->ID = int(i) + 1;
    }
    // A bad PIN is only logged; the buttons still accept taps.
    if (!IsTypeable(_solution, int(NumberIdentifiers.size())))
        engine::Log::Error(BadSolutionError, _solution);
    if (auto* screen = _inputScreen.Get()) _screenRestX = screen->LocalPosition().x;
    // Nothing is typed yet, so this replaces the label's authored text with an empty one.
    Show();
}

void LockPasswordManager::Show() {
    if (auto* label = _inputArea.Get()) label->Text = _typed;
}

void LockPasswordManager::EnterInput(int value) {
    if (_unlocked) return;
    _typed += std::to_string(value);
    ++_inputLimit;
    Show();
    // The code is read once it is as long as the PIN.
    if (_inputLimit < int(_solution.size())) return;
    if (_typed == _solution) {
        // Set before the event, so a tap sent in by a listener is ignored.
        _unlocked = true;
        PhoneUnlocked.Raise();
        for (auto& ref : NumberIdentifiers)
            if (auto* button = ref.Get()) button->SetColliderEnabled(false);
        return;
    }
    ++_failedAttempts;
    if (auto* screen = _inputScreen.Get()) {
        // Starting again from the saved x keeps a shake cut short by the next miss from moving the
        // screen's resting place.
        engine::Tween::Cancel(engine::Ref<engine::Object>(screen->GetGameObject()));
        screen->SetLocalPosition({_screenRestX, screen->LocalPosition().y, screen->LocalPosition().z});
        engine::Tween::MoveLocalX(engine::Ref<engine::Transform>(screen), _screenRestX + ShakeDistance,
                                  ShakeSeconds)
            .SetEase(engine::Ease::Shake);
    }
    Managers::VibrationManager::StopContinuousHaptic();
    Managers::VibrationManager::ContinuousHaptic(1.0f, 1.0f, 0.3f, this, true);
    _typed.clear();
    _inputLimit = 0;
    Show();
}

} // namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts
