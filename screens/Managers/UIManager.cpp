/*
 * Collects the screens below the manager into registries keyed by type, initialises them, opens
 * the start panel and from then on opens and closes them on request. One panel and one popup are
 * tracked as active and replaced by the next, while overlays are kept in a list and can be open
 * together. Requests look the screen up first, change the tracked state around its Open or Close,
 * and run the optional callback last. Initialize has to come first, since the lookups read the
 * registries it fills.
 */
#include "screens/Managers/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/ScreenFitting/ResolutionOptimizer.h"
#include "game/Utilities/Extensions.h"
#include "screens/Popups/LevelEndPopupUI.h"
#include "screens/Popups/RewardedOptionPopupUI.h"

#include <algorithm>

namespace Managers {

namespace {

template <class E> int Value(E e) {
    return int(e);
}

// Registers every screen of one kind found below the manager; a second screen
// of a kind and type is a configuration error that stops the registration.
template <class Screen, class Key, class GetKey>
bool Collect(engine::GameObject* root, std::map<Key, engine::Ref<Screen>>& registry,
             std::vector<engine::Ref<UI::BaseUI>>& order, const char* kind, GetKey key) {
    for (Screen* screen : root->GetComponentsInChildren<Screen>(true)) {
        Key k = key(*screen);
        // The first screen of a type keeps its entry; the false returned here also ends the &&
        // chain in Register, so later kinds are not collected.
        if (registry.count(k)) {
            engine::Log::Error(
                "UIManager: two {0} screens registered as type {1} ({2} and {3}); registration stops", kind,
                Value(k), registry[k]->GetGameObject()->Path(), screen->GetGameObject()->Path());
            return false;
        }
        registry.emplace(k, engine::Ref<Screen>(screen));
        order.emplace_back(screen);
    }
    return true;
}

// Calling an empty std::function throws, so this check is what makes the onComplete arguments
// optional.
void Run(const std::function<void()>& onComplete) {
    if (onComplete) onComplete();
}

} // namespace

// Forgets what was active without closing a screen or running its hooks.
void UIManager::ResetClassState() {
    _activePanelType.reset();
    _activePopupType.reset();
    _activeOverlayTypes.clear();
}

bool UIManager::Register() {
    engine::GameObject* root = GetGameObject();
    auto overlayType = [](auto& s) { return s.OverlayType(); };
    bool ok = Collect(root, _panels, _initOrder, "panel", [](auto& s) { return s.PanelType(); }) &&
              Collect(root, _popups, _initOrder, "popup", [](auto& s) { return s.PopupType(); }) &&
              Collect(root, _overlays, _initOrder, "overlay", overlayType);
    // The 3D overlays live in the world with their camera, not on the canvas.
    if (auto* handler = _floating3DItemOverlayUIsHandler.Get(); ok && handler) {
        engine::GameObject* rig = handler->GetGameObject();
        // A rig below the root was already searched with it; collecting it again would report its
        // overlays as duplicates.
        if (!rig->GetTransform()->IsChildOf(root->GetTransform()))
            ok = Collect(rig, _overlays, _initOrder, "overlay", overlayType);
    }
    return ok &&
           Collect(root, _transitions, _initOrder, "transition", [](auto& s) { return s.TransitionType(); });
}

void UIManager::OnResolutionUpdated() {
    UI::Overlays::Floating3DItemOverlayUIsHandler::UpdateBorders();
    UI::Overlays::OverlayUI::UpdateOverlays();
}

void UIManager::Initialize() {
    if (_initialized) return;
    _initialized = true;
    // A new main scene: whatever an earlier manager had open is gone with it.
    ResetClassState();
    _owner = this;
    // After a failed registration no screen is initialised and no panel opens. _initialized is
    // already true, so calling again does not retry.
    if (!Register()) return;

    _levelEndPopup = GetPopupUIQuiet<UI::Popups::LevelEndPopupUI>(PopupTypes::LevelEndPopup);
    _heavenRewardedOptionPopup =
        GetPopupUIQuiet<UI::Popups::RewardedOptionPopupUI>(PopupTypes::HeavenRewardedOptionPopup);
    _hellRewardedOptionPopup =
        GetPopupUIQuiet<UI::Popups::RewardedOptionPopupUI>(PopupTypes::HellRewardedOptionPopup);

    // Panels, popups, overlays, transitions: the order they were collected in.
    // Some overlays open themselves here.
    std::vector<engine::Ref<UI::BaseUI>> order = _initOrder;
    // Walks a copy, so a change to _initOrder made during a screen's initialisation cannot
    // invalidate the loop.
    for (auto& screen : order)
        if (auto* s = screen.Get()) s->Initialize();

    // Comes after the loop so that the start panel's opening hooks run when the collected screens
    // are initialised.
    ChangePanel(_startPanel);
    if (auto* handler = _floating3DItemOverlayUIsHandler.Get()) handler->Initialize();
    // The floating borders first, then every overlay, after each resolution change.
    Utilities::ResolutionOptimizer::_onUpdateCalls.Attach(this, &UIManager::OnResolutionUpdated);
}

// ---- Lookups ----

UI::Panels::PanelUI* UIManager::FindPanel(PanelTypes type, bool required) const {
    // Null means not found; `required` only decides whether an unregistered type is logged. A
    // registered entry whose reference has become empty gives null without a log. The three
    // lookups below work the same way.
    auto it = _panels.find(type);
    if (it != _panels.end()) return it->second.Get();
    if (required) engine::Log::Error("UIManager: no panel registered as type {0}", Value(type));
    return nullptr;
}

UI::Popups::PopupUI* UIManager::FindPopup(PopupTypes type, bool required) const {
    auto it = _popups.find(type);
    if (it != _popups.end()) return it->second.Get();
    if (required) engine::Log::Error("UIManager: no popup registered as type {0}", Value(type));
    return nullptr;
}

UI::Overlays::OverlayUI* UIManager::FindOverlay(OverlayTypes type, bool required) const {
    auto it = _overlays.find(type);
    if (it != _overlays.end()) return it->second.Get();
    if (required) engine::Log::Error("UIManager: no overlay registered as type {0}", Value(type));
    return nullptr;
}

UI::Transition::TransitionUI* UIManager::FindTransition(TransitionParticleTypes type, bool required) const {
    auto it = _transitions.find(type);
    if (it != _transitions.end()) return it->second.Get();
    if (required) engine::Log::Error("UIManager: no transition registered as type {0}", Value(type));
    return nullptr;
}

// ---- Panels ----

void UIManager::ChangePanel(PanelTypes panelType, std::function<void()> onComplete) {
    // Looked up before anything closes: an unknown type leaves the current panel open and skips
    // onComplete. Asking for the panel that is already active closes it and opens it again.
    UI::Panels::PanelUI* next = FindPanel(panelType, true);
    if (!next) return;
    if (_activePanelType)
        if (auto* current = FindPanel(*_activePanelType, true)) current->Close();
    _activePanelType = panelType;
    next->Open();
    Run(onComplete);
}

// Opens a panel beside the active one and leaves _activePanelType alone, so a later ChangePanel
// does not close it unless it is the one recorded there. onComplete runs even if the panel is
// missing or already showing.
void UIManager::OpenPanel(PanelTypes panelType, std::function<void()> onComplete) {
    if (auto* panel = FindPanel(panelType, false); panel && !panel->GetGameObject()->ActiveInHierarchy())
        panel->Open();
    Run(onComplete);
}

// Closing the active panel this way leaves its type recorded in _activePanelType.
void UIManager::ClosePanel(PanelTypes panelType, std::function<void()> onComplete) {
    if (auto* panel = FindPanel(panelType, false); panel && panel->GetGameObject()->ActiveInHierarchy())
        panel->Close();
    Run(onComplete);
}

// ---- Popups ----

void UIManager::ChangeToPopup(PopupTypes popupType, std::any parameters, std::function<void()> onComplete) {
    UI::Popups::PopupUI* next = FindPopup(popupType, true);
    if (!next) return;
    if (_activePopupType)
        if (auto* current = FindPopup(*_activePopupType, true)) current->Close();
    // Recorded between the two calls: the old popup's closing hooks still see the old type, the
    // new one's opening hooks see their own.
    _activePopupType = popupType;
    next->Open(parameters);
    Run(onComplete);
}

void UIManager::CloseCurrentPopup(std::function<void()> onComplete) {
    if (_activePopupType) {
        // Its closing hooks still see it as the active popup.
        if (auto* current = FindPopup(*_activePopupType, true)) current->Close();
        _activePopupType.reset();
    }
    // Runs even when no popup was active.
    Run(onComplete);
}

// ---- Overlays ----

void UIManager::OpenOverlay(OverlayTypes overlayType, std::function<void()> onComplete) {
    UI::Overlays::OverlayUI* overlay = FindOverlay(overlayType, true);
    if (!overlay) return;
    if (!IsOverlayOpen(overlayType)) {
        // Listed before Open, so the overlay's opening hooks already find it open. A repeated
        // request adds no second entry but still runs onComplete.
        _activeOverlayTypes.push_back(overlayType);
        overlay->Open();
    }
    Run(onComplete);
}

void UIManager::CloseOverlay(OverlayTypes overlayType, std::function<void()> onComplete) {
    UI::Overlays::OverlayUI* overlay = FindOverlay(overlayType, true);
    if (!overlay) return;
    if (IsOverlayOpen(overlayType)) {
        // Removed before Close, so its closing hooks see it as closed, unlike a popup's.
        std::erase(_activeOverlayTypes, overlayType);
        overlay->Close();
    }
    Run(onComplete);
}

// Answers from the manager's list, not from the overlay's own state.
bool UIManager::IsOverlayOpen(OverlayTypes overlayType) {
    return std::find(_activeOverlayTypes.begin(), _activeOverlayTypes.end(), overlayType) !=
           _activeOverlayTypes.end();
}

// ---- Transitions and feedback ----

void UIManager::ShowTransition(TransitionParticleTypes transitionType) {
    // A negative type asks for a random pick from _defaultTransitions.
    if (int(transitionType) < 0) {
        if (_defaultTransitions.empty()) {
            engine::Log::Error(
                "UIManager: a random transition was asked for, but there are no default transitions");
            return;
        }
        // The pick works on a copy, which leaves the configured list as it is whatever PickRandom
        // does to its argument.
        std::vector<TransitionParticleTypes> pool = _defaultTransitions;
        transitionType = Utilities::Extensions::PickRandom(pool);
    }
    if (auto* transition = FindTransition(transitionType, true)) transition->Open();
}

void UIManager::ShowFeedBackText(const std::string& message) {
    _lastFeedbackText = message;
    // The message and count are recorded even without a text or animator. Showing the same message
    // twice still takes the count from 1 to 2.
    ++_feedbackCount;
    if (auto* text = _feedbackText.Get()) text->SetText(message);
    if (auto* animator = _feedbackAnimator.Get()) animator->SetTrigger(FeedbackTrigger);
}

void UIManager::OnDestroy() {
    // If a newer manager has already taken over _owner, destroying the older one must not wipe the
    // newer one's active state.
    if (_owner.Get() == this) {
        ResetClassState();
        _owner.Reset();
    }
}

} // namespace Managers
