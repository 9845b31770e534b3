#include "content/Autoplay.h"

#include "ads/QG_AdUtility.h"
#include "content/placeholder/PlaceholderMiniGame.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/GameManager.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/MicroGameSystemManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "screens/Managers/UIManager.h"
#include "screens/MicroGames/ItemMicroGame.h"
#include "screens/MicroGames/SashimiWithMoney.h"
#include "screens/Overlays/Floating3DItemOverlayUI.h"
#include "screens/Overlays/Floating3DItemOverlayUIElements/Floating3DRewardedMoneyBubbleUIElement.h"
#include "screens/Overlays/Floating3DRewardedKeyBubbleOverlayUI.h"
#include "screens/Popups/LevelEndPopupUI.h"
#include "screens/Popups/RewardedOptionPopupUI.h"
#include "screens/RateUs/AndroidRateUs.h"

#include <fmt/format.h>

namespace heist::content {

namespace {
// A player looks at the card for a moment before tapping.
constexpr int FramesBeforeTouch = 12;
constexpr int FramesHeldForTap = 2;
// Two seconds at 60 frames a second: longer than the popup's own wait.
constexpr int FramesBeforeLevelEndTap = 120;
// A bubble is tapped soon after the level starts, before the card is: a
// placeholder level is over in a quarter of a second.
constexpr int FramesBeforeBubbleTap = 6;

// Where a player taps to press a micro game's button.
std::optional<engine::Vector2> ScreenPointOf(const GameMechBehaviours::MiniGames::MicroGameManager& game,
                                             const engine::ui::Button* button) {
    if (!button || !button->IsInteractable() || !button->GetGameObject()->ActiveInHierarchy())
        return std::nullopt;
    const engine::Camera* camera = nullptr;
    if (auto* canvas = game.MicroGameCanvas();
        canvas && canvas->EffectiveRenderMode() != engine::ui::RenderMode::ScreenSpaceOverlay)
        camera = canvas->WorldCamera.Get();
    // The middle of the button: its pivot may sit on an edge, where a tap misses.
    engine::Vector3 at = button->GetTransform()->Position();
    if (auto* rect = dynamic_cast<engine::RectTransform*>(button->GetTransform())) {
        engine::Vector2 middle = rect->Rect().Center();
        at = rect->TransformPoint(engine::Vector3(middle.x, middle.y, 0));
    }
    return engine::RectTransformUtility::WorldToScreenPoint(camera, at);
}

engine::Vector2 CardCentre() {
    return engine::Vector2(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f);
}
} // namespace

Autoplay::Autoplay(int failEvery) : _failEvery(failEvery) {
    _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
        [this](Managers::LevelCompletionParameters p) { OnLevelSessionCompleted(p[0]); });
}

Autoplay::~Autoplay() {
    Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
    _player.reset();
    if (_touching) engine::Input::InjectTouch(0, engine::TouchPhase::Ended, CardCentre());
    if (_microTouching) engine::Input::InjectTouch(0, engine::TouchPhase::Ended, _microTouchAt);
}

std::string Autoplay::Describe(const LevelEnd& e) {
    return fmt::format("level {} {} {} {} money={}", e.Number, GameMechBehaviours::Level::Enums::NameOf(e.Id),
                       Managers::NameOf(e.Kind), e.Won ? "win" : "fail", e.Money);
}

void Autoplay::OnLevelSessionCompleted(bool won) {
    auto* session = Managers::LevelManager::Session();
    if (!session) return;
    LevelEnd end;
    end.Number = session->LevelNumber();
    end.Id = session->CurrentLevelID();
    end.Kind = session->MiniGameType();
    end.Won = won;
    // Reported at the next step, once every handler has saved the level: this
    // one may have been attached before the game's own.
    _pending = end;
}

