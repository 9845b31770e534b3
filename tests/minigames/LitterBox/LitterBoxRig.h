/*
 * Builds the litter box scene and lets tests drive it by direct calls instead of touches and
 * collisions. Start loads the scene, begins to record the game's result, runs a frame and, unless
 * told otherwise, ends the intro, which switches the scoop controller on. From then on Press, Drag
 * and Release raise the input events that move the scoop, and Drop hands a lump to the bin, whose
 * count leads to the finish. The accessors walk from the game to its wired parts, so they need a
 * Start first.
 */
#pragma once
// LitterBox's rules alone, headless on the stepped clock: a bare box built
// here (five lumps on layer 17, the bin's trigger with its vibrator, the
// scoop's drag target, hand model and tilting scoop, the intro's level
// manager with its animator) and the Manipulator that activates it. Input
// is raised on the drag input directly; haptics are recorded.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/Haptics/AHAPVibrator.h"
#include "game/Managers/AssetsManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/LitterBox/LitterBoxInputManager.h"
#include "minigames/LitterBox/LitterBoxLevelManager.h"
#include "minigames/LitterBox/LitterBoxMinigameManager.h"
#include "minigames/LitterBox/LitterBoxTypes.h"
#include "minigames/LitterBox/LitterSandBox.h"
#include "minigames/LitterBox/PoopScoopController.h"
#include "tests/minigames/shared/MiniGameRig.h"

namespace heist::testing {

namespace LB = MiniGame::LitterBox_Minigame::LitterBox_Scripts;

inline constexpr int LitterBoxRigLumps = 5;

inline void BuildLitterBoxRigScene() {
    using engine::GameObject;
    GameObject::Create("Assets")->AddComponent<Managers::AssetsManager>()->Initialize();
    GameObject* root = GameObject::Create("LitterBox");
    auto* game = root->AddComponent<LB::LitterBoxMinigameManager>();
    game->Camera = GameObject::Create("Camera", root)->AddComponent<engine::Camera>();
    for (int i = 0; i < LitterBoxRigLumps; ++i) {
        GameObject* lump = GameObject::Create("Lump", root);
        // This layer marks a lump as not yet counted. The bin moves it to another layer when it
        // counts it, so dropping it again adds nothing.
        lump->SetLayer(LB::LitterSandBox::LumpLayer);
        lump->AddComponent<engine::BoxCollider>();
        game->_sands.push_back(lump);
    }
    GameObject* bin = GameObject::Create("Bin", root);
    auto* sandBox = bin->AddComponent<LB::LitterSandBox>();
    sandBox->Vibrator = bin->AddComponent<LB::AHAPVibrator>();
    game->_sandBox = sandBox;
    GameObject* clean = GameObject::Create("Clean", root);
    clean->SetActive(false);
    game->_cleanParticle = clean;

    auto* input = GameObject::Create("Input", root)->AddComponent<LB::LitterBoxInputManager>();
    GameObject* scoopRoot = GameObject::Create("Scoop", root);
    auto* controller = scoopRoot->AddComponent<LB::PoopScoopController>();
    // Off at first, so that presses and drags raised during the intro do not reach the scoop; the
    // intro's end event switches it on.
    controller->SetEnabled(false);
    controller->_inputManager = input;
    controller->Vibrator = scoopRoot->AddComponent<LB::AHAPVibrator>();
    controller->_targetPosWithoutLerp = GameObject::Create("Target", root)->GetTransform();
    GameObject* model = GameObject::Create("Hand", root);
    controller->CharacterModel = model;
    // A child of the hand, so its tilt is a local rotation on top of the hand's movement.
    controller->PoopScoop = GameObject::Create("PoopScoop", model);
    game->_controller = controller;

    GameObject* intro = GameObject::Create("Intro", root);
    auto* animator = intro->AddComponent<engine::Animator>();
    // Off as built; it is running after the first frame, and the intro's end event stops it.
    animator->SetEnabled(false);
    intro->AddComponent<LB::LitterBoxLevelManager>()->_controller = controller;

    auto* manipulator = GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
}

class LitterBoxRig : public MiniGameRig {
public:
    void SetUp() override {
        MiniGameRig::SetUp();
        LB::RegisterLitterBoxTypes();
    }

    // Loads the rig and runs a frame; with `play`, the intro's end event has handed the scoop over.
    void Start(bool play = true) {
        engine::SceneManager::RegisterScene("LitterBoxRig", [] { BuildLitterBoxRigScene(); });
        engine::SceneManager::LoadSceneNow("LitterBoxRig");
        ASSERT_NE(Game(), nullptr);
        // Watches before the first frame, so that a result raised from then on is recorded.
        Watch(*Game());
        Frame();
        if (play) {
            // Called by hand, so no animation has to play out. The frame after it lets the newly
            // enabled controller run once before a test sends input.
            Intro()->OnAnimationEnd();
            Frame();
        }
    }

    LB::LitterBoxMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<LB::LitterBoxMinigameManager>(true);
    }
    LB::PoopScoopController* Scoop() const { return Game()->_controller.Get(); }
    LB::LitterSandBox* Bin() const { return Game()->_sandBox.Get(); }
    LB::LitterBoxLevelManager* Intro() const {
        return engine::Scene::FindObjectOfType<LB::LitterBoxLevelManager>(true);
    }
    LB::LitterBoxInputManager* Input() const { return Scoop()->_inputManager.Get(); }
    engine::Transform* Target() const { return Scoop()->_targetPosWithoutLerp.Get(); }

    void Press() { Input()->OnSelected.Raise(); }
    void Release() { Input()->OnReleased.Raise(); }
    // Moves the target at once, without a frame: at 0.01 a pixel, a dx of 10 adds 0.1 to x and a
    // dy of 20 adds 0.2 to z, within the box. The hand needs frames to catch up.
    void Drag(float dx, float dy) {
        engine::PointerEventData data;
        data.Delta = engine::Vector2(dx, dy);
        Input()->OnDrag.Raise(data);
    }
    // Calls the trigger handler directly, so the count changes without a physics step. The lump
    // must carry a collider, which is looked up by its base type.
    void Drop(engine::GameObject* lump) { Bin()->OnTriggerEnter(lump->GetComponent<engine::Collider>()); }
};

} // namespace heist::testing
