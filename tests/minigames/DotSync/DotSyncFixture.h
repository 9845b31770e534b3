/*
 * Builds playable boards from plain data and gives tests the means to drive and inspect them. A
 * test describes its slots in a BoardSpec, BuildBoardLevel turns that into a level object, and
 * BuildDotSyncMiniGame offers the levels as templates next to the shared TestAssets.
 * DotSyncFixture loads a scene made of these and then moves time in fixed steps through Frame and
 * Frames. Start or StartBoard has to run before Game, Slot and DotOn have anything to find, and
 * what the minigame reports collects in _finished and Scores.
 */
#pragma once
// DotSync alone, headless on the stepped clock, on boards built in code: a
// minigame with its camera, assets and the dot, line and burst templates
// made of bare engine parts, and the Manipulator that activates one of its
// levels. Tests raise the camera's "CameraStartFinished" to build the board,
// then swipe (through the input's Swiped, or with an injected finger).
#include "engine/app/Application.h"
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/routines/Routines.h"
#include "engine/time/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "game/Input/InputEventHandler.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/DotSync/Dot.h"
#include "minigames/DotSync/DotSlot.h"
#include "minigames/DotSync/DotSyncAssets.h"
#include "minigames/DotSync/DotSyncInput.h"
#include "minigames/DotSync/DotSyncLevelData.h"
#include "minigames/DotSync/DotSyncMinigame.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace heist::testing {

using DotSync::Direction;
using DotSync::DotColor;

// One slot as plain data. Dot is the colour standing on it at the start and Target the colour it
// waits for, with None meaning neither, so {"A", -1, 0, DotColor::Red} is a plain slot holding a
// red dot.
struct SlotSpec {
    SlotSpec(std::string id, float x, float y, DotColor dot = DotColor::None,
             DotColor target = DotColor::None, bool star = false,
             std::vector<std::pair<Direction, std::string>> neighbours = {})
        : Id(std::move(id)), X(x), Y(y), Dot(dot), Target(target), Star(star),
          Neighbours(std::move(neighbours)) {}
    std::string Id;
    float X = 0, Y = 0;
    DotColor Dot = DotColor::None;
    DotColor Target = DotColor::None;
    bool Star = false;
    // Links are one-way and name the other slot by id. A dot that should be able to go back needs
    // a second entry on the other slot.
    std::vector<std::pair<Direction, std::string>> Neighbours;
};

struct BoardSpec {
    // Rotation about x, given alike to the parents of slots, dots and lines so that all three stay
    // in one plane.
    float Tilt = 0.0f;
    std::vector<SlotSpec> Slots;
};

// The assets a board dresses its slots with, told apart by identity.
struct TestAssets {
    std::shared_ptr<engine::Material> Green =
        std::make_shared<engine::Material>(engine::MaterialKind::Unlit, "Green");
    std::shared_ptr<engine::Material> Red =
        std::make_shared<engine::Material>(engine::MaterialKind::Unlit, "Red");
    std::shared_ptr<engine::Material> Default =
        std::make_shared<engine::Material>(engine::MaterialKind::Unlit, "Default");
    std::shared_ptr<engine::Material> Star =
        std::make_shared<engine::Material>(engine::MaterialKind::Unlit, "Star");
    // Three separate quads of the same shape: a test that compares SharedMesh pointers can tell
    // the looks apart, which a single shared primitive would not allow.
    std::shared_ptr<engine::Mesh> Normal = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Quad);
    std::shared_ptr<engine::Mesh> Waiting = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Quad);
    std::shared_ptr<engine::Mesh> StarMesh = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Quad);
    TestAssets() {
        Green->SetColor(engine::Color(0, 1, 0, 1));
        Red->SetColor(engine::Color(1, 0, 0, 1));
    }
};

