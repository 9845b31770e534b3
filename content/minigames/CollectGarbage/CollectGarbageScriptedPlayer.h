#pragma once
// Sweeps a level by touches, as a person would. It taps to start the
// thief, waits for the broom, then keeps one finger on it: for the loose
// item nearest the bin it brings the broom round behind the item (past its
// side when the item is in the way, its head towards the bin) and pushes it along the line to the bin,
// steering again when the item slips off the line, until every item is caught. An item lying where
// the broom's head cannot get behind it (against a wall, in a corner, beside the bin) it first tows
// out onto the open floor with the broom's magnet. It reads the scene to aim and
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
    static constexpr float GiveUpSeconds = 20.0f;
    // An item the broom cannot get behind (a wall or the bin in the way) is
    // towed out instead: the magnet pulls what enters its reach towards the
    // hands, so the broom comes in from the open floor, head on (and steps
    // back to turn the head away) or passing by the item's side, then holds
    // and gives way as the item comes, until a push can take it.
    // Where the pivot waits out of the magnet's reach; where it stops coming in
    // head on (then steps back) or from the side; how far it leads the item.
    static constexpr float TowStage = 4.3f;
    static constexpr float TowHeadOn = 3.05f;
    static constexpr float TowSide = 2.9f;
    static constexpr float TowSideRun = 2.2f;
    static constexpr float TowLead = 2.8f;
    static constexpr float HookSpeed = 2.5f;
    // Farther than this from the hands the magnet has let the item go; nearer, it has dropped it.
    static constexpr float TowLost = 3.45f;
    static constexpr float PullGapClear = 2.15f;
    // How far to the side of an item the broom passes it.
    static constexpr float SideClear = 2.6f;
    // The head's half width across the broom and half depth along it.
    static constexpr float HeadHalfWidth = 1.2f;
    static constexpr float HeadHalfDepth = 0.18f;

    explicit CollectGarbageScriptedPlayer(CollectGarbage::CollectLeavesMiniGameManager& game)
        : _game(&game) {}
    ~CollectGarbageScriptedPlayer() override { Release(); }

    void Step() override;
    bool Done() const override;
    void Release() override;

private:
    enum class Phase { WaitToTap, Tapping, WaitForBroom, Sweeping };
    enum class Leg { LineUp, Side, Push, Stage, Hook, Back, Tow };

    void Sweep();
    // The tow legs; true while the item still needs towing.
    bool Tow(const engine::Vector3& item, const engine::Vector3& pivot);
    void PlanTow(const engine::Vector3& item);
    void SetLeg(Leg leg);
    bool PickTarget();
    void MoveFingerToward(const engine::Vector3& pivotGoal, float speed, bool tremble = true);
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
    // The side it rounds the item on, and how far ahead of it the pivot stood.
    engine::Vector3 _sidePerp;
    float _sideAhead = 0;
    bool _sideStraight = false;
    // The way a tow leads the item: from it towards the open floor.
    engine::Vector3 _towOut;
    engine::Vector3 _towStage;
    engine::Vector3 _towHook;
    engine::Vector3 _towBack;
    bool _towHeadOn = true;
    // Tows of this item that never had it in the magnet's reach; whether this one has.
    int _towTries = 0;
    bool _towHad = false;
};

} // namespace heist::content::collectgarbage
