#pragma once
// One stage's drawing component: a moving trigger that follows the finger
// over the floor within its bounds, paints the line (its PainterObj, shown
// while drawing), slows the game to 0.2 while the finger moves and collects
// the nodes it passes in order. When the finger lifts, or the drawing
// touches a goal, the thief walks the collected nodes.
//
// Contacts while enabled and the thief stands still, first match wins:
//   a node ("Target") while drawing  appended, unless it is the path's first
//   "Respawn"                        walk, then back to the start
//   a collectable                    keys and stealables let the drawing go
//                                    on; anything else (a checkpoint, an
//                                    outfit, the door) ends it: the walk goes
//                                    there
//   a police radar                   the walk starts at once: into the police
// Release: an empty path throws the drawing away (Respawn); a path that
// crossed something is walked and the thief stays at its end; otherwise he
// walks it and returns to where he started.
//
// Drawing is enabled again by a reset, by the key feedback, or by the
// costume's animation event (EnableInput); never while the thief is caught.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/ContactHandlers.h"
#include "engine/render/Camera.h"
#include "minigames/DrawEscape/DrawEscapeThiefBehaviour.h"

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

class AnimatorEventTriggerController;
class DrawEscapeCollectableObject;
class DrawEscapeInputManager;

class DrawEscapePathDrawer : public engine::Component, public engine::ITriggerHandler {
public:
    using SharedPath = DrawEscapeThiefBehaviour::SharedPath;

    static constexpr float DrawingTimeScale = 0.2f;
    static constexpr const char* RespawnTag = "Respawn";

    // By the level when the stage begins: makes the stage drawable.
    void Initialize(DrawEscapeInputManager* inputManager);
    // Drops the input subscriptions for good (the stage's door is open).
    void Deactivate();
    // The costume relay's callbacks.
    void EnableInput();
    void DisableInput();

    // Listening to the stage's input (between Initialize and Deactivate).
    bool HasInput() const { return _inputAttached; }

    void OnTriggerEnter(engine::Collider* other) override;

    // The level clears the painting.
    engine::Event<> OnResetDrawings;

    // ---- Template data ----
    engine::Ref<DrawEscapeThiefBehaviour> ThiefBehaviour;
    engine::Ref<engine::GameObject> PainterObj;
    float MinX = -4.0f;
    float MaxX = 4.0f;
    float MinZ = -5.0f;
    float MaxZ = 5.0f;
    // Share of the way to the finger's target covered per second of real time.
    float _smooth = 60.0f;
    // Local units per screen pixel of finger movement, when there is no camera.
    float _stepSize = 0.012f;
    // The camera the floor is seen through (set by the level): the finger's
    // movement is taken onto the floor through it, so one pixel of finger
    // travel moves the line one pixel on screen at any screen size.
    engine::Ref<engine::Camera> _camera;

    // The drawer's local movement for a finger movement of delta screen pixels.
    engine::Vector3 LocalStep(const engine::Vector2& delta) const;

    // ---- Run state ----
    SharedPath Path = std::make_shared<DrawEscapeThiefBehaviour::PathQueue>();
    engine::Vector3 _targetMovementPosition;
    bool _isDrawing = false;
    // Drawing possible; the level and the relays switch it.
    bool _enable = false;
    bool _pathContainsCollectable = false;

    // The reset: drawing thrown away, drawer back under the thief, drawing possible again.
    void Respawn();

private:
    void Activate();
    void SwitchEventTrigger(DrawEscape_Scripts::AnimatorEventTriggerController* newController);
    void ThiefTraversing(SharedPath path, engine::Ref<DrawEscapeCollectableObject> endCollect);
    void OnObjectSelected(const engine::PointerEventData& data);
    void OnObjectDragged(const engine::PointerEventData& data);
    void OnObjectRelease();
    void ReEnableUnlessBusy();
    void SetPainterShown(bool shown);

    engine::Ref<DrawEscapeInputManager> _inputManager;
    bool _inputAttached = false;
    // _targetMovementPosition follows the finger since the stroke began.
    bool _hasTarget = false;
};

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
