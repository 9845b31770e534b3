/*
 * Builds a playable robbery with Start and gives tests the handles to drive it and read it. Room
 * templates from RigRoom go into the manager's list, the manipulator gets the manager and the
 * level index, and switching the manipulator on sets the game going. A test then calls CameraIn,
 * Tap and StoleEnds in the order a player's session would produce them, stepping the harness clock
 * in between. The game's events write into Finished and Scores, while the other helpers read the
 * live objects through _root, so Start has to come first.
 */
#pragma once
// HouseRobbery's rules alone, headless on the stepped clock: a bare manager
// built here (a camera with its relay, the weight bar, the money particles)
// over room templates whose valuables carry the given weights, activated by
// the Manipulator. The camera's walk in and each theft clip end through
// their animation relays, as their clips would; taps go through each
// valuable's pointer relay, as the event system would.
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/extras/Haptics.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/store/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/Data/GameData.h"
#include "game/Input/InputEventHandler.h"
#include "game/Managers/AssetsManager.h"
#include "game/Managers/GameDataManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/HouseRobbery/HouseRobberyCamera.h"
#include "minigames/HouseRobbery/HouseRobberyCollectible.h"
#include "minigames/HouseRobbery/HouseRobberyCollectibleCollider.h"
#include "minigames/HouseRobbery/HouseRobberyLevelData.h"
#include "minigames/HouseRobbery/HouseRobberyMinigameManager.h"
#include "minigames/HouseRobbery/HouseRobberyWeightBar.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace heist::testing {

namespace HR = HouseRobbery;

// One valuable to build: the money on its label, then what it adds to the bag. {250, 4} is worth
// 250 and weighs 4 against the limit given to Start.
struct RigValuable {
    int reward;
    int weight;
};

// A room template named `name` with these valuables in a row.
inline engine::Template RigRoom(const std::string& name, std::vector<RigValuable> valuables) {
    // The builder captures the name and the list by value, because it runs when the room is
    // instantiated, after RigRoom's own arguments are gone.
    return engine::Template(name, [name, valuables] {
        engine::GameObject* root = engine::GameObject::CreateDetached(name);
        auto* data = root->AddComponent<HR::HouseRobberyLevelData>();
        for (size_t i = 0; i < valuables.size(); ++i) {
            engine::GameObject* go = engine::GameObject::Create("Valuable" + std::to_string(i), root);
            // Valuables stand 2 units apart along x at depth 5, so the third is at (4, 0, 5).
            go->GetTransform()->SetLocalPosition({float(i) * 2.0f, 0, 5});
            // StoleEnds looks for this relay on the valuable's own object, so it can't move to a
            // child.
            go->AddComponent<Utilities::AnimEventTriggerDetector>();
            auto* valuable = go->AddComponent<HR::HouseRobberyCollectible>();
            valuable->_reward = valuables[i].reward;
            valuable->_weight = valuables[i].weight;
            engine::GameObject* indicator = engine::GameObject::Create("Money", go);
            valuable->_moneyText =
                engine::GameObject::Create("Text", indicator)->AddComponent<engine::TextMesh>();
            valuable->_moneyIndicator = indicator;
            // The label starts hidden, so a test that finds it active knows the game showed it.
            indicator->SetActive(false);
            engine::GameObject* hit = engine::GameObject::Create("Hit", go);
            hit->AddComponent<engine::BoxCollider>();
            hit->AddComponent<HR::HouseRobberyCollectibleCollider>();
            // The order of this list is the index that Valuable(i) takes.
            data->Collectibles.push_back(valuable);
        }
        return root;
    });
}

class HouseRobberyRig : public ::testing::Test {
public:
    void SetUp() override {
        H = std::make_unique<EngineHarness>();
        // Vibration is stored as on before the managers are created, since Haptics() counts the
        // impacts that thefts play.
        engine::Store::SetInt(std::string(Managers::Data::GameData::VibrationKey), 1);
        auto* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<Managers::AssetsManager>()->Initialize();
        managers->AddComponent<Managers::GameDataManager>()->Initialize();
        engine::Haptics::UseRecording();
        // The recording is shared by the whole process, so impacts left by an earlier test would
        // be counted here if it weren't cleared.
        engine::Haptics::ClearRecorded();
        H->Frame();
    }
    // Dropping the harness is enough: GoogleTest makes a new fixture object for each test, so
    // Finished and Scores start empty again.
    void TearDown() override { H.reset(); }

    // May be called again in one test once the old root is destroyed; Finished and Scores then
    // keep what the earlier game wrote. The level index isn't limited to the number of rooms.
    void Start(std::vector<engine::Template> levels, float maxWeight = 10.0f, int levelIndex = 0,
               engine::Vector3 cameraEuler = {}) {
        engine::GameObject* root = engine::GameObject::Create("HouseRobbery");
        // The game stays inactive while its parts are added, so it doesn't start with half its
        // fields unset. Start doesn't switch it back on itself; that is left to the manipulator.
        root->SetActive(false);
        _root = root;
        auto* game = root->AddComponent<HR::HouseRobberyMinigameManager>();
        game->_gameType = Managers::MiniGameTypes::HouseRobbery;
        game->_hasFailScreen = false;
        engine::GameObject* cameraObject = engine::GameObject::Create("Camera", root);
        cameraObject->GetTransform()->SetEulerAngles(cameraEuler);
        game->_camera = cameraObject->AddComponent<engine::Camera>();
        CameraRelay = cameraObject->AddComponent<Utilities::AnimEventTriggerDetector>();
        cameraObject->AddComponent<HR::HouseRobberyCamera>();
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas", root);
        game->_canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        engine::GameObject* barObject = engine::GameObject::Create("Bar", canvasObject);
        auto* image = barObject->AddComponent<engine::ui::Image>();
        image->Type = engine::ui::ImageType::Filled;
        game->_weightBar = barObject->AddComponent<HR::HouseRobberyWeightBar>();
        auto* particles = engine::GameObject::Create("Money", root)->AddComponent<engine::ParticleSystem>();
        // With no steady emission, the particles that Particles() counts come from the game's
        // bursts alone.
        particles->Emission.RateOverTime = 0.0f;
        // Both ends of the range are 5 s, longer than the tests wait after a burst, so a burst can
        // still be counted a second later.
        particles->Main.StartLifetime = engine::ParticleMinMaxCurve(5.0f, 5.0f);
        particles->Main.MaxParticles = 100;
        game->_particleSystem = particles;
        game->_levels = std::move(levels);
        game->_maxWeight = maxWeight;
        // The handlers are attached before the game is activated, so an event raised during
        // activation would be recorded too.
        game->Finished.Attach([this](bool won, auto) { Finished = won; });
        game->Scored.Attach([this](int amount, auto) { Scores.push_back(amount); });
        engine::GameObject* holder = engine::GameObject::Create("Manipulator");
        // The manipulator is held inactive until it has its manager and index, then switched on;
        // the frame after that lets the game start up.
        holder->SetActive(false);
        auto* manipulator = holder->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
        manipulator->_manager = game;
        manipulator->_miniGameLevelIndex = levelIndex;
        holder->SetActive(true);
        H->Frame();
    }
    // Shorthand for a single room named "Room" at level index 0.
    void Start(std::vector<RigValuable> valuables, float maxWeight = 10.0f) {
        Start({RigRoom("Room", std::move(valuables))}, maxWeight);
    }

    // Looked up again at each call. It is null before Start, and the helpers below use it without
    // checking.
    HR::HouseRobberyMinigameManager* Game() const {
        return _root ? _root->GetComponent<HR::HouseRobberyMinigameManager>() : nullptr;
    }
    // An index past the end throws from at() and so fails the test.
    HR::HouseRobberyCollectible* Valuable(size_t i) const {
        return Game()->CurrentLevel()->Collectibles.at(i).Get();
    }
    // The fill drawn on the image, which moves gradually during a step.
    float Bar() const { return Game()->_weightBar->Image()->FillAmount(); }
    int Particles() const { return Game()->_particleSystem->ParticleCount(); }

    // The camera's entry clip ends.
    void CameraIn() {
        CameraRelay->OnAnimEventNonParam();
        H->Frame();
    }
    // A press and release on the valuable's collider.
    void Tap(HR::HouseRobberyCollectible* valuable) {
        auto* relay = valuable->GetGameObject()->GetComponentInChildren<InputEventHandler>(true);
        // A failed assertion here leaves Tap but not the calling test, which goes on as if nothing
        // had been tapped.
        ASSERT_NE(relay, nullptr);
        engine::PointerEventData d;
        // Down and up share one event and one pointer id, so they belong to the same press.
        d.PointerId = 0;
        relay->OnPointerDown(d);
        relay->OnPointerUp(d);
    }
    // The valuable's "Stole" clip ends.
    void StoleEnds(HR::HouseRobberyCollectible* valuable) {
        // No frame is stepped here, so a test can check what the clip's end does at once.
        valuable->GetGameObject()->GetComponent<Utilities::AnimEventTriggerDetector>()->OnAnimEventNonParam();
    }

    // Medium impacts played: one a stolen valuable.
    static int Haptics() {
        int n = 0;
        for (auto& c : engine::Haptics::Recorded())
            n += c.Operation == engine::HapticOperation::PlayPreset &&
                         c.Pattern == engine::HapticPattern::MediumImpact
                     ? 1
                     : 0;
        return n;
    }

    std::unique_ptr<EngineHarness> H;
    engine::Ref<engine::GameObject> _root;
    engine::Ref<Utilities::AnimEventTriggerDetector> CameraRelay;
    // Empty until the game reports its end, which lets a test tell "not finished yet" from "lost".
    std::optional<bool> Finished;
    // One entry for each Scored event, so tests can check how often the game scored as well as how
    // much.
    std::vector<int> Scores;
};

} // namespace heist::testing
