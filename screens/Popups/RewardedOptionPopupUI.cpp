/*
 * Hosts one piece of instantiated content per showing and passes its answers on as static events.
 * Opening creates the content and attaches to its two events, an answer is raised first and closes
 * the host afterwards, and closing detaches before the content is destroyed. _currentPopupObject
 * ties these steps together: it tells which content, and so which showing, an answer belongs to.
 */
#include "screens/Popups/RewardedOptionPopupUI.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "screens/Managers/UIManager.h"

namespace UI::Popups {

// Returns null for an invalid template, a failed instantiation or a root without the variant
// component. In the last case the new object is destroyed, so no stray child stays under the
// popup.
RewardedOptionPopupVariantUI* RewardedOptionPopupUI::InstantiateContent(const engine::Template& content) {
    if (!content.IsValid()) return nullptr;
    engine::Ref<engine::GameObject> instance = engine::Instantiate(content, GetGameObject(), false);
    engine::GameObject* go = instance.Get();
    if (!go) return nullptr;
    auto* variant = go->GetComponent<RewardedOptionPopupVariantUI>();
    if (!variant) {
        engine::Log::Error("RewardedOptionPopupUI: template \"{0}\" has no popup content at its root",
                           content.Name());
        engine::Object::Destroy(go);
        return nullptr;
    }
    // Only a root with a RectTransform can be stretched; any other root keeps the placement from
    // its template.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(go->GetTransform())) {
        rect->SetFill();
        rect->SetLocalPosition(engine::Vector3(0, 0, 0));
    }
    return variant;
}

void RewardedOptionPopupUI::OnBeforeOpen(const std::any& parameters) {
    RewardedOptionPopupVariantUI* content = nullptr;
    if (parameters.has_value()) {
        if (auto* t = std::any_cast<engine::Template>(&parameters))
            content = InstantiateContent(*t);
        else
            engine::Log::Error("RewardedOptionPopupUI: the opening parameter is not a popup template; the "
                               "default one is used");
    }
    // The default also steps in when the given template was of the right type but yielded no
    // content.
    if (!content) content = InstantiateContent(_defaultPrefab);
    if (!content) {
        engine::Log::Error("RewardedOptionPopupUI: {0} has no usable content template",
                           GetGameObject()->Name);
        return;
    }
    _currentPopupObject = content;
    content->RetryButtonClicked.Attach(this, &RewardedOptionPopupUI::OnCurrentPopupRetryButtonClicked);
    content->NoThanksButtonClicked.Attach(this, &RewardedOptionPopupUI::OnCurrentPopupNoThanksButtonClicked);
}

// Detaching comes before the closing itself, so an answer given while the popup goes away no
// longer reaches the host.
void RewardedOptionPopupUI::OnBeforeClose() {
    if (auto* content = _currentPopupObject.Get()) {
        content->RetryButtonClicked.Detach(this, &RewardedOptionPopupUI::OnCurrentPopupRetryButtonClicked);
        content->NoThanksButtonClicked.Detach(this,
                                              &RewardedOptionPopupUI::OnCurrentPopupNoThanksButtonClicked);
    }
}

void RewardedOptionPopupUI::OnAfterClose() {
    if (auto* content = _currentPopupObject.Get()) engine::Object::Destroy(content->GetGameObject());
    _currentPopupObject.Reset();
}

void RewardedOptionPopupUI::CloseAfterAnswer(engine::Ref<RewardedOptionPopupVariantUI> answered) {
    // A handler of the answer may have closed this popup, or reopened it with
    // fresh content; only the showing that was answered closes here.
    if (!IsOpen() || answered.IsNull() || _currentPopupObject.Get() != answered.Get()) return;
    // CloseCurrentPopup acts on whichever popup is active, so it is used only when the active type
    // is this popup's own; otherwise the host closes itself alone.
    auto* ui = GameManager::UIManager();
    if (ui && Managers::UIManager::ActivePopupType() == PopupType())
        ui->CloseCurrentPopup();
    else
        Close();
}

void RewardedOptionPopupUI::OnCurrentPopupRetryButtonClicked() {
    // Taken before the raise, because a handler may close or reopen the popup and so change
    // _currentPopupObject. CloseAfterAnswer compares this copy with the content present
    // afterwards.
    engine::Ref<RewardedOptionPopupVariantUI> answered = _currentPopupObject;
    WatchRewardedButtonClicked.Raise();
    CloseAfterAnswer(answered);
}

void RewardedOptionPopupUI::OnCurrentPopupNoThanksButtonClicked() {
    engine::Ref<RewardedOptionPopupVariantUI> answered = _currentPopupObject;
    NoThanksClicked.Raise();
    CloseAfterAnswer(answered);
}

// Goes through the content's own method, so the analytics event, the video check and the closing
// trigger happen just as on a real click.
void RewardedOptionPopupUI::OnRewardedButtonClicked() {
    if (!IsOpen()) return;
    if (auto* content = _currentPopupObject.Get()) content->OnRetryButtonClicked();
}

void RewardedOptionPopupUI::OnNoThanksButtonClicked() {
    if (!IsOpen()) return;
    if (auto* content = _currentPopupObject.Get()) content->OnNoThanksClicked();
}

} // namespace UI::Popups
