#pragma once
// Plays either detector minigame by touches only, as a person would: once
// the object in the middle has settled (and, in the variant, the detector
// is in view), it presses the background, drags the detector onto the
// object, holds until the meter is full, lets go, waits for the buttons to
// grow and taps one. To win DiamondDetector it crushes the fakes and keeps
// the real ones (either goes on); the variant is won by crushing every
// piece and lost by putting the first into the vault.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {
class DecisionButton;
class DiamondDetectorMinigameManager;
} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts

namespace heist::content::diamonddetector {

namespace DD = MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts;

class DiamondDetectorScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FramesBeforePress = 8;
    static constexpr int FramesHeld = 3;
    // Longer than a decided button takes to start hiding.
    static constexpr int FramesBeforeRetap = 60;
    static constexpr int FingerId = 0;

    DiamondDetectorScriptedPlayer(DD::DiamondDetectorMinigameManager& game, bool win);
    ~DiamondDetectorScriptedPlayer() override;

    void Step() override;
    bool Done() const override { return _done; }
    void Release() override;

private:
    enum class Phase { Look, Drag, Hold, Choose, Tapping, Wait };

    bool Variant() const;
    bool ObjectSettled() const;
    DD::DecisionButton* Choice() const;
    // The button to press is up, full size, and takes a tap.
    bool ChoiceWaits() const;
    engine::Vector2 ScreenOf(const engine::Vector3& world) const;
    engine::Vector2 BackgroundPoint() const;
    void Touch(int phase, const engine::Vector2& at);

    engine::Ref<DD::DiamondDetectorMinigameManager> _game;
    bool _win;
    Phase _phase = Phase::Look;
    int _frames = 0;
    int _scanned = -1;
    bool _touching = false;
    bool _done = false;
    engine::Vector2 _finger;
};

} // namespace heist::content::diamonddetector
