#pragma once
// The thief's contacts, first match wins: the key (layer 18) is taken and
// shows on his back; the door ("Door") with the key wins, once; an officer's
// body (layer 19) touching him while he is a statue sends that officer back;
// a coin is collected.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/ContactHandlers.h"

namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts {

class StealthPlayerBehaviour;

class StealthPlayerThiefBehaviour : public engine::Component, public engine::ITriggerHandler {
public:
    static constexpr int KeyLayer = 18;
    static constexpr int PoliceLayer = 19;
    static constexpr const char* DoorTag = "Door";
    static constexpr float BackKeySeconds = 0.4f;

    void Awake() override;
    void Initialize();
    void PlayerBusted() { busted = true; }
    void PlayerTakeKey();
    void RemoveBackKey();
    void OnTriggerEnter(engine::Collider* other) override;

    bool HaveKey() const { return _haveKey; }

    // ---- Template data ----
    engine::Ref<StealthPlayerBehaviour> _movement;
    engine::Ref<engine::GameObject> _backKey;
    engine::AnimationCurve _curve;

    bool busted = false;
    bool completed = false;

private:
    bool _haveKey = false;
    engine::Vector3 _backKeyScale = engine::Vector3::One();
};

} // namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts
