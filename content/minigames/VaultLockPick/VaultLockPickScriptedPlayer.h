#pragma once
// Plays a vault by touches only, as a person would: once the dial takes
// input it presses on the far side of the screen's centre from the wanted
// angle and drags straight towards that angle's heading, a few pixels a
// frame, until the digit is found; then it lifts, waits for the dial to take
// input again and does the same for the next digit. It reads the dial's
// wanted angle the way a player reads the paper and the marks.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts {
class VaultLockPickMinigameManager;
class TurnableVaultLockBehaviour;
} // namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts

namespace heist::content::vaultlockpick {

namespace VL = MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts;

class VaultLockPickScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FingerId = 0;
    static constexpr int FramesBeforeTouch = 8;
    static constexpr float PixelsPerFrame = 5.0f;
    static constexpr float LeadPixels = 160.0f;
    // A stroke that found nothing in this many frames is lifted and tried again.
    static constexpr int MaxStrokeFrames = 150;

    explicit VaultLockPickScriptedPlayer(VL::VaultLockPickMinigameManager& game);
    ~VaultLockPickScriptedPlayer() override;

    void Step() override;
    bool Done() const override;
    void Release() override;

private:
    VL::TurnableVaultLockBehaviour* Dial() const;
    void Lift();

    engine::Ref<VL::VaultLockPickMinigameManager> _game;
    bool _touching = false;
    int _readyFrames = 0;
    int _strokeFrames = 0;
    int _strokeIndex = -1;
    engine::Vector2 _finger;
    engine::Vector2 _direction;
};

} // namespace heist::content::vaultlockpick
