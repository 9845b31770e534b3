#pragma once
// The PIN stage. Each tap appends its digit to the label; once as many
// digits as the PIN has are typed the code is compared: right raises
// PhoneUnlocked and the buttons stop taking taps, wrong shakes the screen
// and clears the code, so the next tap begins a new one.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"

#include <string>
#include <vector>

namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts {

class NumberIdentifier;

class LockPasswordManager : public engine::Component {
public:
    static constexpr float ShakeDistance = 0.07f;
    static constexpr float ShakeSeconds = 0.1f;
    static constexpr const char* BadSolutionError =
        "LockPasswordManager: the PIN \"{0}\" is not digits the pad has; it cannot be typed";

    // True when the PIN is non-empty and every digit has a button (1 .. buttonCount).
    static bool IsTypeable(const std::string& pin, int buttonCount);

    void Awake() override;
    void EnterInput(int value);

    const std::string& Typed() const { return _typed; }
    int InputLimit() const { return _inputLimit; }
    bool IsUnlocked() const { return _unlocked; }
    int FailedAttempts() const { return _failedAttempts; }

    engine::Event<> PhoneUnlocked;

    // ---- Template data ----
    engine::Ref<engine::TextMesh> _inputArea;
    engine::Ref<engine::Transform> _inputScreen;
    std::vector<engine::Ref<NumberIdentifier>> NumberIdentifiers;
    std::string _solution;

private:
    void Show();

    std::string _typed;
    int _inputLimit = 0;
    bool _unlocked = false;
    int _failedAttempts = 0;
    float _screenRestX = 0.0f;
};

} // namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts
