#pragma once
// A climb built by hand, without the content: the minigame, its gameplay,
// the thief (a sensor box hanging from his hands, an event relay for the
// walk speed) on the memoryless joystick, and level templates of beams at
// given spots with real tip zones (layer 18 left, 20 right). Each level's
// last hang point holds two zones bound to WinGame, and a wire past the far
// end of its first beam two bound to FailGame. The Manipulator activates
// it; joystick events and walk-speed events are raised directly.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/SphereCollider.h"
#include "game/Managers/AssetsManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/Climb/ClimbTypes.h"
#include "minigames/Climb/Climb_Gameplay.h"
#include "minigames/Climb/Climb_Holder.h"
#include "minigames/Climb/Climb_Level.h"
#include "minigames/Climb/Climb_Minigame.h"
#include "minigames/Climb/Climb_Thief.h"
#include "minigames/Climb/Climb_TriggerZone.h"
#include "minigames/shared/JoystickRatioMemoryless_InputManager.h"
#include "tests/minigames/shared/MiniGameRig.h"

#include <string>
#include <vector>

namespace heist::testing {

struct RigBeam {
    float X, Y, Length;
};

inline constexpr float RigTip = 0.3f;
inline constexpr float RigSpeedMagnitude = 2.0f;

inline engine::BoxCollider* RigBox(engine::GameObject* go, const engine::Vector3& size,
                                   const engine::Vector3& center = engine::Vector3::Zero()) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    box->SetIsTrigger(true);
    return box;
}

inline void RigBind(engine::GameObject* go, const char* method) {
    auto* zone = go->AddComponent<Climb_TriggerZone>();
    zone->OnThiefEntered.AddListener(
        engine::BoundListener{engine::Ref<engine::Object>(Climb_Minigame::Instance()), method, {}});
}

inline engine::Template RigLevel(const std::string& name, std::vector<RigBeam> beams) {
    return engine::Template(name, [name, beams] {
        engine::GameObject* root = engine::GameObject::CreateDetached(name);
        root->SetActive(false);
        auto* level = root->AddComponent<Climb_Level>();
        for (size_t i = 0; i < beams.size(); ++i) {
            const RigBeam& b = beams[i];
            float half = b.Length * 0.5f;
            engine::GameObject* go = engine::GameObject::Create("Beam" + std::to_string(i), root);
            go->GetTransform()->SetLocalPosition({b.X, b.Y, 0});
            auto* holder = go->AddComponent<Climb_Holder>();
            auto* left = engine::GameObject::Create("LeftTip", go);
            left->GetTransform()->SetLocalPosition({-half + RigTip * 0.5f, 0, 0});
            left->SetLayer(Climb_Thief::LeftTipLayer);
            RigBox(left, {RigTip, 0.5f, 1.0f});
            auto* right = engine::GameObject::Create("RightTip", go);
            right->GetTransform()->SetLocalPosition({half - RigTip * 0.5f, 0, 0});
            right->SetLayer(Climb_Thief::RightTipLayer);
            RigBox(right, {RigTip, 0.5f, 1.0f});
            holder->_leftTip = left->GetTransform();
            holder->_rightTip = right->GetTransform();
            holder->_middle = engine::GameObject::Create("Middle", go)->GetTransform();
            holder->hangPoint = engine::GameObject::Create("Hang", go)->GetTransform();
            level->_holders.push_back(holder);
        }
        if (!beams.empty()) {
            const RigBeam& last = beams.back();
            for (int i = 0; i < 2; ++i) {
                auto* goal = engine::GameObject::Create("Goal" + std::to_string(i), root);
                goal->GetTransform()->SetLocalPosition({last.X, last.Y, 0});
                RigBox(goal, {0.4f, 1.0f, 1.0f}, {0, -0.5f, 0});
                RigBind(goal, "WinGame");
            }
            // Far out past the first beam's left end: only a test that carries the thief there meets it.
            const RigBeam& first = beams.front();
            for (int i = 0; i < 2; ++i) {
                auto* wire = engine::GameObject::Create("Wire" + std::to_string(i), root);
                wire->GetTransform()->SetLocalPosition({first.X - first.Length * 0.5f - 3.0f, first.Y, 0});
                RigBox(wire, {0.4f, 1.0f, 1.0f}, {0, -0.5f, 0});
                RigBind(wire, "FailGame");
            }
        }
        return root;
    });
}

