#pragma once
// The digging tool: while digging is on, a finger down puts the tool at
// the digging-plane point under it and shows it (its circle then cuts every
// frame), a drag moves it, and lifting the finger hides it. A pointer over
// anything but a TargetPlane leaves the tool where it was.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "game/Input/DragInputHandler.h"
#include "minigames/terrain/SafeExplodeClippers.h"

namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts {

class ClipperController : public engine::Component {
public:
    engine::Ref<engine::Transform> _clipperParent;
    int _planeLayer = ~0;
    engine::Ref<Terrain::UpdateCircleClipper> _clipper;
    engine::Ref<TerrainCore::DestructibleTerrain> _destructible;
    engine::Ref<GameMechBehaviours::GameItems::DragInputHandler> _inputHandler;
    engine::Vector3 _newPos;
    engine::Ref<engine::Camera> _gameCamera;

    void Init(GameMechBehaviours::GameItems::DragInputHandler* inputHandler, engine::Camera* camera,
              TerrainCore::DestructibleTerrain* terrain);
    void Control_On();
    void Control_Off();
    bool IsOn() const { return _on; }
    // The plane point under a screen position; _newPos is kept when no TargetPlane is hit.
    void SetNewPos(const engine::Vector2& screenPosition);

private:
    void OnPointerDown(const engine::PointerEventData& data);
    void OnDrag(const engine::PointerEventData& data);
    void OnPointerUp(const engine::PointerEventData& data);
    void PlaceTool(const engine::Vector2& screenPosition);
    bool _on = false;
};

} // namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts
