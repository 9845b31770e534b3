/*
 * Hides its own object as soon as the thief runs, checking once per frame.
 */
#pragma once
// The hint band, gone once the thief is running.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "minigames/ThiefRunner/ThiefRunner_Gameplay.h"
#include "minigames/ThiefRunner/ThiefRunner_ThiefMovement.h"

namespace heist::content::thiefrunner {

class ThiefRunnerHint : public engine::Component {
public:
    engine::Ref<ThiefRunner_Gameplay> _gameplay;
    void Update() override {
        auto* gameplay = _gameplay.Get();
        // Until both gameplay and movement exist the hint simply stays. Nothing here shows it
        // again after it has been hidden.
        auto* movement = gameplay ? gameplay->Movement() : nullptr;
        if (movement && movement->IsRunning()) GetGameObject()->SetActive(false);
    }
};

} // namespace heist::content::thiefrunner
