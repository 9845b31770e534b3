#pragma once
// The flying boomerang's contacts. The first contact that counts wins: an
// obstacle (layer 13) raises OnHit and blows the boomerang up, the fail popup
// following 0.65 s later; the goal (layer 15) raises OnFinish and runs the
// stab: the camera zooms in, 1 s later time slows to 0.3 and 1.5 s after the
// contact it is back to 1, while the model and the flight carrier move onto
// the button in 1.5 s; then the goal effect plays and OnStabbed is raised.
// The delayed steps belong to the play and are dropped with it; a play torn
// down inside the slow motion gets its time scale back from EndSlowMotion.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/ContactHandlers.h"

namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts {

class BoomerangBehaviour : public engine::Component, public engine::ITriggerHandler {
public:
    static constexpr int ObstacleLayer = 13;
    static constexpr int GoalLayer = 15;
    static constexpr float PopupDelaySeconds = 0.65f;
    static constexpr float SlowMotionStartSeconds = 1.0f;
    static constexpr float SlowMotionEndSeconds = 1.5f;
    static constexpr float SlowMotionScale = 0.3f;
    static constexpr float StabSeconds = 1.5f;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

    void Explode();
    void MoveToButton();
    void ExternalExplode();
    // Puts the time scale back to 1 when the 0.3 this boomerang set still
    // holds; a pause someone else set (a popup's 0) is left alone.
    void EndSlowMotion();

    bool HasHit() const { return _hit; }
    bool IsSlowMotionInForce() const { return _slowMotion; }

    engine::Event<> OnHit;
    engine::Event<> OnFinish;
    engine::Event<> OnStabbed;

    // ---- Scene data ----
    engine::Ref<engine::GameObject> _particle;
    engine::Ref<engine::GameObject> _externalParticle;
    engine::Ref<engine::GameObject> _mesh;
    engine::Ref<engine::GameObject> _finishButton;
    engine::Ref<engine::GameObject> _boomerangModel;
    engine::Ref<engine::GameObject> _boomerangForward;
    engine::Vector3 _modelTargetLocalPos;
    engine::Vector3 _forwardTargetLocalPos;

private:
    bool _hit = false;
    bool _slowMotion = false;
};

} // namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts
