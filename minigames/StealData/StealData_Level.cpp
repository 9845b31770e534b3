/*
 * Judges the theft from two flags: the owner's events set isOwnerLooking, and SetThiefStealing
 * sets _isThiefStealing. When both hold, Update runs a suspicion countdown that ends in a bust
 * unless one of them drops in time. ThiefWin and ThiefBusted close the level through _levelEnd and
 * report to the gameplay component. InitLevel resets the watch but doesn't choose a thief;
 * SetThief does that separately.
 */
#include "minigames/StealData/StealData_Level.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "minigames/StealData/StealData_Gameplay.h"
#include "minigames/StealData/StealData_Owner.h"
#include "minigames/StealData/StealData_Thief.h"

void StealData_Level::InitLevel(StealData_Gameplay* gameplay) {
    _gameplay = gameplay;
    _levelEnd = false;
    isOwnerLooking = false;
    _isThiefStealing = false;
    _countDown = 0;
    _countDownStarts = false;
    if (auto* owner = _owner.Get()) {
        owner->Init();
        // Detaching first keeps one subscription for each event when the same level is set up
        // again; otherwise each look would be handled twice.
        owner->OwnerSafe.Detach(this, &StealData_Level::Safe);
        owner->OwnerLooking.Detach(this, &StealData_Level::Warning);
        owner->OwnerSafe.Attach(this, &StealData_Level::Safe);
        owner->OwnerLooking.Attach(this, &StealData_Level::Warning);
    }
}

void StealData_Level::Attach(StealData_Thief* thief) {
    thief->ThiefWin.Attach(this, &StealData_Level::ThiefWin);
    thief->ThiefBusted.Attach(this, &StealData_Level::ThiefBusted);
}

void StealData_Level::Detach(StealData_Thief* thief) {
    thief->ThiefWin.Detach(this, &StealData_Level::ThiefWin);
    thief->ThiefBusted.Detach(this, &StealData_Level::ThiefBusted);
}

void StealData_Level::SetThief() {
    if (!_variant.ThiefBySkin) {
        auto* thief = _thief.Get();
        if (!thief) {
            engine::Log::Error(NoThiefError, _variant.Name);
            return;
        }
        // Detached before the Attach below for the same reason as the owner's events: a second
        // SetThief must not double the win and bust handlers.
        Detach(thief);
        thief->GetGameObject()->SetActive(true);
        thief->Init(this);
        Attach(thief);
        return;
    }
    // Every thief is shut down, hidden and detached before one is picked, so after a change of
    // skin only the chosen thief can report to this level.
    for (auto& ref : _thiefs)
        if (auto* thief = ref.Get()) {
            thief->DeInit();
            thief->GetGameObject()->SetActive(false);
            Detach(thief);
        }
    if (_thiefs.empty()) {
        engine::Log::Error(NoThiefError, _variant.Name);
        return;
    }
    int skin = 0;
    if (auto* rewarded = GameManager::RewardedObjectManager())
        skin = rewarded->GetSelectedItem(_variant.Kind);
    // The sign is tested before the cast, since a negative int turns into a huge size_t. With 3
    // thieves, skins 0 to 2 are valid and skin 3 falls back to the first.
    if (skin < 0 || size_t(skin) >= _thiefs.size()) {
        engine::Log::Error("{0}: skin {1} has no thief (there are {2}); the first one plays", _variant.Name,
                           skin, _thiefs.size());
        skin = 0;
    }
    auto* thief = _thiefs[size_t(skin)].Get();
    if (!thief) {
        engine::Log::Error(NoThiefError, _variant.Name);
        return;
    }
    // Kept so that ThiefWin, ThiefBusted and Thief() work on the chosen thief, as they do on the
    // authored one in the other variant.
    _thief = thief;
    thief->GetGameObject()->SetActive(true);
    thief->Init(this);
    Attach(thief);
}

void StealData_Level::Warning() {
    isOwnerLooking = true;
}

void StealData_Level::Safe() {
    isOwnerLooking = false;
}

// Starting to steal under the owner's eyes is a bust at once, with no countdown. The grace time in
// Update serves the other order, where the owner turns round while the theft is already going on.
void StealData_Level::SetThiefStealing(bool stealing) {
    _isThiefStealing = stealing;
    if (stealing && isOwnerLooking) ThiefBusted();
}

void StealData_Level::ThiefWin() {
    // The watch ends with the win too: a look now must not turn it into a bust.
    _levelEnd = true;
    if (auto* owner = _owner.Get()) {
        // RemoveSuspect answers an earlier Suspect, so it is called only while a countdown is
        // running.
        if (_countDownStarts) owner->RemoveSuspect();
        owner->Completed();
    }
    _countDownStarts = false;
    if (auto* thief = _thief.Get()) thief->DeInit();
    if (auto* gameplay = _gameplay.Get()) gameplay->Win();
}

void StealData_Level::ThiefBusted() {
    // The first outcome stands: a bust after a win, or a second bust, is dropped here and can't
    // report a failure to the gameplay.
    if (_levelEnd) return;
    auto* thief = _thief.Get();
    if (thief) thief->DeInit();
    _levelEnd = true;
    if (thief) thief->OnThiefCaught();
    if (auto* gameplay = _gameplay.Get()) gameplay->Fail();
    if (auto* owner = _owner.Get()) owner->OnThiefCaught();
}

void StealData_Level::Update() {
    if (_levelEnd) return;
    auto* owner = _owner.Get();
    if (isOwnerLooking && _isThiefStealing && !_countDownStarts) {
        _countDownStarts = true;
        _countDown = 0;
        if (owner) owner->Suspect();
        // The frame that starts the countdown adds no time, so the owner's suspicion begins at
        // zero and is counted from the next Update.
        return;
    }
    if (!_countDownStarts) return;
    _countDown += engine::Time::DeltaTime();
    // Tested before the time limit, so if the owner looks away or the thief stops in the very
    // frame the limit is passed, the thief gets away. The countdown is cleared, and the next look
    // starts again from zero.
    if (!isOwnerLooking || !_isThiefStealing) {
        _countDown = 0;
        _countDownStarts = false;
        if (owner) owner->RemoveSuspect();
    } else if (_countDown > _lookingDuration) {
        ThiefBusted();
    }
}

StealData_Thief* StealData_Level::Thief() const {
    return _thief.Get();
}

StealData_Owner* StealData_Level::Owner() const {
    return _owner.Get();
}
