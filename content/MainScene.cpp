/*
 * Builds the main scene's objects and wires their references by hand. The screens come before the
 * minigame runner and GameManager, since both are handed pointers from them. The runner's
 * templates and the level records come out of the minigame registry, so the content has to be
 * registered before the scene is built.
 */
#include "content/MainScene.h"

#include "content/LevelRecords.h"
#include "content/MiniGameContent.h"
#include "content/placeholder/PlaceholderTemplates.h"
#include "content/screens/ChestRoomContent.h"
#include "content/screens/MicroGameContent.h"
#include "content/screens/ScreenContent.h"
#include "content/screens/shop/ShopContent.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/GameManager.h"
#include "game/Managers/AssetsManager.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/MicroGameSystemManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "game/Managers/RateUsManager.h"
#include "game/Managers/RewardedKeysManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "game/ScreenFitting/ResolutionOptimizer.h"
#include "screens/Managers/UIManager.h"
#include "screens/MetaMiniGames/ChestOpening/ChestOpeningMetaMiniGameManager.h"
#include "screens/Tutorial/TutorialManager.h"
#include "services/analytics/TouchTrackingManager.h"

namespace heist::content {

namespace {

// Puts the manager on a child object of its own under parent and returns the component, so the
// caller can fill its fields or pass it on.
template <class T> T* Manager(engine::GameObject* parent, const char* name) {
    return engine::GameObject::Create(name, parent)->AddComponent<T>();
}

} // namespace

// Fields are filled in after AddComponent, which works because the returned GameManager
// initialises only once the scene is loaded. A reference added here must be set before the
// function returns.
GameManager* BuildMainScene() {
    using engine::GameObject;

    GameObject* sunObject = GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(50, -30, 0));
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->Shadows = engine::LightShadows::Soft;
    engine::RenderSettings::Sun = sun;

    // The screens, below the screen manager, which registers them by kind and type.
    screens::BuiltScreens ui = screens::BuildScreens();
    // Kept until GameManager exists further down, where it becomes _uIManager.
    Managers::UIManager* uiManager = ui.UIManager;
    // The shop's two rooms, closed: nothing in the game opens them.
    screens::shop::BuildShop();

    // The minigame runner, its cameras and a template per kind.
    GameObject* miniGames = GameObject::Create("MiniGames");
    auto* runner = miniGames->AddComponent<Managers::MiniGameSystemManager>();
    GameObject* transition = GameObject::Create("TransitionCamera", miniGames);
    auto* transitionCamera = transition->AddComponent<engine::Camera>();
    transitionCamera->ClearFlags = engine::CameraClearFlags::SolidColor;
    transitionCamera->BackgroundColor = engine::Color(0.05f, 0.05f, 0.07f, 1.0f);
    transitionCamera->Depth = -10;
    runner->_transitionCamera = transitionCamera;
    GameObject* snapshot = GameObject::Create("SnapshotCamera", miniGames);
    runner->_snapshotCamera = snapshot->AddComponent<engine::Camera>();
    // The image belongs to the screens, so BuildScreens has to run before the runner is wired.
    runner->_backgroundImage = ui.SnapshotBackground;
    for (int i = 0; i < Managers::MiniGameTypeCount; ++i) {
        auto kind = Managers::MiniGameTypes(i);
        // The template is chosen now, not when the level loads: registered content if the kind has
        // it, otherwise its placeholder. A kind removed with TakeMiniGameContent before this point
        // therefore plays its placeholder, and content registered later does not reach this list.
        runner->_miniGamePrefabs.push_back({kind, MiniGameTemplateOf(kind)});
    }

    GameObject* managers = GameObject::Create("Managers");
    // Touches become the analytics' cached down and up traces.
    Manager<Tesselark::Quillgate::Scripts::TouchTrackingManager>(managers, "TouchTrackingManager");
    // Before GameManager, so it hears the first level start inside the boot.
    Manager<Utilities::ResolutionOptimizer>(managers, "ResolutionOptimizer");
    auto* levels = Manager<Managers::LevelManager>(managers, "LevelManager");
    // Reads the registry as it stands now: a kind taken out earlier gets no records beyond those
    // the built-in order names.
    levels->_levels = BuiltInLevelRecords();

    GameObject* root = GameObject::Create("GameManager");
    auto* gm = root->AddComponent<GameManager>();
    gm->_assetsManager = Manager<Managers::AssetsManager>(managers, "AssetsManager");
    gm->_gameDataManager = Manager<Managers::GameDataManager>(managers, "GameDataManager");
    // The component made above, with its records. Another Manager call here would add a second
    // LevelManager without them.
    gm->_levelManager = levels;
    gm->_uIManager = uiManager;
    gm->_miniGameSystemManager = runner;
    gm->_microGameSystemManager =
        Manager<Managers::MicroGameSystemManager>(managers, "MicroGameSystemManager");
    gm->_microGameSystemManager->_microGames = screens::MicroGameTemplates();
    auto* keys = Manager<Managers::RewardedKeysManager>(managers, "RewardedKeysManager");
    // The chest room is built apart from BuildScreens and is handed to the keys manager;
    // GameManager gets no field of its own for it here.
    keys->_heavenchestOpeningMetaMiniGameManager = screens::BuildChestRoom();
    gm->_rewardedKeysManager = keys;
    gm->_rateUsManager = Manager<Managers::RateUsManager>(managers, "RateUsManager");
    // Comes with the built screens, so no Manager call creates it here.
    gm->_tutorialManager = ui.TutorialManager;
    gm->_rewardedObjectManager = Manager<Managers::RewardedObjectManager>(managers, "RewardedObjectManager");
    return gm;
}

} // namespace heist::content
