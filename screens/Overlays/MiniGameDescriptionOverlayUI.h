#pragma once
// A line describing the level's minigame, shown when the front micro game
// has finished (or there was none) and only while descriptions are switched
// on in the configuration. Its animation ("Show") appears and fades, and
// calls OnDescriptionFadedAway at its end; after that RestartDescription
// (the runner's, when it returns to the minigame) shows nothing more in that
// level. An empty description shows nothing. Its graphics hide while the
// chest room is open.
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "screens/Overlays/OverlayUI.h"

#include <string>
#include <string_view>
#include <vector>

namespace UI::Overlays {

class MiniGameDescriptionOverlayUI : public OverlayUI {
public:
    static constexpr std::string_view ShowTrigger = "Show";

    static void ShowDescription(const std::string& text);
    static void RestartDescription();
    static bool IsAlreadyFinished() { return _isAlreadyFinished; }
    // Called by the description's animation at its end.
    void OnDescriptionFadedAway();

    void OnFrontMicroGameFinished();

    // ---- Scene data ----
    engine::Ref<engine::ui::Text> _descriptionText;
    engine::Ref<engine::Animator> _animator;
    std::vector<engine::Ref<engine::ui::Graphic>> _maskableGraphics;

protected:
    void OnInitialize() override;
    void OnBeforeOpen(const std::any&) override;
    void OnAfterOpen(const std::any&) override {}
    void OnBeforeClose() override;
    void OnAfterClose() override {}
    void OnDestroy() override;

private:
    void SetGraphicsEnabled(bool enabled);
    void OnChestRoomOpening() { SetGraphicsEnabled(false); }
    void OnChestRoomClosed() { SetGraphicsEnabled(true); }

    static inline engine::Ref<MiniGameDescriptionOverlayUI> _instance;
    static inline bool _isAlreadyFinished = false;
};

} // namespace UI::Overlays
