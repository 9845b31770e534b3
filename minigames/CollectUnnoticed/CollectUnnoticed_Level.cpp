/*
 * Decides between win and arrest from two inputs: the owner's events, which flip _ownerLooking,
 * and the items' calls, which keep _currentItemHold and _score. Update turns a look at a held item
 * into a timed countdown. Both endings set _levelEnd before calling the owner and the gameplay, so
 * just one of them is reported.
 */
#include "minigames/CollectUnnoticed/CollectUnnoticed_Level.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Gameplay.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Item.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Owner.h"

void CollectUnnoticed_Level::InitLevel(CollectUnnoticed_Gameplay* gameplay) {
    _gameplay = gameplay;
    _countDown = 0;
    _countDownStarts = false;
    _ownerLooking = true;
    _score = 0;
    _currentItemHold = 0;
    if (auto* owner = _owner.Get()) {
        owner->Init();
        // Drops handlers left from an earlier InitLevel, so a replay does not attach them twice.
        DetachOwner();
        owner->OwnerSafe.Attach(this, &CollectUnnoticed_Level::Safe);
        owner->OwnerLooking.Attach(this, &CollectUnnoticed_Level::Warning);
    } else {
        engine::Log::Error("CollectUnnoticed_Level on {0}: no owner; nobody watches", GetGameObject()->Name);
    }
    _levelEnd = false;
    if (_items.empty())
        engine::Log::Error("CollectUnnoticed_Level on {0}: no item to take", GetGameObject()->Name);
    for (auto& ref : _items)
        if (auto* item = ref.Get()) item->Init(this);
}

CollectUnnoticed_Owner* CollectUnnoticed_Level::Owner() const {
    return _owner.Get();
}

void CollectUnnoticed_Level::DetachOwner() {
    if (auto* owner = _owner.Get()) {
        owner->OwnerSafe.Detach(this, &CollectUnnoticed_Level::Safe);
        owner->OwnerLooking.Detach(this, &CollectUnnoticed_Level::Warning);
    }
}

void CollectUnnoticed_Level::OnDestroy() {
    // The owner's events hold a pointer to this level, so they must let go of it before it is
    // gone.
    DetachOwner();
}

void CollectUnnoticed_Level::ItemPicked() {
    ++_currentItemHold;
    if (_ownerLooking) ThiefCaught();
}

void CollectUnnoticed_Level::ItemBagged() {
    // Lowered before Collect so the count is right when the last item wins.
    if (_currentItemHold > 0) --_currentItemHold;
    Collect();
}

void CollectUnnoticed_Level::Update() {
    if (_levelEnd) return;
    // Reached when the owner turns round on an item already held; a pick made under a look arrests
    // in ItemPicked instead.
    if (_ownerLooking && _currentItemHold > 0 && !_countDownStarts) {
        _countDownStarts = true;
        _countDown = 0;
        if (auto* owner = _owner.Get()) owner->Suspect();
        // The starting frame adds no time. With a limit of 0.5 and frames of 0.2 s, the count runs
        // 0.2, 0.4, 0.6 and the arrest falls on the third frame after this one.
        return;
    }
    if (!_countDownStarts) return;
    _countDown += engine::Time::DeltaTime();
    // Tested before the time limit, so a look that ended in this same frame clears the countdown
    // even if the time has run out.
    if (!_ownerLooking || _currentItemHold <= 0)
        RemoveSuspect();
    else if (_countDown > _lookingDuration)
        ThiefCaught();
}

void CollectUnnoticed_Level::RemoveSuspect() {
    _countDown = 0;
    _countDownStarts = false;
    if (auto* owner = _owner.Get()) owner->RemoveSuspect();
}

void CollectUnnoticed_Level::ThiefCaught() {
    if (_levelEnd) return;
    _levelEnd = true;
    if (auto* owner = _owner.Get()) owner->OnThiefCaught();
    if (auto* gameplay = _gameplay.Get()) gameplay->Fail();
}

void CollectUnnoticed_Level::Collect() {
    ++_score;
    // With three items, the third bagging brings _score to 3 and wins. After an arrest, items
    // still in flight raise the score but change nothing else.
    if (_score < int(_items.size()) || _levelEnd) return;
    _levelEnd = true;
    if (auto* owner = _owner.Get()) owner->Completed();
    if (auto* gameplay = _gameplay.Get()) gameplay->Win();
}