class ClimbRig : public MiniGameRig {
public:
    // Two beams a level on alternating sides, then a three-beam level.
    static std::vector<std::vector<RigBeam>> DefaultLevels() {
        return {{{-1.2f, 0, 2.4f}, {1.2f, 2.4f, 2.4f}, {-1.2f, 4.8f, 2.4f}},
                {{1.2f, 0, 2.4f}, {-1.2f, 2.4f, 2.4f}}};
    }

    void SetUp() override {
        MiniGameRig::SetUp();
        RegisterClimbTypes();
    }

    void Start(int levelIndex = 0, std::vector<std::vector<RigBeam>> levels = DefaultLevels()) {
        engine::SceneManager::RegisterScene("ClimbRig", [levelIndex, levels] {
            // The haptic timers live on the assets manager's object.
            engine::GameObject::Create("AssetsManager")
                ->AddComponent<Managers::AssetsManager>()
                ->Initialize();
            engine::GameObject* root = engine::GameObject::Create("Climb");
            root->SetActive(false);
            auto* game = root->AddComponent<Climb_Minigame>();
            auto* gameplay = engine::GameObject::Create("Gameplay", root)->AddComponent<Climb_Gameplay>();
            game->_gamePlay = gameplay;
            for (size_t i = 0; i < levels.size(); ++i)
                gameplay->_levels.push_back(RigLevel("Level" + std::to_string(i), levels[i]));
            auto* input = engine::GameObject::Create("Input", root)
                              ->AddComponent<JoystickRatioMemoryless_InputManager>();
            engine::GameObject* go = engine::GameObject::Create("Thief", root);
            auto* thief = go->AddComponent<Climb_Thief>();
            thief->_input = input;
            thief->_speedMagnitude = RigSpeedMagnitude;
            thief->_jumpEase = engine::AnimationCurve::Linear(0, 0, 1, 1);
            RigBox(go, {0.24f, 1.9f, 0.6f}, {0, -0.95f, 0});
            thief->_speedDetectorEvent = go->AddComponent<Utilities::AnimEventTriggerDetector>();
            gameplay->_thief = thief;
            root->SetActive(true);
            auto* manipulator = engine::GameObject::Create("Manipulator")
                                    ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
            manipulator->_manager = game;
            manipulator->_miniGameLevelIndex = levelIndex;
        });
        engine::SceneManager::LoadSceneNow("ClimbRig");
        ASSERT_NE(Game(), nullptr);
        Watch(*Game());
        Frame();
    }

    Climb_Minigame* Game() const { return engine::Scene::FindObjectOfType<Climb_Minigame>(true); }
    Climb_Gameplay* G() const { return Game()->GamePlay(); }
    Climb_Thief* Thief() const { return G()->Thief(); }
    Climb_Level* Level() const { return G()->CurrentLevel(); }
    engine::Transform* Body() const { return Thief()->GetTransform(); }
    JoystickRatioMemoryless_InputManager* Input() const { return Thief()->_input.Get(); }

    void Drag(float x) { Input()->OnDragging.Raise(engine::Vector3(x, 0, 0)); }
    void Release() { Input()->OnRelease.Raise(); }
    // The walk clip's event on entering its state.
    void WalkEvent(float v) { Thief()->_speedDetectorEvent->OnAnimEventWithFloat(v); }
    // Pushes to one side (a walk clip's speed event included) until he stands ready at that tip.
    bool WalkToTip(int side) {
        Drag(0.5f * float(side));
        Frame();
        WalkEvent(float(side));
        MoveStatus ready = side > 0 ? MoveStatus::ReadyRight : MoveStatus::ReadyLeft;
        return StepUntil([&] { return Thief()->Status() == ready; }, 5.0);
    }
    // The next beam reached by a jump from the facing tip.
    bool ClimbOne(int side) {
        int before = G()->currentHolderIndex;
        if (!WalkToTip(side)) return false;
        Release();
        return StepUntil([&] { return G()->currentHolderIndex == before + 1 && !Thief()->IsJumping(); }, 3.0);
    }
    engine::Vector3 Hang(int holder) const { return Level()->CurrentHolder(holder)->hangPoint->Position(); }
};

} // namespace heist::testing
