/*
 * Opens the saga map at stage levels, holds the game still while it shows and resumes it
 * afterwards. CheckAndOpenSagaMap either runs the caller's callback at once or keeps it and shows
 * the map; the continue button then leads through HideSagaMap and a delay to FinishHiding, which
 * undoes the opening and runs the kept callback. Initialize must come first, as it connects the
 * button and makes this object the instance that the render setting getters read from.
 */
#include "screens/SagaMap/SagaMapManager.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "screens/Managers/UIManager.h"

void SagaMapManager::Initialize() {
    _hideAction = false;
    _instance = this;
    if (auto* button = _tapToContinue.Get()) {
        // Drops the click of an earlier Initialize, so repeated calls do not stack listeners on
        // the button.
        button->OnClick.RemoveListener(_continueClick);
        engine::Ref<SagaMapManager> self(this);
        _continueClick = button->OnClick.AddListener([self] {
            if (auto* map = self.Get()) map->HideSagaMap();
        });
    }
}

void SagaMapManager::OnDestroy() {
    // Another manager may have become the instance since; only its own entry is cleared.
    if (_instance.Get() == this) _instance.Reset();
}

void SagaMapManager::CheckAndOpenSagaMap(int currentLevel, std::function<void()> onFinish) {
    if (GameConfig::CanShowSagaMap()) {
        _finishAction = onFinish;
        if (CheckIfSagaMapReady(currentLevel)) {
            ShowSagaMap();
            return;
        }
    }
    if (onFinish) onFinish();
}

// Also sets _currentStateIndex, even when the answer is false. Level 10 gives stage 2, index 1 and
// true; level 7 gives index 0 but false because of the remainder. Level 0 divides evenly too, so
// it needs the explicit test above zero.
bool SagaMapManager::CheckIfSagaMapReady(int currentLevel) {
    int stage = currentLevel / STAGE_COUNT_ON_SAGAMAP;
    _currentStateIndex = stage - 1;
    return stage <= int(_states.size()) && currentLevel % STAGE_COUNT_ON_SAGAMAP == 0 && currentLevel > 0;
}

bool SagaMapManager::IsShowing() const {
    auto* container = _container.Get();
    return container && container->ActiveSelf();
}

void SagaMapManager::ShowSagaMap() {
    if (auto* ui = GameManager::UIManager()) ui->ClosePanel(Managers::UIManager::PanelTypes::GamePanel);
    _hideAction = false;
    // Listeners receive this object as the source of the render overrides for as long as the map
    // shows.
    SagaMapOpened.Raise(this);
    engine::Time::SetTimeScale(0.0f);
    ActivateState(_currentStateIndex);
    if (auto* container = _container.Get()) container->SetActive(true);
}

void SagaMapManager::ShowUI() {
    if (auto* button = _tapToContinue.Get()) button->GetGameObject()->SetActive(true);
}

void SagaMapManager::ActivateState(int index) {
    // A missing stage is logged and skipped; ShowSagaMap still opens the container, so the map can
    // be closed as usual.
    if (index < 0 || size_t(index) >= _states.size() || !_states[size_t(index)].Get()) {
        engine::Log::Error("SagaMapManager: there is no stage {0} of {1}; none shows", index, _states.size());
        return;
    }
    auto* state = _states[size_t(index)].Get();
    state->GetGameObject()->SetActive(true);
    state->ActivateState();
}

void SagaMapManager::HideSagaMap() {
    // Further taps during the delay are ignored, so FinishHiding is scheduled once per showing.
    // The flag stays set until the next ShowSagaMap or Initialize.
    if (_hideAction) return;
    _hideAction = true;
    engine::Ref<SagaMapManager> self(this);
    engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), _closingDelayAfterClick, [self] {
        // The time scale is 0 while the map shows, so a delay in game time would never run out and
        // the map would stay open.
        if (auto* map = self.Get()) map->FinishHiding();
    }).SetIgnoreTimeScale(true);
}

void SagaMapManager::FinishHiding() {
    if (auto* ui = GameManager::UIManager()) ui->OpenPanel(Managers::UIManager::PanelTypes::GamePanel);
    if (auto* container = _container.Get()) container->SetActive(false);
    for (auto& state : _states)
        if (auto* s = state.Get()) s->GetGameObject()->SetActive(false);
    // Time runs again before the closed event and the callback, so whatever they start is not
    // frozen.
    engine::Time::SetTimeScale(1.0f);
    SagaMapClosed.Raise();
    // The callback is this showing's: a later showing brings its own.
    std::function<void()> finish = std::move(_finishAction);
    // The member is emptied before the call, because the callback may open the map again and store
    // a new one that must not be wiped afterwards. A moved-from std::function has no guaranteed
    // content, hence the explicit reset.
    _finishAction = {};
    if (finish) finish();
}

// Falls back to this object's own fields while no instance is registered, so the getters below can
// answer before Initialize and after the instance is destroyed.
const SagaMapManager& SagaMapManager::Settings() const {
    auto* instance = _instance.Get();
    return instance ? *instance : *this;
}

std::shared_ptr<engine::Material> SagaMapManager::CustomSkyBox() const {
    return Settings()._customSkyBox;
}
engine::Ref<engine::Light> SagaMapManager::CustomSun() const {
    return Settings()._customSun;
}
bool SagaMapManager::UseSkyBoxAsEnvironmentLightingSource() const {
    return Settings()._useSkyBoxAsEnvironmentLightingSource;
}
engine::Color SagaMapManager::AmbientColor() const {
    return Settings()._ambientColor;
}
bool SagaMapManager::UseCustomShadowDistance() const {
    return Settings()._useCustomShadowDistance;
}
float SagaMapManager::CustomShadowDistance() const {
    return Settings()._customShadowDistance;
}
bool SagaMapManager::UseFog() const {
    return Settings()._useFog;
}
engine::Color SagaMapManager::FogColor() const {
    return Settings()._fogColor;
}
engine::FogMode SagaMapManager::FogMode() const {
    return Settings()._fogMode;
}
float SagaMapManager::FogStart() const {
    return Settings()._fogStart;
}
float SagaMapManager::FogEnd() const {
    return Settings()._fogEnd;
}
float SagaMapManager::FogStrength() const {
    return Settings()._fogStrength;
}
