#include "content/Autoplay.h"

#include "ads/QG_AdUtility.h"
#include "content/placeholder/PlaceholderMiniGame.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/GameManager.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "screens/Managers/UIManager.h"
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

engine::Vector2 CardCentre() {
    return engine::Vector2(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f);
}
} // namespace

Autoplay::Autoplay(int failEvery, const MiniGameContent* only) : _failEvery(failEvery), _only(only) {
    _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
        [this](Managers::LevelCompletionParameters p) { OnLevelSessionCompleted(p[0]); });
}

Autoplay::~Autoplay() {
    Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
    _player.reset();
    if (_touching) engine::Input::InjectTouch(0, engine::TouchPhase::Ended, CardCentre());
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

    // The runner's minigame; alone under the minigame harness, the one in the scene.
    GameMechBehaviours::MiniGames::MiniGameManager* mg =
        Managers::MiniGameSystemManager::CurrentMiniGameManager();
    if (!mg && !GameManager::Instance())
        mg = engine::Scene::FindObjectOfType<GameMechBehaviours::MiniGames::MiniGameManager>();
    if (mg != _instance.Get()) {
        if (_touching) engine::Input::InjectTouch(0, engine::TouchPhase::Ended, CardCentre());
        _touching = false;
        _instance = mg;
        _instanceFrames = 0;
        auto* session = Managers::LevelManager::Session();
        int number = session ? session->LevelNumber() : 0;
        _plannedFail =
            _failEvery > 0 && number > 0 && number % _failEvery == 0 && !_failedLevels.count(number);
        _player.reset();
        const MiniGameContent* content = _only ? _only : mg ? FindMiniGameContent(mg->GameType()) : nullptr;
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
    if (!mg || mg->IsFinished() || mg->IsDeactivated()) return;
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

} // namespace heist::content
