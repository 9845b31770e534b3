/*
 * Moves an item by changing its target: the input handlers only set _targetMovementPosition, and
 * Update glides the transform towards it each frame. A release also arms _moveCallback, which
 * fires on arrival, hands the item to physics and reports to the level. Init must come first,
 * since the raise point and the level reference are set there.
 */
#include "minigames/CollectUnnoticed/CollectUnnoticed_Item.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Input/InputPositionUtil.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Level.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Minigame.h"

void CollectUnnoticed_Item::Init(CollectUnnoticed_Level* level) {
    _currentLevel = level;
    _isHold = false;
    _isCollected = false;
    _moveCallback = nullptr;
    velocity = engine::Vector3::Zero();
    _initialPosition = GetTransform()->Position();
    _targetMovementPosition = _initialPosition;
    // Fixed from the resting place at Init; presses and drags both use this height.
    _raisePoint = _initialPosition + engine::Vector3::Up() * RaiseHeight;
    if (auto* body = _body.Get()) body->SetUseGravity(false);
    // While it is carried the item is a gravity-free trigger, so it passes through other objects
    // instead of pushing them.
    if (auto* box = _collider.Get()) box->SetIsTrigger(true);
}

void CollectUnnoticed_Item::OnObjectSelected(const engine::PointerEventData&) {
    // Bagged, or already on its way there: a second press must not count it held twice.
    if (_isCollected || _moveCallback) return;
    _isHold = true;
    Managers::VibrationManager::Vibrate(engine::HapticPattern::SoftImpact);
    _targetMovementPosition = _raisePoint;
    // Comes last because the level may end the game inside this call if the owner is looking.
    if (auto* level = _currentLevel.Get()) level->ItemPicked();
}

void CollectUnnoticed_Item::OnObjectDragged(const engine::PointerEventData& data) {
    if (_isCollected || !_isHold) return;
    auto* level = _currentLevel.Get();
    auto* game = CollectUnnoticed_Minigame::Instance();
    if (!level || !game) return;
    // The finger is projected at the raised height, then kept within the clamps: with the default
    // limits, x = 2.7 becomes 2.
    engine::Vector3 p = Utilities::InputPositionUtil::ScreenToWorldPosition(
        data.Position, game->MiniGameCamera(), _raisePoint.y);
    p.x = engine::Mathf::Clamp(p.x, level->LeftClamp, level->RightClamp);
    p.z = engine::Mathf::Clamp(p.z, level->BackClamp, level->ForwardClamp);
    p.y = _raisePoint.y;
    _targetMovementPosition = p;
}

void CollectUnnoticed_Item::OnObjectReleased(const engine::PointerEventData&) {
    if (_isCollected || !_isHold) return;
    GoToBag();
}

void CollectUnnoticed_Item::GoToBag() {
    // Cleared before the bag lookup, so later drags are ignored either way. The level still counts
    // the item as held until ItemBagged.
    _isHold = false;
    auto* level = _currentLevel.Get();
    auto* drop = level ? level->BagDropPoint() : nullptr;
    if (!drop) {
        engine::Log::Error("CollectUnnoticed_Item on {0}: the level has no bag; the item stays up",
                           GetGameObject()->Name);
        return;
    }
    // The bag's position is read once, at release; the flight does not follow a bag that moves
    // afterwards.
    _targetMovementPosition = drop->Position();
    _callbackTarget = _targetMovementPosition;
    _moveCallback = [this] { UnlockVeggie(); };
}

void CollectUnnoticed_Item::Update() {
    // Once bagged, the physics body owns the position, so the glide must stop writing to it.
    if (_isCollected) return;
    auto* t = GetTransform();
    engine::Vector3 p = engine::Vector3::SmoothDamp(t->Position(), _targetMovementPosition, velocity,
                                                    SMOOTH_TIME, engine::Time::DeltaTime());
    t->SetPosition(p);
    if (!_moveCallback) return;
    if (_targetMovementPosition != _callbackTarget) {
        _moveCallback = nullptr;
        return;
    }
    if (engine::Vector3::Distance(p, _targetMovementPosition) < ArriveDistance) {
        // Moved out and cleared before the call, so IsFlyingToBag is already false while the
        // callback runs. The explicit null is needed because a moved-from std::function has an
        // unspecified state.
        auto callback = std::move(_moveCallback);
        _moveCallback = nullptr;
        callback();
    }
}

void CollectUnnoticed_Item::UnlockVeggie() {
    _isCollected = true;
    GetGameObject()->SetLayer(BaggedLayer);
    if (auto* box = _collider.Get()) box->SetIsTrigger(false);
    for (int i = 0; i < GetGameObject()->ChildCount(); ++i)
        if (auto* child = GetGameObject()->GetChild(i)->GetComponentInChildren<engine::Collider>()) {
            child->SetIsTrigger(false);
            // Only the first child with a collider in its subtree is made solid.
            break;
        }
    if (auto* body = _body.Get()) {
        body->SetUseGravity(true);
        body->AddForce(engine::Vector3::Down() * DropForce);
    }
    // Last, so the item is fully handed over when the level counts it, which may win the game.
    if (auto* level = _currentLevel.Get()) level->ItemBagged();
}
