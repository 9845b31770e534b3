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
#include "game/Managers/RewardedKeysManager.h"
#include "screens/Managers/UIManager.h"
#include "screens/MetaMiniGames/ChestOpening/ChestOpeningMetaMiniGameManager.h"
#include "screens/MetaMiniGames/ChestOpening/RewardedChestBehaviour.h"
#include "screens/MicroGames/ItemMicroGame.h"
#include "screens/MicroGames/SashimiWithMoney.h"
#include "screens/MicroGames/WheelOfFortune/WheelOfFortuneManager.h"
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
// Longer than a chest's opening, so every opened chest has paid before the player leaves.
constexpr int FramesBetweenChestTaps = 45;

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

namespace WheelOfFortune = MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts;

// The free spins on the turn button, then the mega button when a video may
// be tried, no thanks otherwise; nothing while the wheel animates.
std::optional<engine::Vector2> WheelTap(const WheelOfFortune::WheelOfFortuneManager& wheel, bool tryVideo) {
    auto* level = wheel.CurrentLevel();
    const engine::Camera* camera = wheel.MicroGameCamera();
    if (!level || !camera || wheel.AnimInProgress()) return std::nullopt;
    WheelOfFortune::Wheel3DButton* button = !wheel.CurrentIsRewarded() ? level->TurnButton.Get()
                                            : tryVideo                 ? level->RewardedButton.Get()
                                                                       : level->NoThanksButton.Get();
    if (!button || !button->IsEnabled() || !button->GetGameObject()->ActiveInHierarchy()) return std::nullopt;
    engine::Vector3 at = camera->WorldToScreenPoint(button->GetTransform()->Position());
    return engine::Vector2(at.x, at.y);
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
    if (auto* wheel = dynamic_cast<WheelOfFortune::WheelOfFortuneManager*>(game)) {
        auto at = WheelTap(*wheel, QG_AdUtility::HasRewardedVideo() && _microPresses == 0);
        if (!at) return true;
        if (wheel->CurrentIsRewarded()) ++_microPresses;
        PressMicroGame(*at);
        return true;
    }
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
    PressMicroGame(*at);
    return true;
}

void Autoplay::PressMicroGame(engine::Vector2 at) {
    _microTouchAt = at;
    _microTouching = true;
    _microFrames = 0;
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, _microTouchAt);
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

    if (PlayChestRoom()) return;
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
        const MiniGameContent* content = mg ? FindMiniGameContentFor(*mg) : nullptr;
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

bool Autoplay::PlayChestRoom() {
    namespace co = GameMechBehaviours::MetaMiniGames::ChestOpening;
    using Keys = Managers::RewardedKeysManager;
    auto* keys = Keys::Instance();
    co::ChestOpeningMetaMiniGameManager* room = Keys::ChestOpeningMetaMiniGameManager();
    if (!keys || keys->ChestRoomState() == Keys::RoomState::Closed) {
        _chestRoomFrames = 0;
        _goldenChestTried = false;
        return false;
    }
    if (keys->ChestRoomState() != Keys::RoomState::Open || !room) return true;
    if (++_chestRoomFrames < FramesBetweenChestTaps) return true;
    co::RewardedChestBehaviour* golden = nullptr;
    co::ChestBehaviour* closed = nullptr;
    for (auto& c : room->_chests) {
        if (auto* g = dynamic_cast<co::RewardedChestBehaviour*>(c.Get())) golden = g;
        if (auto* n = dynamic_cast<co::ChestBehaviour*>(c.Get()); n && !n->IsOpened() && !closed) closed = n;
    }
    if (room->IsWaitingForVideo() || (golden && golden->IsWaitingForVideo()) || room->IsEndingByItself())
        return true;
    _chestRoomFrames = 0;
    bool video = QG_AdUtility::HasRewardedVideo();
    auto shown = [](const engine::Ref<engine::ui::Button>& b) {
        return b.Get() && b->GetGameObject()->ActiveInHierarchy();
    };
    // The golden chest once a key chest has opened, as a curious player would.
    if (golden && !_goldenChestTried && video && closed && room->GetUsableKey() &&
        room->GetUsableKey() != room->_keyBehaviours.front().Get()) {
        _goldenChestTried = true;
        golden->OnPointerClick(engine::PointerEventData());
    } else if (closed && room->GetUsableKey()) {
        closed->OnPointerClick(engine::PointerEventData());
    } else if (shown(room->_watchRewardedButton) && video) {
        room->OnWatchRewardedClicked();
    } else if (shown(room->_noThanksButton)) {
        room->OnNoThanksClicked();
    }
    return true;
}

} // namespace heist::content
