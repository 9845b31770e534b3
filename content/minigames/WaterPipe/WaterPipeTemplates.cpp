/*
 * Builds the minigame's template out of coloured cubes: a root with the manager, camera, canvas,
 * water source and one inactive grid for each level plan. BuildMiniGame sets up the fixed parts,
 * then walks Levels(): BuildPiece makes the pieces of a grid and BuildWater a matching blue trace
 * under the source's wet look. Both place cells through CellCentre and take arm directions from
 * ArmsOf, so water and pipes line up at the solved angles. At run time WaterPipeWaterOfLevel hides
 * the traces of grids that are not active.
 */
#include "content/minigames/WaterPipe/WaterPipeTemplates.h"

#include "content/minigames/KeyDots/KeyDotsArt.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "minigames/WaterPipe/PipeCellBehaviour.h"
#include "minigames/WaterPipe/WaterPipeLevelBehaviour.h"
#include "minigames/WaterPipe/WaterPipeMinigameManager.h"

#include <cmath>
#include <string>

namespace heist::content::waterpipe {

using keydots::Node;
using keydots::OrthoStageFit;
using keydots::Shape;

// Switches the renderers below this object and not the object itself, which carries this
// component. An unset Level counts as hidden.
void WaterPipeWaterOfLevel::LateUpdate() {
    bool show = Level && Level->ActiveSelf();
    for (auto* r : GetGameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
        r->SetEnabled(show);
}

namespace {

using namespace GameMechBehaviours::MiniGames::WaterPipe;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// Arm directions at angle 0, as multiples of 90 degrees counter-clockwise from up.
std::vector<int> ArmsOf(PieceKind kind) {
    // 0 is up, 1 left, 2 down and 3 right. An elbow {0, 3} opens up and right; turned by 90
    // degrees it opens left and up. The tee is closed at the bottom.
    switch (kind) {
    case PieceKind::Straight:
        return {0, 2};
    case PieceKind::Elbow:
        return {0, 3};
    case PieceKind::Tee:
        return {1, 0, 3};
    }
    // Reached only by a value outside the enum; such a piece would be a hub with no arms.
    return {};
}

void Arms(GameObject* parent, PieceKind kind, float width, float z, const Color& color) {
    Shape(PrimitiveType::Cube, "Hub", parent, {0, 0, z}, {width, width, 0.1f}, color);
    for (int arm : ArmsOf(kind)) {
        float a = float(arm) * 90.0f;
        // The arm runs from the hub to the cell's edge, in the rotated frame.
        GameObject* pivot = Node("ArmPivot" + std::to_string(arm), parent, {0, 0, z}, {0, 0, a});
        // Centred a quarter cell up the pivot and half a cell long: with CellSize 1 it spans 0 to
        // 0.5, so it meets a neighbour's arm at the shared edge.
        Shape(PrimitiveType::Cube, "Bar", pivot, {0, CellSize * 0.25f, 0}, {width, CellSize * 0.5f, 0.1f},
              color);
    }
}

// The x is that of column 0 in CellCentre, and the y is 1.05 above the centre of row 0. Moving the
// grid's anchor means moving this too.
constexpr Vector3 SourcePosition{-1.5f, 2.55f, 0};

Vector3 CellCentre(const LevelPlan& plan, int row, int column) {
    // Anchored at the top-left piece, under the source, whatever the grid's size.
    (void)plan;
    // With CellSize 1, row 0 column 0 is at (-1.5, 1.5) and row 2 column 3 at (1.5, -0.5). Only a
    // 4 by 4 grid is centred on the origin; other sizes grow from the same corner.
    float x0 = -1.5f * CellSize, y0 = 1.5f * CellSize;
    return {x0 + CellSize * float(column), y0 - CellSize * float(row), 0};
}

PipeCellBehaviour* BuildPiece(GameObject* level, const PiecePlan& p, const Vector3& at,
                              const std::string& name) {
    // The tile hangs from the grid, not from the piece, so it stays put while the piece turns. Its
    // z of 0.3 puts it behind the pipes, as seen from the camera at z -10.
    Shape(PrimitiveType::Cube, name + "Tile", level, at + Vector3(0, 0, 0.3f),
          {CellSize * 0.94f, CellSize * 0.94f, 0.1f}, Palette::Tile);
    GameObject* go = Node(name, level, at, {0, 0, float(p.Angle)});
    go->AddComponent<engine::BoxCollider>()->SetSize({CellSize, CellSize, 0.3f});
    auto* piece = go->AddComponent<PipeCellBehaviour>();
    piece->_modularValue = p.Kind == PieceKind::Straight ? 180 : 90;
    GameObject* dark = Node("Dark", go);
    // The wide rim lies 0.05 behind the narrow body, which leaves a border of 0.06 on each side of
    // it.
    Arms(dark, p.Kind, 0.36f, 0.05f, Palette::DarkRim);
    Arms(dark, p.Kind, 0.24f, 0.0f, Palette::Dark);
    GameObject* light = Node("Light", go);
    // As wide as the dark look's rim, so a piece keeps its outline when the looks swap.
    Arms(light, p.Kind, 0.36f, 0.0f, Palette::Light);
    piece->_darkPipe = dark;
    piece->_lightPipe = light;
    return piece;
}

// The water of a grid: a blue core along every arm at its solved angle.
void BuildWater(GameObject* parent, GameObject* levelObject, const LevelPlan& plan, int index) {
    // Under the source's wet look, laid out in the grid's frame.
    GameObject* water = Node("Water" + std::to_string(index), parent, -SourcePosition);
    // The water is no child of its grid, so it needs this link to follow the grid's active state.
    water->AddComponent<WaterPipeWaterOfLevel>()->Level = levelObject;
    for (size_t r = 0; r < plan.Rows.size(); ++r)
        for (size_t c = 0; c < plan.Rows[r].size(); ++c) {
            const PiecePlan& p = plan.Rows[r][c];
            // The parent's offset of (1.5, -2.55) cancels the source's position, so the first cell
            // lands at (-1.5, 1.5), right on its piece.
            GameObject* cell = Node("Cell", water, CellCentre(plan, int(r), int(c)), {0, 0, float(p.Angle)});
            // The front face of the dark body is at z -0.05; this core starts at -0.075, so it is
            // drawn in front.
            Shape(PrimitiveType::Cube, "Hub", cell, {0, 0, -0.1f}, {0.14f, 0.14f, 0.05f}, Palette::Water);
            for (int arm : ArmsOf(p.Kind)) {
                GameObject* pivot = Node("Pivot", cell, {0, 0, -0.1f}, {0, 0, float(arm) * 90.0f});
                Shape(PrimitiveType::Cube, "Bar", pivot, {0, CellSize * 0.25f, 0},
                      {0.14f, CellSize * 0.5f, 0.05f}, Palette::Water);
            }
        }
}

GameObject* BuildMiniGame() {
    GameObject* root = GameObject::CreateDetached("WaterPipe");
    // The root is also returned inactive: nothing here switches it on.
    root->SetActive(false);
    auto* game = root->AddComponent<WaterPipeMinigameManager>();
    game->_gameType = Managers::MiniGameTypes::ThePipeGame;
    game->_hasFailScreen = false;
    game->_useSkyBoxAsEnvironmentLightingSource = false;
    game->_levelEndAnimDuration = 1.5f;

    GameObject* cameraObject = Node("Camera", root, {0, 0.4f, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->Orthographic = true;
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Palette::Background;
    camera->Near = 1.0f;
    camera->Far = 30.0f;
    cameraObject->AddComponent<engine::PhysicsRaycaster>();
    auto* fit = cameraObject->AddComponent<OrthoStageFit>();
    // Around a camera at y 0.4 these halves span x -2.3 to 2.3 and y -2.6 to 3.4. That takes in a
    // 4 by 4 grid (-2 to 2) and the tap, whose top is at 2.9.
    fit->HalfWidth = 2.3f;
    fit->HalfHeight = 3.0f;
    game->_waterPipeCamera = camera;

    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->SortingOrder = -10;
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = engine::Vector2(1080, 1920);
    scaler->MatchWidthOrHeight = 0.5f;
    game->_miniGameCanvas = canvas;

    // The source: a tap above the grids' top-left piece, feeding its top arm.
    GameObject* source = Node("Source", root, SourcePosition);
    // Same component as a piece, but it is given no BoxCollider and joins no grid's _allPipes; the
    // manager holds it as _firstPipe.
    auto* first = source->AddComponent<PipeCellBehaviour>();
    Shape(PrimitiveType::Cube, "Tap", source, {0, 0.2f, 0.05f}, {0.7f, 0.3f, 0.2f}, Palette::Tap);
    GameObject* dry = Node("Dry", source);
    Shape(PrimitiveType::Cube, "Spout", dry, {0, -0.1f, 0}, {0.3f, 0.4f, 0.1f}, Palette::DarkRim);
    GameObject* wet = Node("Wet", source);
    Shape(PrimitiveType::Cube, "Spout", wet, {0, -0.1f, 0}, {0.3f, 0.4f, 0.1f}, Palette::Water);
    // Wet takes the place of the dark look, which on a piece means in place, so the source starts
    // out dry.
    first->_darkPipe = wet;
    first->_lightPipe = dry;
    wet->SetActive(false);
    game->_firstPipe = first;

    const auto& levels = Levels();
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelPlan& plan = levels[i];
        GameObject* levelObject = Node("Level" + std::to_string(i + 1), root, {0, 0, 0});
        levelObject->SetActive(false);
        auto* level = levelObject->AddComponent<WaterPipeLevelBehaviour>();
        for (size_t r = 0; r < plan.Rows.size(); ++r)
            for (size_t c = 0; c < plan.Rows[r].size(); ++c)
                level->_allPipes.push_back(BuildPiece(levelObject, plan.Rows[r][c],
                                                      CellCentre(plan, int(r), int(c)),
                                                      "Pipe" + std::to_string(r) + std::to_string(c)));
        game->_waterPipeLevels.push_back(level);
        // Grid names count from 1 and water names from 0: Level1 goes with Water0.
        BuildWater(wet, levelObject, plan, int(i));
    }
    return root;
}

} // namespace

engine::Template MakeMiniGameTemplate() {
    return engine::Template(MiniGameTemplateName, [] { return BuildMiniGame(); });
}

} // namespace heist::content::waterpipe
