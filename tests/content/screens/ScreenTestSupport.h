/*
 * Gives screen tests one harness and a set of static readers over the scene it runs. The
 * constructor only puts the placeholder levels in place; a derived fixture or the test boots H
 * itself, so game settings can still be changed before the boot. The lookups ask GameManager again
 * on each call and dereference the answer, so they belong after the boot.
 */
#pragma once
// The screens' test fixture: the real main scene booted headless (the
// harness), with short ways to reach the screens and to read what a player
// would see on them.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/Managers/LevelManager.h"
#include "screens/Managers/UIManager.h"
#include "screens/Panels/GamePanelUI.h"
#include "screens/Popups/LevelEndPopupUI.h"
#include "screens/Popups/RewardedOptionPopupUI.h"
#include "screens/RateUs/AndroidRateUs.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PlaceholderRoad.h"

#include <gtest/gtest.h>

#include <string>

namespace heist::testing {

class ScreensTest : public ::testing::Test {
protected:
    // On placeholder cards: a tap wins each level.
    ScreensTest() { UsePlaceholderRoad(); }

    using UIManager = Managers::UIManager;
    using PopupTypes = UIManager::PopupTypes;
    using OverlayTypes = UIManager::OverlayTypes;
    using PanelTypes = UIManager::PanelTypes;

    static constexpr double Dt = EngineHarness::Dt;

    // Shares its name with the UI namespace. In front of :: only namespaces and types are looked
    // up, so UI::Panels below still means the namespace.
    static UIManager& UI() { return *GameManager::UIManager(); }
    static UI::Panels::GamePanelUI& Hud() {
        return *UI().GetPanelUI<UI::Panels::GamePanelUI>(PanelTypes::GamePanel);
    }
    static UI::Popups::LevelEndPopupUI& LevelEnd() {
        return *UI().GetPopupUI<UI::Popups::LevelEndPopupUI>(PopupTypes::LevelEndPopup);
    }
    static UI::Popups::RewardedOptionPopupUI& FailPopup(PopupTypes type) {
        return *UI().GetPopupUI<UI::Popups::RewardedOptionPopupUI>(type);
    }
    static AndroidRateUs& RateUs() {
        return *UI().GetOverlayUI<AndroidRateUs>(OverlayTypes::AndroidRateUsOverlayUI);
    }

    // An empty reference gives a marker text, so a failed comparison prints what was absent.
    static std::string TextOf(const engine::Ref<engine::ui::Text>& text) {
        return text.Get() ? text->GetText() : std::string("<no label>");
    }
    static std::string StateOf(const engine::Ref<engine::Animator>& animator) {
        return animator.Get() ? animator->GetCurrentAnimatorStateInfo(0).Name : std::string("<no animator>");
    }
    static bool Shown(const engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return Shown(go.Get()); }
    // Asks the component's object, not the component: a disabled component on an active object
    // still counts as shown.
    template <class C> static bool Shown(const engine::Ref<C>& c) {
        return c.Get() && c->GetGameObject()->ActiveInHierarchy();
    }
    // Adding 0.5 before the cut rounds to the nearest frame: a quotient of 29.9999 gives 30, not
    // 29. Meant for times of zero or more.
    static int Frames(double seconds) { return int(seconds / Dt + 0.5); }

    GameHarness H;
};

} // namespace heist::testing
