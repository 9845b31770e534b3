#pragma once
// One shop: the items, the owner and the bag. The owner starts out looking.
// Each frame until the level ends: a look while an item is held or still on
// its way starts the grace countdown and raises the owner's sign; the owner
// turning back or the last held item reaching the bag within
// _lookingDuration clears it, staying longer arrests the thief. Bagging
// every item wins; the first of win and arrest ends the level.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <vector>

class CollectUnnoticed_Gameplay;
class CollectUnnoticed_Item;
class CollectUnnoticed_Owner;

class CollectUnnoticed_Level : public engine::Component {
public:
    void InitLevel(CollectUnnoticed_Gameplay* gameplay);
    void Safe() { _ownerLooking = false; }
    void Warning() { _ownerLooking = true; }
    // An item was picked up: arrests at once under the owner's eyes.
    void ItemPicked();
    // An item reached the bag.
    void ItemBagged();
    void ThiefCaught();
    void Collect();

    void Update() override;
    void OnDestroy() override;

    bool IsOwnerLooking() const { return _ownerLooking; }
    bool IsLevelEnded() const { return _levelEnd; }
    bool IsCountingDown() const { return _countDownStarts; }
    float CountDown() const { return _countDown; }
    int Score() const { return _score; }
    int CurrentItemHold() const { return _currentItemHold; }
    engine::Transform* BagDropPoint() const { return _bagDropPoint.Get(); }
    CollectUnnoticed_Owner* Owner() const;
    const std::vector<engine::Ref<CollectUnnoticed_Item>>& Items() const { return _items; }

    // ---- Template data ----
    float _lookingDuration = 0.5f;
    std::vector<engine::Ref<CollectUnnoticed_Item>> _items;
    engine::Ref<CollectUnnoticed_Owner> _owner;
    engine::Ref<engine::Transform> _bagDropPoint;
    float LeftClamp = -2.0f;
    float RightClamp = 2.0f;
    float ForwardClamp = 1.0f;
    float BackClamp = -1.0f;

private:
    void RemoveSuspect();
    void DetachOwner();

    engine::Ref<CollectUnnoticed_Gameplay> _gameplay;
    int _score = 0;
    int _currentItemHold = 0;
    bool _ownerLooking = true;
    float _countDown = 0;
    bool _countDownStarts = false;
    bool _levelEnd = false;
};
