#pragma once
// The tool set's strip of three buttons: tool 0 the default, tool 1 bought
// with money, tool 2 unlocked by a video. Each button shows one of three
// states (selected, owned, locked) and carries at most one click action:
// every state change replaces what the button did before.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace GameMechBehaviours::RewardedObject {

class ToolSetHandler;

class ToolSetUi : public engine::Component {
public:
    static constexpr int ToolCount = 3;
    static constexpr std::string_view BuyPaidTrigger = "BuyPaid";
    static constexpr std::string_view GetRewardedTrigger = "GetRewarded";

    void Initialize(const std::vector<std::shared_ptr<engine::Sprite>>& icons, const std::string& priceText);
    void SetPriceTagAvailable(bool value);
    void SetSelected(int index);
    void SetUnlocked(int index);
    void SetLocked(int index);
    void UnlockButtonEvent(int index);
    void SelectButtonEvent(int index);
    void BuyAnim();
    void RewardedAnim();
    void ClearAllListeners();
    void OnBeforeClose();

    int LastSelectedIndex() const { return _lastSelectedIndex; }
    // The click actions button `index` carries now (0 or 1).
    int ClickActionCount(int index) const;

    // ---- Scene data ----
    engine::Ref<ToolSetHandler> _toolSetHandler;
    engine::Ref<engine::GameObject> _mainFrame;
    std::vector<engine::Ref<engine::ui::Image>> _iconImages;
    // Entries may be missing.
    std::vector<engine::Ref<engine::RectTransform>> _locks;
    std::vector<engine::Ref<engine::RectTransform>> _tags;
    std::vector<engine::Ref<engine::ui::Image>> _selectedFrameRenderers;
    engine::Ref<engine::ui::Text> _coinItemPriceAvailable;
    engine::Ref<engine::ui::Text> _coinItemPriceLocked;
    engine::Ref<engine::GameObject> _priceTagAvailable;
    engine::Ref<engine::GameObject> _priceTagLocked;
    engine::Ref<engine::Animator> _buttonAnimators;
    engine::Ref<engine::Animator> _rewardedAnimator;
    std::vector<engine::Ref<engine::ui::Button>> _selectionButtons;
    engine::Color _regularColor = engine::Color::White();
    engine::Color _selectedColor = engine::Color::White();

private:
    engine::ui::Button* ButtonAt(int index) const;
    void SetMarkers(int index, bool shown);
    void Tint(int index, const engine::Color& color);
    // Replaces the button's click actions with this one (none when empty).
    void SetClickAction(int index, std::function<void()> action);

    int _lastSelectedIndex = 0;
};

} // namespace GameMechBehaviours::RewardedObject