// Works in two passes, first creating every slot and then linking neighbours, because a slot may
// name one that comes later in the list. The returned root is detached and holds the level data
// that points at the three parents.
inline engine::GameObject* BuildBoardLevel(const BoardSpec& spec) {
    using engine::GameObject;
    GameObject* root = GameObject::CreateDetached("Level");
    auto* data = root->AddComponent<DotSync::DotSyncLevelData>();
    engine::Vector3 tilt(spec.Tilt, 0, 0);
    GameObject* slots = GameObject::Create("Slots", root);
    GameObject* dots = GameObject::Create("Dots", root);
    GameObject* lines = GameObject::Create("Lines", root);
    for (GameObject* g : {slots, dots, lines})
        g->GetTransform()->SetLocalEulerAngles(tilt);
    data->DotSlotParent = slots;
    data->DotParent = dots->GetTransform();
    data->LineParent = lines->GetTransform();
    // Runs parallel to spec.Slots: built[i] is the slot made from spec.Slots[i], and the linking
    // pass relies on that.
    std::vector<DotSync::DotSlot*> built;
    for (size_t i = 0; i < spec.Slots.size(); ++i) {
        const SlotSpec& s = spec.Slots[i];
        // Each slot one level down: the search walks the whole hierarchy.
        GameObject* cell = GameObject::Create("Cell" + s.Id, slots);
        // The "Slot" prefix is part of the contract with DotSyncFixture::Slot, which finds a slot
        // by this exact name.
        GameObject* go = GameObject::Create("Slot" + s.Id, cell);
        go->GetTransform()->SetLocalPosition(engine::Vector3(s.X, s.Y, 0));
        go->AddComponent<engine::MeshFilter>();
        go->AddComponent<engine::MeshRenderer>();
        GameObject::Create("MoveTo", go);
        auto* slot = go->AddComponent<DotSync::DotSlot>();
        slot->NeedsToChange = s.Target;
        slot->DotColor = s.Dot;
        slot->_hasStar = s.Star;
        built.push_back(slot);
    }
    // For each neighbour entry the inner loop looks the id up among all slots. An id that matches
    // nothing adds no link and raises no error, so a mistyped one shows up only as a dot that will
    // not move.
    for (size_t i = 0; i < spec.Slots.size(); ++i)
        for (auto& [way, id] : spec.Slots[i].Neighbours)
            for (size_t k = 0; k < spec.Slots.size(); ++k)
                if (spec.Slots[k].Id == id) built[i]->Neighbours.push_back(DotSync::Neighbour{built[k], way});
    return root;
}

// Wires by hand the references the minigame needs, leaving the root inactive for the Manipulator
// to activate. Levels, dots, lines and bursts are templates whose lambdas build a new object from
// bare parts.
inline engine::GameObject* BuildDotSyncMiniGame(const std::vector<BoardSpec>& levels, const TestAssets& a) {
    using engine::GameObject;
    GameObject* root = GameObject::CreateDetached("DotSync");
    // Inactive before the first component goes on, so that nothing starts running while the fields
    // below are still being filled.
    root->SetActive(false);
    auto* game = root->AddComponent<DotSync::DotSyncMinigame>();
    game->_gameType = Managers::MiniGameTypes::DotSync;
    game->_hasFailScreen = false;
    for (size_t i = 0; i < levels.size(); ++i) {
        // The lambda holds its own copy of the spec, because a level can be built from the
        // template after the caller's vector is gone.
        BoardSpec spec = levels[i];
        game->_levels.push_back(
            engine::Template("Test.Level" + std::to_string(i), [spec] { return BuildBoardLevel(spec); }));
    }
    game->_dotPrefab = engine::Template("Test.Dot", [] {
        GameObject* dot = GameObject::CreateDetached("Dot");
        dot->AddComponent<DotSync::Dot>();
        dot->AddComponent<engine::TrailRenderer>();
        GameObject* ball = GameObject::Create("Ball", dot);
        ball->AddComponent<engine::MeshFilter>()->SharedMesh =
            engine::Mesh::SharedPrimitive(engine::PrimitiveType::Sphere);
        ball->AddComponent<engine::MeshRenderer>();
        return dot;
    });
    game->_linePrefab = engine::Template("Test.Line", [] {
        GameObject* line = GameObject::CreateDetached("Line");
        // Points are read in the line object's own space, so a line follows the tilt of the parent
        // it is put under.
        line->AddComponent<engine::LineRenderer>()->UseWorldSpace = false;
        return line;
    });
    GameObject* assetsObject = GameObject::Create("Assets", root);
    auto* assets = assetsObject->AddComponent<DotSync::DotSyncAssets>();
    assets->GreenMaterial = a.Green;
    assets->RedMaterial = a.Red;
    assets->DefaultMaterial = a.Default;
    assets->StarMaterial = a.Star;
    assets->NormalMesh = a.Normal;
    assets->WaitingMesh = a.Waiting;
    assets->StarMesh = a.StarMesh;
    assets->ParticleGO = engine::Template("Test.Burst", [] {
        GameObject* burst = GameObject::CreateDetached("Burst");
        auto* ps = burst->AddComponent<engine::ParticleSystem>();
        // Neither starts by itself nor repeats: a burst is seen only when the game plays it, and
        // then once.
        ps->Main.PlayOnAwake = false;
        ps->Main.Looping = false;
        return burst;
    });
    game->_dotSyncAssets = assets;

    GameObject* cameraObject = GameObject::Create("Camera", root);
    // Ten units back from the board, whose slots lie at z 0 before any tilt.
    cameraObject->GetTransform()->SetLocalPosition(engine::Vector3(0, 0, -10));
    game->_camera = cameraObject->AddComponent<engine::Camera>();
    game->_cameraAnimDetector =
        GameObject::Create("CameraRig", root)->AddComponent<Utilities::AnimEventTriggerDetector>();
    game->_bagAnimDetector =
        GameObject::Create("Bag", root)->AddComponent<Utilities::AnimEventTriggerDetector>();

    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    game->_canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    GameObject* input = GameObject::Create("Input", canvasObject);
    // The input area stretches over the canvas and its image is fully transparent, so a finger can
    // land anywhere without anything being drawn.
    input->AddComponent<engine::RectTransform>()->SetFill();
    input->AddComponent<engine::ui::Image>()->Color = engine::Color(0, 0, 0, 0);
    input->AddComponent<InputEventHandler>();
    game->_input = input->AddComponent<DotSync::DotSyncInput>();
    return root;
}

