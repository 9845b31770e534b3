/*
 * Runs one reward feature over a hosting level as a small state machine that Step advances once a
 * frame. It waits for the game to boot, moves to the hosting level, lets it settle, opens the
 * feature, and under autoplay drives it until the drive method reports its end. Open leaves the
 * opened screen in _opened, and each drive method casts it back to the type it expects, so the two
 * must agree for every feature. _step and _stepFrames are shared by all the drive methods, and
 * each gives _step its own meaning.
 */
#include "content/RewardFeatureRun.h"

#include "ads/QG_AdUtility.h"
#include "content/LevelRecords.h"
#include "content/MiniGameContent.h"
#include "content/screens/RewardFeatureContent.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Level/LevelIDs.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "screens/Managers/UIManager.h"
#include "screens/Popups/LevelCompletePopupUI.h"
#include "screens/Popups/RewardedPopupBase.h"
#include "screens/RewardedObject/ToolSetHandler.h"
#include "screens/SagaMap/SagaMapManager.h"
#include "screens/SagaMap/SagaMapManipulator.h"
#include "screens/Scratcher/Scratcher_Manager.h"

#include <array>
#include <utility>

namespace heist::content {

namespace {

using Managers::MiniGameTypes;
namespace ro = GameMechBehaviours::RewardedObject;

// The kind the tool set and the item popups are hosted on: a placeholder
// whose item count (three) exists for the harness alone.
constexpr MiniGameTypes HostKind = MiniGameTypes::CollectUnnoticed;
constexpr int DefaultSagaLevel = 5;
// A moment for a player to look before tapping.
constexpr int LookFrames = 30;
// Longer than the one-second pause before a bought or won tool is chosen.
constexpr int ChoiceFrames = 80;

// Both name lookups read this table, and its size is fixed, so a new feature needs a row here and
// a larger count.
constexpr std::array<std::pair<RewardFeature, std::string_view>, 6> Names = {{
    {RewardFeature::LevelCompletePopup, "LevelCompletePopup"},
    {RewardFeature::ToolSet, "ToolSet"},
    {RewardFeature::RegularRewardedPopup, "RegularRewardedPopup"},
    {RewardFeature::MysteryRewardedPopup, "MysteryRewardedPopup"},
    {RewardFeature::SagaMap, "SagaMap"},
    {RewardFeature::ScratchCard, "ScratchCard"},
}};

// Refuses a button that is missing, disabled or hidden, and says so by returning false. Callers
// use the result to record a step only once the press has gone through, and otherwise try again on
// a later frame.
bool Press(engine::ui::Button* button) {
    if (!button || !button->Enabled() || !button->GetGameObject()->ActiveInHierarchy()) return false;
    button->Press();
    return true;
}

Managers::UIManager* UI() {
    return GameManager::UIManager();
}

// Under the screens' canvas, below the floating message.
void PlaceUnderMessage(engine::GameObject* go) {
    // With no UI or no message the object keeps the place it was created in.
    auto* ui = UI();
    auto* message = ui ? ui->_feedbackAnimator.Get() : nullptr;
    if (message)
        go->GetTransform()->SetSiblingIndex(message->GetGameObject()->GetTransform()->GetSiblingIndex());
}

} // namespace

// The match is exact, case included; any other name gives none.
std::optional<RewardFeature> ParseRewardFeature(std::string_view name) {
    for (auto& [feature, n] : Names)
        if (n == name) return feature;
    return std::nullopt;
}

std::string_view NameOf(RewardFeature feature) {
    for (auto& [f, n] : Names)
        if (f == feature) return n;
    return "";
}

// The hosting kind wins wherever it stands after the first level; the first placeholder met is
// only remembered. With a placeholder at index 3 and the hosting kind at 6 the answer is 6,
// without the hosting kind it is 3, and with neither it is 1. A kind counts as a placeholder when
// no content is registered for it, so registration has to come before this call.
int RewardFeatureLevelIndex() {
    std::vector<GameMechBehaviours::Level::Enums::LevelIDs> order = GameConfig::LevelOrder();
    std::optional<int> placeholder;
    for (size_t i = 1; i < order.size(); ++i) {
        auto kind = KindOfLevel(order[i]);
        if (!kind) continue;
        if (*kind == HostKind) return int(i);
        if (!placeholder && !FindMiniGameContent(*kind)) placeholder = int(i);
    }
    return placeholder.value_or(1);
}

RewardFeatureRun::RewardFeatureRun(RewardFeature feature, bool autoplay, int sagaLevel)
    : _feature(feature), _autoplay(autoplay), _sagaLevel(sagaLevel < 0 ? DefaultSagaLevel : sagaLevel) {}

// The event belongs to the popup class, not to one popup, so a subscription left attached could
// outlive this run.
RewardFeatureRun::~RewardFeatureRun() {
    UI::Popups::LevelCompletePopupUI::RewardFillPercentageChanged.Detach(_fillSaved);
}

void RewardFeatureRun::Step() {
    ++_frames;
    auto* session = Managers::LevelManager::Session();
    auto* mg = Managers::MiniGameSystemManager::CurrentMiniGameManager();
    switch (_phase) {
    case Phase::Booting:
        // The boot can take many frames, so each one checks again until the game, the session and
        // a minigame are all there.
        if (!GameManager::Initialized() || !session || !mg) return;
        // The level is loaded only when the session is not already on it. The load need not be
        // over when this returns; the next phase waits for the index to match.
        if (int index = RewardFeatureLevelIndex(); session->CurrentLevelIndex() != index)
            if (auto* levels = Managers::LevelManager::Instance()) levels->LoadLevel(index, false);
        _phase = Phase::MovingLevel;
        _stepFrames = 0;
        return;
    case Phase::MovingLevel:
        if (!session || !mg || mg->IsFinished() || session->CurrentLevelIndex() != RewardFeatureLevelIndex())
            return;
        // The level settles (its start, its bubbles) before the feature opens over it.
        if (++_stepFrames < LookFrames) return;
        // Stored before Open, which takes the kind and the tool set's host from it.
        _host = mg;
        Open();
        _phase = Phase::Driving;
        _step = 0;
        _stepFrames = 0;
        return;
    case Phase::Driving:
        // Without autoplay nothing drives the feature: the run stays in this phase for the player
        // to use, and OnDone is not called.
        if (_autoplay && Drive()) Finish();
        return;
    case Phase::Done:
        return;
    }
}

void RewardFeatureRun::Open() {
    auto* ui = UI();
    if (!ui) return;
    engine::GameObject* canvas = ui->GetGameObject();
    // The reference may have gone empty by now, and then the hosting kind stands in.
    MiniGameTypes kind = _host.Get() ? _host->GameType() : HostKind;
    auto* session = Managers::LevelManager::Session();
    engine::Log::Info("{0}: opened on level {1} ({2})", NameOf(_feature),
                      session ? session->LevelNumber() : 0, Managers::NameOf(kind));
    switch (_feature) {
    case RewardFeature::LevelCompletePopup: {
        // Saved here only: the game itself never stores the fill.
        _fillSaved = UI::Popups::LevelCompletePopupUI::RewardFillPercentageChanged.Attach([](float fill) {
            if (auto* data = Managers::GameDataManager::Instance()) data->OnRewardFillPercentageChanged(fill);
        });
        ui->ChangeToPopup(Managers::UIManager::PopupTypes::LevelCompletePopup, true);
        // Fetched after the change of popup, so that _opened refers to the one now asked for.
        _opened = ui->GetPopupUI<UI::Popups::LevelCompletePopupUI>(
            Managers::UIManager::PopupTypes::LevelCompletePopup);
        break;
    }
    case RewardFeature::ToolSet: {
        // The tool set is switched on for the session's own kind alone, before its handler is
        // built and given the host.
        if (session) GameConfig::SetToolsetUsingGames({session->GameType()});
        ro::ToolSetHandler* handler = screens::BuildToolSet(canvas);
        handler->Initialize(_host.Get());
        _opened = handler;
        break;
    }
    case RewardFeature::RegularRewardedPopup:
    case RewardFeature::MysteryRewardedPopup: {
        auto* popup = screens::BuildRewardedPopup(canvas, _feature == RewardFeature::MysteryRewardedPopup);
        PlaceUnderMessage(popup->GetGameObject());
        popup->ShowPopup(kind);
        _opened = popup;
        break;
    }
    case RewardFeature::SagaMap: {
        GameConfig::SetCanShowSagaMap(true);
        SagaMapManager* map = screens::BuildSagaMap(canvas);
        PlaceUnderMessage(map->GetGameObject());
        // Its fields set before it wakes: the manipulator initialises the map then.
        engine::GameObject* go = engine::GameObject::Create("SagaMapManipulator", map->GetGameObject());
        go->SetActive(false);
        auto* manipulator = go->AddComponent<SagaMapManipulator>();
        manipulator->_manager = map;
        manipulator->_index = _sagaLevel;
        go->SetActive(true);
        _opened = map;
        break;
    }
    case RewardFeature::ScratchCard: {
        auto* card = screens::BuildScratchCard(canvas);
        PlaceUnderMessage(card->GetGameObject());
        _opened = card;
        break;
    }
    }
}

bool RewardFeatureRun::Drive() {
    ++_stepFrames;
    switch (_feature) {
    case RewardFeature::LevelCompletePopup:
        return DriveLevelComplete();
    case RewardFeature::ToolSet:
        return DriveToolSet();
    case RewardFeature::RegularRewardedPopup:
    case RewardFeature::MysteryRewardedPopup:
        return DriveRewardedPopup();
    case RewardFeature::SagaMap:
        return DriveSagaMap();
    case RewardFeature::ScratchCard: {
        // The card is only shown for the look time, not scratched. What was dealt and the winning
        // item go to the log, and the feature counts as ended.
        if (_stepFrames < LookFrames) return false;
        auto* card = dynamic_cast<Scratcher_Meta::Scratcher_Manager*>(_opened.Get());
        auto* play = card ? card->_gamePlay.Get() : nullptr;
        if (play && play->ResultItem()) {
            std::string dealt;
            // The names are joined with single spaces, with none before the first.
            for (auto& item : play->ItemsOnGame())
                dealt += (dealt.empty() ? "" : " ") + item->itemName;
            engine::Log::Info("ScratchCard: dealt {0}; the winner is {1}", dealt,
                              play->ResultItem()->itemName);
        }
        return true;
    }
    }
    return true;
}

// Watches the x2 video when there is one, then takes the item by video (or
// declines it without one); declines whatever a video did not pay for.
bool RewardFeatureRun::DriveLevelComplete() {
    // Here _step is a set of bits recording which presses went through, not a step number: after
    // the x2 button and then the decline it is 1 + 4 = 5.
    enum : int { PressedDouble = 1, PressedGet = 2, PressedNoThanks = 4 };
    auto* popup = dynamic_cast<UI::Popups::LevelCompletePopupUI*>(_opened.Get());
    // A popup that has closed, or that was never opened, is the end of this feature.
    if (!popup || !popup->IsOpen()) return true;
    if (_stepFrames < LookFrames) return false;
    bool video = QG_AdUtility::HasRewardedVideo();
    // While the item offer shows it is handled alone; the early return keeps the bar's buttons
    // from being pressed at the same time.
    if (auto* item = popup->ItemAcquiredPopup(); item && item->GetGameObject()->ActiveInHierarchy()) {
        if (!(_step & PressedGet) && video && Press(item->_getRewardButton.Get())) {
            _step |= PressedGet;
        } else if (!(_step & PressedNoThanks) &&
                   (!(_step & PressedGet) ? !video : item->_getRewardButton->Enabled()) &&
                   Press(item->_noThanksButton.Get())) {
            // Reached in two ways. With no video the offer is declined straight away. After the
            // video button was pressed, it is declined only once that button is enabled again,
            // which means the video did not pay.
            _step |= PressedNoThanks;
        }
        return false;
    }
    auto* bar = popup->CurrentPopupObject();
    // The buttons wait until the bar has stopped filling and is ready to close.
    if (!bar || bar->IsFilling() || !bar->ReadyToClose()) return false;
    auto* x2 = bar->_doubleRewardButton.Get();
    if (!(_step & PressedDouble) && video && Press(x2)) {
        _step |= PressedDouble;
        return false;
    }
    // After a paid x2 the bar closes by itself; after an unpaid one its buttons come back.
    bool unpaid = (_step & PressedDouble) && x2 && x2->Enabled();
    // The same two ways as for the item: no x2 press and no video, or an x2 press that was not
    // paid for. While a pressed x2 is still being settled neither holds, and the method just
    // waits.
    if (!(_step & PressedNoThanks) && (!(_step & PressedDouble) ? !video : unpaid) &&
        Press(bar->_noThanksButton.Get()))
        _step |= PressedNoThanks;
    return false;
}

// Buys tool 1 when the money covers it, takes tool 2 by video when there is
// one, then goes back to tool 0.
bool RewardFeatureRun::DriveToolSet() {
    auto* handler = dynamic_cast<ro::ToolSetHandler*>(_opened.Get());
    auto* ui = handler ? handler->_toolSetUi.Get() : nullptr;
    auto* items = GameManager::RewardedObjectManager();
    auto* host = _host.Get();
    // If any part has gone away, as when the level is left, the feature counts as ended instead of
    // being driven further.
    if (!handler || !ui || !items || !host) return true;
    auto status = [&](int tool) { return items->GetItemData(host->GameType(), tool); };
    auto button = [&](int tool) { return ui->_selectionButtons[size_t(tool)].Get(); };
    // Restarts the frame count with each step, so every wait below is measured from its own step's
    // start.
    auto next = [&](int step) {
        _step = step;
        _stepFrames = 0;
    };
    switch (_step) {
    case 0:
        if (_stepFrames < LookFrames) return false;
        // Only a locked tool that the score covers is pressed. Either way the next step follows,
        // so a player short of money does not hold up the run.
        if (status(1) == Managers::ItemStatus::Lock &&
            Managers::GameDataManager::Score() >= screens::ToolPrice)
            Press(button(1));
        next(1);
        return false;
    case 1:
        if (_stepFrames < ChoiceFrames) return false;
        // Only a press that went through leads to the wait for the video. With tool 2 already
        // unlocked, no video, or a button that refuses, step 2 is skipped.
        if (status(2) == Managers::ItemStatus::Lock && QG_AdUtility::HasRewardedVideo() && Press(button(2)))
            next(2);
        else
            next(3);
        return false;
    // The wait is bounded: after 60 * 20 = 1200 frames it goes on even if the tool was never
    // selected, for instance because the video did not pay.
    case 2:
        // The video, then the pause before the tool is chosen.
        if (status(2) != Managers::ItemStatus::Selected && _stepFrames < 60 * 20) return false;
        next(3);
        return false;
    case 3:
        if (_stepFrames < LookFrames) return false;
        // Pressed only if tool 0 is not the selected one already.
        if (status(0) != Managers::ItemStatus::Selected) Press(button(0));
        next(4);
        return false;
    default:
        if (_stepFrames < LookFrames) return false;
        // Tells the handler the minigame is over before the run ends, after a last look at the
        // chosen tool.
        handler->OnMiniGameDeActivated();
        return true;
    }
}

// Presses one button once, the video one when a video is ready and otherwise the decline. _step
// stays 0 until a press goes through, so a button that is not ready yet is tried again every
// frame. The end comes when the popup stops showing, not at the press.
bool RewardFeatureRun::DriveRewardedPopup() {
    auto* popup = dynamic_cast<UI::Popups::RewardedPopupBase*>(_opened.Get());
    if (!popup || !popup->IsShowing()) return true;
    if (_step == 0 && _stepFrames >= LookFrames) {
        bool video = QG_AdUtility::HasRewardedVideo();
        if (Press(video ? popup->_rewardedButton.Get() : popup->_noThanksButton.Get())) _step = 1;
    }
    return false;
}

// Step 0 waits for the continue button to appear, step 1 lets it be seen for 30 frames and then
// presses it, and step 2 waits for the map to close. The count starts again when the button
// appears, so a long map animation does not use up the look time.
bool RewardFeatureRun::DriveSagaMap() {
    auto* map = dynamic_cast<SagaMapManager*>(_opened.Get());
    if (!map) return true;
    // A level without a stage runs the callback at once: nothing shows.
    if (!map->IsShowing()) return _stepFrames > 2;
    auto* button = map->_tapToContinue.Get();
    if (_step == 0 && button && button->GetGameObject()->ActiveInHierarchy()) {
        _step = 1;
        _stepFrames = 0;
    } else if (_step == 1 && _stepFrames >= LookFrames && Press(button)) {
        _step = 2;
    }
    return false;
}

// The phase is set before the callback, so IsDone already holds inside it and Step cannot finish
// twice. The saga map reports the level it was asked for; the other features report the session's
// level number, or 0 without a session.
void RewardFeatureRun::Finish() {
    _phase = Phase::Done;
    auto* session = Managers::LevelManager::Session();
    int level = _feature == RewardFeature::SagaMap ? _sagaLevel : session ? session->LevelNumber() : 0;
    if (OnDone) OnDone(NameOf(_feature), level);
}

} // namespace heist::content