bool Autoplay::AnswerMicroGame() {
    auto* runner = Managers::MicroGameSystemManager::Instance();
    auto* game = runner ? runner->CurrentMicroGameManager() : nullptr;
    if (game && !game->IsShown()) game = nullptr;
    if (game != _micro.Get()) {
        if (_microTouching) engine::Input::InjectTouch(0, engine::TouchPhase::Ended, _microTouchAt);
        _microTouching = false;
        _micro = game;
        _microFrames = 0;
        _microPresses = 0;
    }
    if (!game) return false;
    ++_microFrames;
    if (_microTouching) {
        if (_microFrames % FramesBeforeTouch == FramesHeldForTap) {
            engine::Input::InjectTouch(0, engine::TouchPhase::Ended, _microTouchAt);
            _microTouching = false;
        }
        return true;
    }
    // A player reads the offer first; each later look comes as long again.
    if (_microFrames % FramesBeforeTouch != 0 || _microFrames < 3 * FramesBeforeTouch) return true;
    auto* offer = dynamic_cast<ItemMicroGame*>(game);
    if (!offer) return true;
    bool take = false;
    if (auto* buy = dynamic_cast<SashimiWithMoney*>(offer))
        take = Managers::GameDataManager::Score() >= buy->Prize();
    else
        take = QG_AdUtility::HasRewardedVideo();
    // One try at the offer; a video that did not pay is followed by no thanks.
    auto at = ScreenPointOf(
        *game, (take && _microPresses == 0 ? offer->_rewardedButton : offer->_noThanksButton).Get());
    if (!at) return true;
    ++_microPresses;
    _microTouchAt = *at;
    _microTouching = true;
    _microFrames = 0;
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, _microTouchAt);
    return true;
}

void Autoplay::Step() {
    if (_pending) {
        LevelEnd end = *_pending;
        _pending.reset();
        end.Money = Managers::GameDataManager::Score();
        _ends.push_back(end);
        if (OnLevelEnd) OnLevelEnd(end);
    }
    if (auto* ui = GameManager::UIManager()) {
        // A second-chance popup is answered with the video (or refused without one).
        for (auto* popup : {ui->_heavenRewardedOptionPopup.Get(), ui->_hellRewardedOptionPopup.Get()}) {
            if (!popup || !popup->IsOpen()) continue;
            if (QG_AdUtility::HasRewardedVideo())
                popup->OnRewardedButtonClicked();
            else
                popup->OnNoThanksButtonClicked();
            return;
        }
        // The rate-us prompt is turned down, as a player in a hurry would.
        if (auto* rateUs =
                ui->GetOverlayUI<AndroidRateUs>(Managers::UIManager::OverlayTypes::AndroidRateUsOverlayUI);
            rateUs &&
            Managers::UIManager::IsOverlayOpen(Managers::UIManager::OverlayTypes::AndroidRateUsOverlayUI)) {
            rateUs->OnNoThanksClicked();
            return;
        }
        // The level-end popup goes on by itself; one that waits longer than it
        // should is tapped on, as a player would.
        auto* levelEnd = ui->_levelEndPopup.Get();
        _levelEndFrames = levelEnd && levelEnd->IsOpen() ? _levelEndFrames + 1 : 0;
        if (_levelEndFrames == FramesBeforeLevelEndTap) levelEnd->OnNextLevelClicked();
    }
    // The next level loads under the closing popup, whose buttons still take
    // presses: a player waits for it to go before playing on.
    bool popupUp = _levelEndFrames > 0;

    if (TapBubbles()) return;

    // The runner's minigame; alone under the minigame harness, the one in the scene.
    GameMechBehaviours::MiniGames::MiniGameManager* mg =
        Managers::MiniGameSystemManager::CurrentMiniGameManager();
    if (!mg && !GameManager::Instance())
        mg = engine::Scene::FindObjectOfType<GameMechBehaviours::MiniGames::MiniGameManager>();
    // A new level of the same minigame may keep its instance: the level's
    // number tells them apart, and each level gets a fresh player.
    auto* session = Managers::LevelManager::Session();
    int number = session ? session->LevelNumber() : 0;
    if (mg != _instance.Get() || (mg && number != _instanceLevel)) {
        if (_touching) engine::Input::InjectTouch(0, engine::TouchPhase::Ended, CardCentre());
        _touching = false;
        _instance = mg;
        _instanceLevel = number;
        _instanceFrames = 0;
        _plannedFail =
            _failEvery > 0 && number > 0 && number % _failEvery == 0 && !_failedLevels.count(number);
        _player.reset();
        const MiniGameContent* content = mg ? FindMiniGameContent(mg->GameType()) : nullptr;
        if (content && content->MakePlayer) {
            if (_plannedFail) _player = content->MakePlayer(*mg, false);
            // A minigame with no way to lose by script plays its level to a win.
            if (!_player)
                _plannedFail = false;
            else if (number > 0)
                _failedLevels.insert(number);
            if (!_player) _player = content->MakePlayer(*mg, true);
        }
    }
    // A micro game in front of the level is answered first; the level waits.
    if (AnswerMicroGame()) return;
    if (!mg || mg->IsFinished() || mg->IsDeactivated() || popupUp) return;
    ++_instanceFrames;
    if (_player) {
        _player->Step();
        return;
    }

    auto* card = dynamic_cast<PlaceholderMiniGame*>(mg);
    if (_touching) {
        bool release = _plannedFail ? (card && card->HasFailed())
                                    : _instanceFrames >= FramesBeforeTouch + FramesHeldForTap;
        if (release) {
            engine::Input::InjectTouch(0, engine::TouchPhase::Ended, CardCentre());
            _touching = false;
            _plannedFail = false;
        }
        return;
    }
    if (_instanceFrames == FramesBeforeTouch && !(card && card->HasFailed())) {
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, CardCentre());
        _touching = true;
        // Each level fails on purpose once; the retry is played to a win.
        if (_plannedFail)
            if (auto* session = Managers::LevelManager::Session())
                _failedLevels.insert(session->LevelNumber());
    }
}

