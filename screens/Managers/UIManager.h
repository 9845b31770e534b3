#pragma once
// The screen manager. Every screen (panels, popups, overlays, transitions)
// lies among the manager's descendants; Initialize registers each under its
// kind and type, initialises them all and opens the start panel. From then
// on screens open and close by type:
//   - one panel is active at a time (ChangePanel);
//   - one popup is active at a time: ChangeToPopup closes the current one
//     first (its closing hooks run before the new one's opening hooks), and
//     the same type closes and reopens with the new parameters;
//   - any number of overlays are open; their types are kept in opening order,
//     following only what goes through OpenOverlay and CloseOverlay;
//   - a transition plays on demand and closes itself.
// Hooks, events and onComplete run synchronously inside the call. The active
// panel, the active popup and the open-overlay list are class-wide; a new
// manager's Initialize starts them afresh, as a new main scene does.
// An unregistered type is a configuration error: logged, and the call stops
// at the lookup (OpenPanel and ClosePanel skip it silently).
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "screens/Overlays/Floating3DItemOverlayUIsHandler.h"
#include "screens/Overlays/OverlayUI.h"
#include "screens/Panels/PanelUI.h"
#include "screens/Popups/PopupUI.h"
#include "screens/Transition/TransitionUI.h"

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace UI::Popups {
class LevelEndPopupUI;
class RewardedOptionPopupUI;
} // namespace UI::Popups

namespace Managers {

class UIManager : public engine::Component {
public:
    using PanelTypes = UI::Panels::Enums::PanelTypes;
    using PopupTypes = UI::Popups::Enums::PopupTypes;
    using OverlayTypes = UI::Overlays::Enums::OverlayTypes;
    using TransitionParticleTypes = UI::Transition::Enums::TransitionParticleTypes;

    static constexpr std::string_view FeedbackTrigger = "Show";

    // ---- Class-wide state ----
    static std::optional<PanelTypes> ActivePanelType() { return _activePanelType; }
    static std::optional<PopupTypes> ActivePopupType() { return _activePopupType; }
    // A fresh copy on every call.
    static std::vector<OverlayTypes> ActiveOverlayTypes() { return _activeOverlayTypes; }

    // Once; later calls do nothing.
    void Initialize();
    bool IsInitialized() const { return _initialized; }

    void ChangePanel(PanelTypes panelType, std::function<void()> onComplete = {});
    void OpenPanel(PanelTypes panelType, std::function<void()> onComplete = {});
    void ClosePanel(PanelTypes panelType, std::function<void()> onComplete = {});

    void ChangeToPopup(PopupTypes popupType, std::any parameters = {}, std::function<void()> onComplete = {});
    void CloseCurrentPopup(std::function<void()> onComplete = {});

    void OpenOverlay(OverlayTypes overlayType, std::function<void()> onComplete = {});
    void CloseOverlay(OverlayTypes overlayType, std::function<void()> onComplete = {});
    static bool IsOverlayOpen(OverlayTypes overlayType);

    // The registered screen as T, or null when it is not a T (an unregistered
    // type is logged and gives null too).
    template <class T> T* GetPanelUI(PanelTypes panelType) const {
        return dynamic_cast<T*>(FindPanel(panelType, true));
    }
    template <class T> T* GetOverlayUI(OverlayTypes overlayType) const {
        return dynamic_cast<T*>(FindOverlay(overlayType, true));
    }
    template <class T> T* GetPopupUI(PopupTypes popupType) const {
        return dynamic_cast<T*>(FindPopup(popupType, true));
    }

    // A negative type plays a random one of _defaultTransitions. A transition
    // that is still playing is open, so asking again does nothing.
    void ShowTransition(TransitionParticleTypes transitionType);
    void ShowTransition(int transitionType) { ShowTransition(TransitionParticleTypes(transitionType)); }
    const std::map<TransitionParticleTypes, engine::Ref<UI::Transition::TransitionUI>>& Transitions() const {
        return _transitions;
    }

    // A short floating message ("No video available!"); a new one replaces the
    // text at once and plays the animation again.
    void ShowFeedBackText(const std::string& message);
    const std::string& LastFeedbackText() const { return _lastFeedbackText; }
    int FeedbackCount() const { return _feedbackCount; }

    engine::ui::Canvas* Canvas() const { return _canvas.Get(); }

    void OnDestroy() override;

    // ---- Scene data ----
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::ui::Text> _feedbackText;
    engine::Ref<engine::Animator> _feedbackAnimator;
    // The 3D overlays' camera rig; the overlays below it register with the rest.
    engine::Ref<UI::Overlays::Floating3DItemOverlayUIsHandler> _floating3DItemOverlayUIsHandler;
    PanelTypes _startPanel = PanelTypes::GamePanel;
    std::vector<TransitionParticleTypes> _defaultTransitions;

    // Found at registration: the level-end popup and the two fail popups,
    // for the code that drives them directly (autoplay, the test harness).
    engine::Ref<UI::Popups::LevelEndPopupUI> _levelEndPopup;
    engine::Ref<UI::Popups::RewardedOptionPopupUI> _heavenRewardedOptionPopup;
    engine::Ref<UI::Popups::RewardedOptionPopupUI> _hellRewardedOptionPopup;

private:
    UI::Panels::PanelUI* FindPanel(PanelTypes type, bool required) const;
    UI::Popups::PopupUI* FindPopup(PopupTypes type, bool required) const;
    UI::Overlays::OverlayUI* FindOverlay(OverlayTypes type, bool required) const;
    UI::Transition::TransitionUI* FindTransition(TransitionParticleTypes type, bool required) const;
    template <class T> T* GetPopupUIQuiet(PopupTypes popupType) const {
        return dynamic_cast<T*>(FindPopup(popupType, false));
    }
    bool Register();
    void OnResolutionUpdated();
    static void ResetClassState();

    // The manager whose Initialize set the class-wide state up.
    static inline engine::Ref<UIManager> _owner;

    static inline std::optional<PanelTypes> _activePanelType;
    static inline std::optional<PopupTypes> _activePopupType;
    static inline std::vector<OverlayTypes> _activeOverlayTypes;

    bool _initialized = false;
    std::map<PanelTypes, engine::Ref<UI::Panels::PanelUI>> _panels;
    std::map<PopupTypes, engine::Ref<UI::Popups::PopupUI>> _popups;
    std::map<OverlayTypes, engine::Ref<UI::Overlays::OverlayUI>> _overlays;
    std::map<TransitionParticleTypes, engine::Ref<UI::Transition::TransitionUI>> _transitions;
    // Registration order, which is also the initialisation order.
    std::vector<engine::Ref<UI::BaseUI>> _initOrder;
    std::string _lastFeedbackText;
    int _feedbackCount = 0;
};

} // namespace Managers
