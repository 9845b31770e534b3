#pragma once
// The saga map: every fifth level (when GameConfig allows it) a full-screen
// map of stages stops the game's time, closes the HUD, shows the stage of
// the level reached and waits for a tap on continue, which closes it after a
// short delay of real time and runs the caller's callback. Level 5 shows
// stage 0, level 10 stage 1, ...; levels past the last stage show nothing.
// Only SagaMapManipulator opens it. SagaMapOpened and SagaMapClosed let the
// minigame runner put its overlays and render settings aside and back.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "game/Interfaces/ILightAndShadowSettingsOverridable.h"
#include "game/Interfaces/LightAndShadowSettingsFields.h"
#include "screens/SagaMap/SagaMapStates.h"

#include <functional>
#include <vector>

class SagaMapManager : public engine::Component,
                       public GameMechBehaviours::Interfaces::LightAndShadowSettingsFields {
public:
    static constexpr int STAGE_COUNT_ON_SAGAMAP = 5;

    static SagaMapManager* Instance() { return _instance.Get(); }
    static inline engine::Event<GameMechBehaviours::Interfaces::ILightAndShadowSettingsOverridable*>
        SagaMapOpened;
    static inline engine::Event<> SagaMapClosed;

    void Initialize();
    void CheckAndOpenSagaMap(int currentLevel, std::function<void()> onFinish);
    bool CheckIfSagaMapReady(int currentLevel);
    void ShowSagaMap();
    void ShowUI();
    void ActivateState(int index);
    void HideSagaMap();

    int CurrentStateIndex() const { return _currentStateIndex; }
    bool IsShowing() const;
    bool IsClosing() const { return _hideAction; }

    // The render overrides; each answers the open map's (Instance's) value.
    std::shared_ptr<engine::Material> CustomSkyBox() const override;
    engine::Ref<engine::Light> CustomSun() const override;
    bool UseSkyBoxAsEnvironmentLightingSource() const override;
    engine::Color AmbientColor() const override;
    bool UseCustomShadowDistance() const override;
    float CustomShadowDistance() const override;
    bool UseFog() const override;
    engine::Color FogColor() const override;
    engine::FogMode FogMode() const override;
    float FogStart() const override;
    float FogEnd() const override;
    float FogStrength() const override;

    // ---- Scene data ----
    std::vector<engine::Ref<SagaMapStates>> _states;
    engine::Ref<engine::GameObject> _container;
    engine::Ref<engine::ui::Button> _tapToContinue;
    float _closingDelayAfterClick = 0.5f;

protected:
    void OnDestroy() override;

private:
    const SagaMapManager& Settings() const;
    void FinishHiding();

    static inline engine::Ref<SagaMapManager> _instance;
    int _currentStateIndex = -1;
    std::function<void()> _finishAction;
    bool _hideAction = false;
    engine::Subscription _continueClick;
};
