#pragma once
// Moves the cutting tool with the drag: the pointer's step in pixels times
// the frame time and _moveSpeed, inside the clamp box, all in the holder's
// local coordinates.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Vector3.h"
#include "game/Input/DragInputHandler.h"

namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts {

class ClipperController : public engine::Component {
public:
    engine::Ref<engine::Transform> _clipperParent;
    engine::Ref<engine::GameObject> _clipper;
    float _moveSpeed = 1.0f;
    float _xClampMin = -1.0f;
    float _xClampMax = 1.0f;
    float _yClampMin = -1.0f;
    float _yClampMax = 1.0f;
    engine::Ref<GameMechBehaviours::GameItems::DragInputHandler> _inputHandler;
    engine::Vector3 _targetPos;
    float _xTranslation = 0.0f;
    float _yTranslation = 0.0f;

    void Init(GameMechBehaviours::GameItems::DragInputHandler* inputHandler) { _inputHandler = inputHandler; }
    // Hooks the drag and shows the tool.
    void StartClipper();
    // Unhooks the drag and puts the tool away.
    void StopClipper();
    bool IsCutting() const { return _cutting; }
    // One drag step of `delta` pixels over a frame of `frameTime` seconds.
    void Move(const engine::Vector2& delta, float frameTime);

private:
    void OnDrag(const engine::PointerEventData& data);
    bool _cutting = false;
};

} // namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts
