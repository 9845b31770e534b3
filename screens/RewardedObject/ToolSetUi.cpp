/*
 * Paints the strip of tool buttons and decides what a click on each one does. Every state setter
 * updates markers and tint and then swaps the click action, so look and behaviour change together.
 * Clicks on locked tools go to the handler's purchase or video path, while a click on an owned
 * tool selects it here first and then tells the handler. Nothing is stored here except the last
 * selected index, which SetSelected uses to release the previous button.
 */
#include "screens/RewardedObject/ToolSetUi.h"

#include "engine/log/Log.h"
#include "screens/RewardedObject/ToolSetHandler.h"

namespace GameMechBehaviours::RewardedObject {

namespace {
// Gives null for an index out of range as well as for an empty reference, so callers need a single
// check. The sign is tested before the cast, since -1 as size_t would be a huge number.
template <class T> T* At(const std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)].Get() : nullptr;
}
} // namespace

void ToolSetUi::Initialize(const std::vector<std::shared_ptr<engine::Sprite>>& icons,
                           const std::string& priceText) {
    for (auto* label : {_coinItemPriceAvailable.Get(), _coinItemPriceLocked.Get()})
        if (label) label->SetText(priceText);
    for (int i = 0; i < ToolCount; ++i) {
        auto* image = At(_iconImages, i);
        if (!image) {
            engine::Log::Error("ToolSetUi: tool {0} has no icon image; its icon is skipped", i);
            continue;
        }
        // A list shorter than ToolCount leaves the remaining images with the sprites they already
        // have.
        if (size_t(i) < icons.size()) image->Sprite = icons[size_t(i)];
    }
    if (auto* frame = _mainFrame.Get()) frame->SetActive(true);
}

engine::ui::Button* ToolSetUi::ButtonAt(int index) const {
    auto* button = At(_selectionButtons, index);
    if (!button) engine::Log::Error("ToolSetUi: there is no button for tool {0}", index);
    return button;
}

int ToolSetUi::ClickActionCount(int index) const {
    auto* button = At(_selectionButtons, index);
    return button ? button->OnClick.Code.SubscriberCount() : 0;
}

void ToolSetUi::SetClickAction(int index, std::function<void()> action) {
    auto* button = ButtonAt(index);
    if (!button) return;
    button->OnClick.RemoveAllListeners();
    if (action) button->OnClick.AddListener(std::move(action));
}

void ToolSetUi::SetMarkers(int index, bool shown) {
    for (auto* marker : {At(_locks, index), At(_tags, index)})
        if (marker) marker->GetGameObject()->SetActive(shown);
}

void ToolSetUi::Tint(int index, const engine::Color& color) {
    if (auto* frame = At(_selectedFrameRenderers, index)) frame->Color = color;
}

void ToolSetUi::SetSelected(int index) {
    if (index < 0 || index >= ToolCount) {
        engine::Log::Error("ToolSetUi: there is no tool {0} to select", index);
        return;
    }
    // The previous tool is released before the new one is painted. Going from 0 to 2, button 0
    // gets the regular tint and a select action, then 2 gets the selected tint and none. Selecting
    // the same tool again also ends as selected, which the reverse order would undo.
    SetUnlocked(_lastSelectedIndex);
    Tint(index, _selectedColor);
    _lastSelectedIndex = index;
    SetMarkers(index, false);
    if (index == 2)
        if (auto* animator = _rewardedAnimator.Get()) animator->SetEnabled(false);
    // An empty action leaves the selected button without a click, so pressing it does not choose
    // the tool again.
    SetClickAction(index, {});
}

void ToolSetUi::SetUnlocked(int index) {
    if (index < 0 || index >= ToolCount) return;
    SetMarkers(index, false);
    Tint(index, _regularColor);
    if (index == 2)
        if (auto* animator = _rewardedAnimator.Get()) animator->SetEnabled(false);
    engine::Ref<ToolSetUi> self(this);
    SetClickAction(index, [self, index] {
        if (auto* ui = self.Get()) ui->SelectButtonEvent(index);
    });
}

void ToolSetUi::SetLocked(int index) {
    if (index < 0 || index >= ToolCount) return;
    SetMarkers(index, true);
    Tint(index, _regularColor);
    engine::Ref<ToolSetHandler> handler = _toolSetHandler;
    // Stays empty for tool 0, which has neither a price nor a video, so its button does nothing
    // while locked.
    std::function<void()> action;
    if (index == 1)
        action = [handler] {
            if (auto* h = handler.Get()) h->OnCoinButtonPressed();
        };
    else if (index == 2)
        action = [handler] {
            if (auto* h = handler.Get()) h->OnRewardedButtonPressed();
        };
    SetClickAction(index, std::move(action));
}

void ToolSetUi::SetPriceTagAvailable(bool value) {
    if (auto* tag = _priceTagAvailable.Get()) tag->SetActive(value);
    if (auto* tag = _priceTagLocked.Get()) tag->SetActive(!value);
}

void ToolSetUi::UnlockButtonEvent(int index) {
    SetUnlocked(index);
    SetSelected(index);
}

// Updates the strip before the handler stores the choice and swaps the pieces. SelectObject does
// not call back into the strip, so the two do not loop.
void ToolSetUi::SelectButtonEvent(int index) {
    SetSelected(index);
    if (auto* handler = _toolSetHandler.Get()) handler->SelectObject(index);
}

void ToolSetUi::BuyAnim() {
    if (auto* animator = _buttonAnimators.Get()) animator->SetTrigger(BuyPaidTrigger);
}

void ToolSetUi::RewardedAnim() {
    if (auto* animator = _buttonAnimators.Get()) animator->SetTrigger(GetRewardedTrigger);
}

// Removes only the clicks; tints and markers stay as they are. A later SetUnlocked or SetLocked
// gives a button its action back.
void ToolSetUi::ClearAllListeners() {
    for (int i = 0; i < ToolCount; ++i)
        if (auto* button = At(_selectionButtons, i)) button->OnClick.RemoveAllListeners();
}

void ToolSetUi::OnBeforeClose() {
    if (auto* frame = _mainFrame.Get()) frame->SetActive(false);
    ClearAllListeners();
}

} // namespace GameMechBehaviours::RewardedObject
