/*
 * Builds a whole two-phase minigame in code and lets a test play it without a scene file. Boot
 * puts up a new engine harness and the managers, and Start then builds the object tree, wires
 * every reference and wakes the Manipulator last. From there a test lays dust with Dust or
 * PassPaint, picks cards with Tap and steps time through H. What the game reports lands in
 * Finished and Score, and haptics are read back from the recorder. The stage accessors need a
 * started game, so they belong between Start and Stop.
 */
#pragma once
// FingerPrint's rules alone, headless on the stepped clock: a bare minigame
// built here (two paint stages over 16 x 16 dust layers, two pick stages of
// three cells, the brush on a ratio joystick) with eight prints whose left
// half is ridge, activated by the Manipulator. Dust is laid texel by texel
// and cells are tapped through their relays, as the event system would.
#include "engine/core/GameObject.h"
#include "engine/extras/ChangeCounter.h"
#include "engine/extras/Haptics.h"
#include "engine/extras/PaintableSurface.h"
#include "engine/extras/PaintableTexture.h"
#include "engine/extras/SpherePainter.h"
#include "engine/math/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"
#include "engine/ui/Canvas.h"
#include "game/Data/GameData.h"
#include "game/Managers/AssetsManager.h"
#include "game/Managers/GameDataManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/FingerPrint/FingerPrint_Brush.h"
#include "minigames/FingerPrint/FingerPrint_Gameplay.h"
#include "minigames/FingerPrint/FingerPrint_MiniGameManager.h"
#include "minigames/FingerPrint/FingerPrint_PaintStage.h"
#include "minigames/FingerPrint/FingerPrint_PickCell.h"
#include "minigames/FingerPrint/FingerPrint_PickStage.h"
#include "minigames/FingerPrint/FingerPrint_Screen.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace heist::testing {

inline constexpr int RigTexels = 16;
// The count a stage must exceed, not reach: 5 ridge texels leave it painting and 6 pass it. A
// print has 8 x 16 = 128 ridge texels, so there is ample room above the threshold.
inline constexpr int RigThreshold = 5;

// Every texel is white and only the alpha tells ridge from glass: columns 0 to 7 are opaque and
// count, columns 8 to 15 stay at alpha 0.
inline FingerPrint_Print RigPrint(const std::string& name, PrintTypes type) {
    FingerPrint_Print p;
    p.Name = name;
    p.Type = type;
    p.UV = std::make_shared<engine::Texture2D>(RigTexels, RigTexels, engine::Color32(255, 255, 255, 0));
    for (int y = 0; y < RigTexels; ++y)
        for (int x = 0; x < RigTexels / 2; ++x)
            p.UV->SetPixel(x, y, engine::Color32(255, 255, 255, 255));
    p.UV->Apply();
    p._sprite = engine::Sprite::FromTexture(p.UV, 16.0f);
    p._completeThresold = RigThreshold;
    return p;
}

// A, B, C, D, then four decoys, in that order.
inline std::vector<FingerPrint_Print> RigPrints() {
    std::vector<FingerPrint_Print> prints;
    for (auto [name, type] : {std::pair{"A", PrintTypes::A}, std::pair{"B", PrintTypes::B},
                              std::pair{"C", PrintTypes::C}, std::pair{"D", PrintTypes::D}})
        prints.push_back(RigPrint(name, type));
    // The decoys, Decoy1 to Decoy4, share the type DontPick, which the default level of A and C
    // does not ask for.
    for (int i = 1; i <= 4; ++i)
        prints.push_back(RigPrint("Decoy" + std::to_string(i), PrintTypes::DontPick));
    return prints;
}

class FingerPrintRig : public ::testing::Test {
public:
    void SetUp() override { Boot(); }
    void TearDown() override { H.reset(); }

    void Boot() {
        // The old harness must be gone before the new one is made. A plain assignment would
        // construct the new one first and then run the old one's destructor over it.
        H.reset();
        H = std::make_unique<EngineHarness>();
        // Written before the managers initialise, so whatever they read of this key on the way up
        // is already 1.
        engine::Store::SetInt(std::string(Managers::Data::GameData::VibrationKey), 1);
        auto* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<Managers::AssetsManager>()->Initialize();
        managers->AddComponent<Managers::GameDataManager>()->Initialize();
        // Recording replaces real vibration, and clearing right after makes the counts in Haptics
        // start from zero at each boot.
        engine::Haptics::UseRecording();
        engine::Haptics::ClearRecorded();
        H->Frame();
    }

