#pragma once
// The thief's sensor, a trigger on his body: what it enters decides by the
// other object's layer: a coin is collected, the finish line wins, an
// officer's zone sets that officer chasing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/ContactHandlers.h"

class ThiefRunner_Gameplay;
class ThiefRunner_ThiefController;

class ThiefRunner_Interaction : public engine::Component, public engine::ITriggerHandler {
public:
    static constexpr int CollectibleLayer = 18;
    static constexpr int FinishLayer = 19;
    static constexpr int PoliceZoneLayer = 20;

    ~ThiefRunner_Interaction() override;
    void Init(ThiefRunner_Gameplay* gamePlay, ThiefRunner_ThiefController* thief);
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Ref<ThiefRunner_Gameplay> _gamePlay;
    engine::Ref<ThiefRunner_ThiefController> _thief;
};