bool Autoplay::TapBubbles() {
    using Types = Managers::UIManager::OverlayTypes;
    namespace el = UI::Overlays::Floating3DItemOverlayUIElements;
    auto* ui = GameManager::UIManager();
    auto* session = Managers::LevelManager::Session();
    if (!ui || !session) return false;
    if (session->LevelNumber() != _bubbleLevel) {
        _bubbleLevel = session->LevelNumber();
        _bubbleFrames = 0;
        _tappedBubbles.clear();
    }
    ++_bubbleFrames;
    auto floating = [ui](Types type) -> el::Floating3DItemOverlayUIElement* {
        if (!Managers::UIManager::IsOverlayOpen(type)) return nullptr;
        auto* overlay = ui->GetOverlayUI<UI::Overlays::Floating3DItemOverlayUI>(type);
        auto* element = overlay ? overlay->Floating3DItemOverlayUiElement.Get() : nullptr;
        return element && element->GetGameObject()->ActiveInHierarchy() ? element : nullptr;
    };
    // Taps as the pointer would, straight on the bubble: the scripted player may hold touch 0.
    auto tap = [](el::Floating3DItemOverlayUIElement* element) {
        element->OnPointerDown(engine::PointerEventData());
    };
    bool ready = _bubbleFrames >= FramesBeforeBubbleTap;
    bool waiting = false;
    for (Types type :
         {Types::Floating3DRewardedPrimaryMoneyOverlayUI, Types::Floating3DRewardedSecondaryMoneyOverlayUI}) {
        auto* bubble = dynamic_cast<el::Floating3DRewardedMoneyBubbleUIElement*>(floating(type));
        if (!bubble) continue;
        if (!bubble->IsBlocked() && ready && !_tappedBubbles.count(int(type)) &&
            QG_AdUtility::HasRewardedVideo()) {
            _tappedBubbles.insert(int(type));
            tap(bubble);
        }
        if (bubble->IsBlocked() && !bubble->IsRewarded()) waiting = true;
    }
    if (auto* key = floating(Types::Floating3DRewardedKeyOverlayUI);
        key && ready && !_tappedBubbles.count(int(Types::Floating3DRewardedKeyOverlayUI))) {
        _tappedBubbles.insert(int(Types::Floating3DRewardedKeyOverlayUI));
        tap(key);
    }
    return waiting;
}

} // namespace heist::content
