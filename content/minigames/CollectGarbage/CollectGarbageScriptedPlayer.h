#pragma once
// Sweeps a level by touches, as a person would. It taps to start the
// thief, waits for the broom, then keeps one finger on it: for the loose
// item nearest the bin it brings the broom round behind the item (past its
// side when the item is in the way, its head towards the bin) and pushes it along the line to the bin,
// steering again when the item slips off the line, until every item is caught. It reads the scene to aim and
// moves the finger at a finger's pace; the same build plays the same sweep. There is no losing script:
// nothing in this minigame can be lost.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "minigames/CollectGarbage/Collectibles.h"

namespace CollectGarbage {
class CollectLeavesMiniGameManager;
}

namespace heist::content::collectgarbage {

class CollectGarbageScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FingerId = 0;
    static constexpr int FramesBeforeTap = 20;
    static constexpr int FramesHeldForTap = 3;
    // The intro takes 1.5 s from the tap; this long without the broom, it taps again.
    static constexpr int RetapFrames = 180;
    // World units a second the finger travels.
    static constexpr float ApproachSpeed = 9.0f;
    static constexpr float PushSpeed = 5.0f;
    // How far behind an item the broom's pivot lines up for a push.
    static constexpr float LineUpGap = 0.9f;
    // An item this far off the push line is lined up again.
    static constexpr float OffLine = 0.9f;
    static constexpr float GiveUpSeconds = 12.0f;
    // Where the broom's pivot stands from an item it tugs: backed off out of
    // the magnet's reach, come in, and leading it away.
    static constexpr float TugFar = 3.9f;
    static constexpr float TugNear = 2.9f;
    static constexpr float TugLead = 2.6f;
    static constexpr float TugSpeed = 3.0f;
    // How far to the side of an item the broom passes it.
    static constexpr float SideClear = 2.6f;

    explicit CollectGarbageScriptedPlayer(CollectGarbage::CollectLeavesMiniGameManager& game)
        : _game(&game) {}
    ~CollectGarbageScriptedPlayer() override { Release(); }

    void Step() override;
    bool Done() const override;
    void Release() override;

private:
    enum class Phase { WaitToTap, Tapping, WaitForBroom, Sweeping };
    enum class Leg { LineUp, Side, Push, TugBack, TugIn, TugOut };

    void Sweep();
    bool PickTarget();
    void MoveFingerToward(const engine::Vector3& pivotGoal, float speed);
    engine::Vector3 PivotPosition() const;
    engine::Vector2 ScreenOf(const engine::Vector3& world) const;
    void Touch(int phase, const engine::Vector2& at);

    engine::Ref<CollectGarbage::CollectLeavesMiniGameManager> _game;
    Phase _phase = Phase::WaitToTap;
    Leg _leg = Leg::LineUp;
    int _frames = 0;
    bool _touching = false;
    engine::Vector2 _finger;
    // Where the finger asks the broom's pivot to be.
    engine::Vector3 _pivotGoal;
    engine::Ref<MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts::Collectibles> _target;
    float _onTarget = 0;
    float _onLeg = 0;
    int _skip = 0;
    bool _jitter = false;
    // Come round the item's side: straight on to the line-up point.
    bool _rounded = false;
};

} // namespace heist::content::collectgarbage