    // One paint phase: the dust object carries both the paintable texture and the counter that
    // watches it, and the stage gets the counter and the screen. These links are complete before
    // Start wakes the Manipulator.
    FingerPrint_PaintStage* BuildPaintStage(engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::Create("PaintStage", parent);
        auto* stage = go->AddComponent<FingerPrint_PaintStage>();
        auto* screen = go->AddComponent<FingerPrint_Screen>();
        engine::GameObject* dust = engine::GameObject::Create("Dust", go);
        dust->AddComponent<engine::MeshFilter>()->SharedMesh =
            engine::Mesh::SharedPrimitive(engine::PrimitiveType::Quad);
        // A new material for each renderer, so a change to one phase's material cannot show up on
        // the other's.
        dust->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>());
        auto* paint = dust->AddComponent<engine::PaintableTexture>();
        dust->AddComponent<engine::PaintableSurface>();
        auto* counter = dust->AddComponent<engine::ChangeCounter>();
        counter->Paintable = paint;
        engine::GameObject* revealed = engine::GameObject::Create("Revealed", go);
        revealed->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            std::make_shared<engine::Material>());
        // Dust paints through this same reference, so the texture the tests write is the one the
        // counter measures.
        screen->_screen = paint;
        screen->_revealedMesh = revealed->GetComponent<engine::MeshRenderer>();
        stage->_counter = counter;
        stage->_screen = screen;
        return stage;
    }

    // Three cells, each with a card as a child object. The card is the part that moves, so its
    // local position is measured from its own cell. Which cell is right is not set here; Cell
    // looks for the flag once the game has run.
    FingerPrint_PickStage* BuildPickStage(engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::Create("PickStage", parent);
        auto* stage = go->AddComponent<FingerPrint_PickStage>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* cellObject = engine::GameObject::Create("Cell" + std::to_string(i), go);
            auto* cell = cellObject->AddComponent<FingerPrint_PickCell>();
            engine::GameObject* card = engine::GameObject::Create("Card", cellObject);
            cell->_moveParent = card->GetTransform();
            cell->_print = card->AddComponent<engine::SpriteRenderer>();
            stage->_cells.push_back(cell);
        }
        return stage;
    }

    // Builds and activates the minigame with these levels and prints.
    void Start(std::vector<FingerPrint_Level> levels, std::vector<FingerPrint_Print> prints,
               int levelIndex = 0) {
        engine::GameObject* root = engine::GameObject::Create("FingerPrint");
        _root = root;
        auto* game = root->AddComponent<FingerPrint_MiniGameManager>();
        game->_gameType = Managers::MiniGameTypes::FingerPrint;
        game->_hasFailScreen = false;
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas", root);
        game->_canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        auto* joystick =
            engine::GameObject::Create("Joystick", canvasObject)->AddComponent<JoystickRatio_InputManager>();
        auto* gameplay = engine::GameObject::Create("Gameplay", root)->AddComponent<FingerPrint_Gameplay>();
        game->_gameplay = gameplay;
        gameplay->_levels = std::move(levels);
        gameplay->_prints = std::move(prints);
        gameplay->_levelCanvas = game->_canvas;
        engine::GameObject* container = engine::GameObject::Create("Container", root);
        engine::GameObject* second = engine::GameObject::Create("SecondContainer", root);
        // Set apart from the first container, which stays at the origin, so the two places the
        // brush can hang differ in position as well as in parent.
        second->GetTransform()->SetPosition(engine::Vector3(3, 0, 0));
        gameplay->_brushSecondContainer = second->GetTransform();
        engine::GameObject* brushObject = engine::GameObject::Create("Brush", container);
        brushObject->GetTransform()->SetLocalPosition(engine::Vector3(0, 0, -5));
        auto* brush = brushObject->AddComponent<FingerPrint_Brush>();
        brush->_input = joystick;
        engine::GameObject* painter = engine::GameObject::Create("Painter", brushObject);
        brush->_painter = painter->AddComponent<engine::SpherePainter>();
        painter->SetActive(false);
        gameplay->_brush = brush;
        // Both lists grow in step, so one phase number, 0 or 1, picks the paint stage and the pick
        // stage that belong together.
        for (int r = 0; r < 2; ++r) {
            gameplay->_paintStages.push_back(BuildPaintStage(root));
            gameplay->_pickingStages.push_back(BuildPickStage(root));
        }
        // Attached before the game is activated, so nothing it reports from its first moment is
        // missed.
        game->Finished.Attach([this](bool won, auto) { Finished = won; });
        game->Scored.Attach([this](int amount, auto) { Score += amount; });
        // Fields first: it activates the minigame as it wakes.
        engine::GameObject* holder = engine::GameObject::Create("Manipulator");
        // A component added to an inactive object does not wake yet, which leaves time to set the
        // manager and the level index.
        holder->SetActive(false);
        auto* manipulator = holder->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
        manipulator->_manager = game;
        manipulator->_miniGameLevelIndex = levelIndex;
        _manipulator = holder;
        holder->SetActive(true);
        H->Frame();
    }
    void Start(int levelIndex = 0) {
        // One level that asks for two types, to go with the two phases.
        Start({{"AC", {PrintTypes::A, PrintTypes::C}}}, RigPrints(), levelIndex);
    }

    // Clears the result as well as the objects, so a second Start in the same test begins with no
    // outcome and no score. Recorded haptics are kept; Boot is what clears them.
    void Stop() {
        engine::Object::Destroy(_root.Get());
        engine::Object::Destroy(_manipulator.Get());
        H->Frame();
        Finished.reset();
        Score = 0;
    }

    FingerPrint_MiniGameManager* Game() const {
        // Null before the first Start and after Stop. The accessors below use the result without a
        // check.
        return _root ? _root->GetComponent<FingerPrint_MiniGameManager>() : nullptr;
    }
    FingerPrint_Gameplay* Gameplay() const { return Game()->_gameplay.Get(); }
    FingerPrint_Brush* Brush() const { return Gameplay()->_brush.Get(); }
    Stages Stage() const { return Gameplay()->CurrentStage(); }
    FingerPrint_PaintStage* Paint(int phase) const { return Gameplay()->_paintStages[size_t(phase)].Get(); }
    FingerPrint_PickStage* Pick(int phase) const { return Gameplay()->_pickingStages[size_t(phase)].Get(); }
    // Returns the first match in list order. Several cells may be wrong, and repeated calls give
    // the same one while the flags stay as they are. The result is null if no cell matches, and
    // Tap needs a real cell.
    FingerPrint_PickCell* Cell(int phase, bool correct) const {
        for (auto& c : Pick(phase)->_cells)
            if (c->isCorrect == correct) return c.Get();
        return nullptr;
    }

    // Dusts this many ridge texels of the phase's screen, then lets the counter measure.
    void Dust(int phase, int texels) {
        auto* paint = Paint(phase)->_screen->_screen.Get();
        // Counts a texel only when PaintTexel returns true, so a later call carries on past the
        // ones already dusted: Dust(0, 5) and then Dust(0, 1) leave six. Asking for more than the
        // 128 ridge texels simply ends at the last one.
        int done = 0;
        for (int y = 0; y < RigTexels && done < texels; ++y)
            for (int x = 0; x < RigTexels / 2 && done < texels; ++x)
                if (paint->PaintTexel(x, y, engine::Color32(230, 220, 190, 255))) ++done;
        H->Frame();
    }
    // Enough dust to pass, and the frame the stage sees it in.
    void PassPaint(int phase) {
        // Six texels for a threshold of five. With the frame inside Dust this takes two frames,
        // after which a test can assert the pick stage at once.
        Dust(phase, RigThreshold + 1);
        H->Frame();
    }
    // Goes straight to the cell's relay, past any hit test, so a card can be tapped even while its
    // stage is not running. No frame passes between down and up or after them.
    static void Tap(FingerPrint_PickCell* cell) {
        engine::PointerEventData d;
        d.PointerId = 0;
        cell->Relay()->OnPointerDown(d);
        cell->Relay()->OnPointerUp(d);
    }
    // Counts preset plays alone; a record of another operation does not add to the number even if
    // it holds the same pattern.
    static int Haptics(engine::HapticPattern pattern) {
        int n = 0;
        for (auto& c : engine::Haptics::Recorded())
            n += c.Operation == engine::HapticOperation::PlayPreset && c.Pattern == pattern ? 1 : 0;
        return n;
    }

    std::unique_ptr<EngineHarness> H;
    engine::Ref<engine::GameObject> _root, _manipulator;
    // Empty until the game reports its end, which keeps "not finished yet" apart from "finished
    // and lost".
    std::optional<bool> Finished;
    // A running sum, so a reward paid twice would show as 360 instead of 180.
    int Score = 0;
};

} // namespace heist::testing