class DotSyncFixture : public ::testing::Test {
public:
    // A power of two, so 1/64 is exact in binary and adding up frames brings in no rounding error.
    static constexpr double Dt = 1.0 / 64.0;

    // Clears the engine's global state. It runs before and after each test, so a test neither
    // inherits running tweens, routines or touches nor leaves its own behind.
    static void ResetEngine() {
        engine::Routines::StopAll();
        engine::Tween::Reset();
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::RenderSettings::Reset();
        engine::QualitySettings::Reset();
        engine::Application::Reset();
        // A fixed seed makes the random sequence the same in every test.
        engine::Random::InitState(1);
    }
    void SetUp() override {
        GameManager::ResetStaticState();
        ResetEngine();
        // Comes after the reset, which would otherwise wipe what the modules had just set up.
        engine::Host::InstallModules();
        _finished.reset();
        Scores.clear();
    }
    void TearDown() override {
        ResetEngine();
        GameManager::ResetStaticState();
    }

    // Activates minigame level `level` of these boards and runs a frame.
    void Start(std::vector<BoardSpec> levels, int level = 0) {
        // Copies the shared pointer so that the scene builder below owns a share of the assets and
        // does not depend on the fixture through this.
        auto assets = _assets;
        // Everything is captured by value because the builder stays registered under its name
        // after Start has returned. Registering happens anew on each Start, with that test's
        // boards.
        engine::SceneManager::RegisterScene("DotSyncAlone", [levels, level, assets] {
            engine::Ref<engine::GameObject> root = engine::Instantiate(engine::Template(
                "Test.DotSync", [levels, assets] { return BuildDotSyncMiniGame(levels, *assets); }));
            auto* game = root ? root->GetComponent<DotSync::DotSyncMinigame>() : nullptr;
            engine::GameObject* harness = engine::GameObject::Create("Manipulator");
            auto* manipulator = harness->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
            manipulator->_manager = game;
            manipulator->_miniGameLevelIndex = level;
        });
        engine::SceneManager::LoadSceneNow("DotSyncAlone");
        ASSERT_NE(Game(), nullptr);
        // Attached before the first frame, so no result can slip by unrecorded.
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        Game()->Scored.Attach([this](int amount, auto) { Scores.push_back(amount); });
        Frame();
    }
    // The camera's flight in has ended: the board goes up.
    void BuildBoard() { Game()->_cameraAnimDetector->OnAnimEvent("CameraStartFinished"); }
    void StartBoard(const BoardSpec& spec) {
        Start({spec});
        BuildBoard();
    }

    void Frame() { engine::Engine::Step(Dt); }
    void Frames(int n) { engine::Engine::StepFrames(n, Dt); }
    // Long enough for every move of a swipe to land.
    void Settle() { Frames(10); }
    // Raises the event directly, without touches or a frame. Whatever the handlers do at once can
    // be checked on the next line, before any time has passed.
    void Swipe(Direction d) { Game()->_input->Swiped.Raise(d); }
    void SwipeAndSettle(Direction d) {
        Swipe(d);
        Settle();
    }

    DotSync::DotSyncMinigame* Game() const {
        return engine::Scene::FindObjectOfType<DotSync::DotSyncMinigame>(true);
    }
    // Needs a loaded game. An unknown id gives null.
    DotSync::DotSlot* Slot(const std::string& id) const {
        for (auto& ref : Game()->DotSlots())
            if (ref && ref->GetGameObject()->Name == "Slot" + id) return ref.Get();
        return nullptr;
    }
    // Null stands both for an empty slot and for an id that does not exist, so a check that a slot
    // is empty also passes when its id is misspelt.
    DotSync::Dot* DotOn(const std::string& id) const { return Slot(id) ? Slot(id)->GetDot() : nullptr; }
    std::optional<bool> FinishedWith() const { return _finished; }

    std::shared_ptr<TestAssets> _assets = std::make_shared<TestAssets>();
    // Empty until Finished is raised, which keeps "not over yet" apart from "over and lost"
    // (false).
    std::optional<bool> _finished;
    std::vector<int> Scores;
};

} // namespace heist::testing
