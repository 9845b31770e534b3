#pragma once
// One valuable. Set up once the camera is in, it shows its money label
// turned to the camera and plays "Enter"; a tap on its collider steals it
// ("Stole", Collected) once, and the end of that clip raises AnimFinished.
// A finished game makes it ignore taps.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/HouseRobbery/HouseRobberyCollectibleCollider.h"

#include <string>

namespace HouseRobbery {

class HouseRobberyMinigameManager;

class HouseRobberyCollectible : public engine::Component {
public:
    engine::Event<HouseRobberyCollectible*, int, int> Collected;
    engine::Event<HouseRobberyCollectible*> AnimFinished;

    // "+250 $" for a reward of 250.
    static std::string LabelFor(int reward);

    void Awake() override;
    void Initialize(engine::Transform* camera, HouseRobberyMinigameManager* manager);

    bool IsCollected() const { return _collected; }
    bool IsInitialized() const { return _initialized; }
    bool IsFinished() const { return _finished; }
    HouseRobberyCollectibleCollider* Collider() const { return _collider.Get(); }

    // ---- Template data ----
    int _reward = 100;
    int _weight = 1;
    engine::Ref<engine::GameObject> _moneyIndicator;
    engine::Ref<engine::TextMesh> _moneyText;

private:
    void OnPressed();
    void OnGameFinished();
    void OnClipEnded();

    bool _collected = false;
    bool _initialized = false;
    bool _finished = false;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Utilities::AnimEventTriggerDetector> _detector;
    engine::Ref<HouseRobberyCollectibleCollider> _collider;
    engine::Ref<HouseRobberyMinigameManager> _manager;
};

} // namespace HouseRobbery
