/*
 * Carries a purchase from the card that raises it to the end of its item's animation, with a queue
 * so that one item is shown at a time. Open wires camera, chest, cards and items together, and
 * Close unhooks the listeners. OnUICardBought appends to the queue, the camera's SequenceCompleted
 * leads to OnSequenceCompleted, and the item's EvolveAnimComplete leads to
 * OnObjectEvolutionComplete, which pops the head and asks for the next flight. The rest tests
 * unlock conditions and builds the analytics events.
 */
#include "screens/shop/ShopMetaMinigame.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Managers/GameDataManager.h"
#include "screens/shop/HeavenShopMetaMinigame.h"
#include "screens/shop/ShopAnalytics.h"
#include "screens/shop/ShopMetaManager.h"
#include "services/QG_AnalyticsUtility.h"

#include <algorithm>
#include <string>

namespace ShopMeta {

void ShopMetaMinigame::Initialize(ShopMetaManager* manager) {
    _shopMetaManager = manager;
    _sequencedUICards.clear();
}

// The class decides the side, so an object that is not a HeavenShopMetaMinigame counts as hell for
// the chest flag and the analytics money.
bool ShopMetaMinigame::IsHeaven() const {
    return dynamic_cast<const HeavenShopMetaMinigame*>(this) != nullptr;
}

size_t ShopMetaMinigame::RowLength() const {
    return std::min(_cards.size(), _items.size());
}

void ShopMetaMinigame::Open(const std::vector<UICardState>& cardStates) {
    GetGameObject()->SetActive(true);
    // An evolving item or a queue left from an earlier visit is dropped first. With a stale entry
    // in the queue, the next purchase would make its size 2 and would not call the camera.
    DetachEvolvingItem();
    _sequencedUICards.clear();
    if (auto* chest = _chest.Get())
        chest->Initialize(IsHeaven() ? Managers::GameDataManager::HeavenShopOpenedBefore()
                                     : Managers::GameDataManager::HellShopOpenedBefore(),
                          this);
    if (auto* canvas = _canvas.Get()) canvas->Initialize();
    if (auto* camera = _shopMetaCamera.Get()) {
        camera->Initialize();
        // Detaching first keeps a single subscription if Open runs twice without a Close.
        camera->SequenceCompleted.Detach(this, &ShopMetaMinigame::OnSequenceCompleted);
        camera->SequenceCompleted.Attach(this, &ShopMetaMinigame::OnSequenceCompleted);
    } else {
        engine::Log::Warning("ShopMetaMinigame: {0} has no room camera; bought items wait unseen",
                             GetGameObject()->Name);
    }
    if (_cards.size() != _items.size())
        engine::Log::Error("ShopMetaMinigame: {0} has {1} cards and {2} items; the first {3} open",
                           GetGameObject()->Name, _cards.size(), _items.size(), RowLength());
    for (size_t i = 0; i < RowLength(); ++i) {
        ShopMetaUICardBehaviour* card = _cards[i].Get();
        ShopMetaItemBehaviour* item = _items[i].Get();
        if (!card || !item) continue;
        UICardState state = i < cardStates.size() ? cardStates[i] : UICardState::Locked;
        // The card goes first, since its Initialize stores the state that the next line passes to
        // the item.
        card->Initialize(this, state, item);
        item->Initialize(card, card->UICardState);
        card->UICardBought.Attach(this, &ShopMetaMinigame::OnUICardBought);
    }
}

void ShopMetaMinigame::Close() {
    if (auto* camera = _shopMetaCamera.Get()) {
        camera->Close();
        camera->SequenceCompleted.Detach(this, &ShopMetaMinigame::OnSequenceCompleted);
    }
    for (auto& ref : _cards) {
        ShopMetaUICardBehaviour* card = ref.Get();
        if (!card) continue;
        card->Close();
        card->UICardBought.Detach(this, &ShopMetaMinigame::OnUICardBought);
    }
    if (auto* chest = _chest.Get()) chest->Close();
    // An item still evolving as the room closes must not end a later opening's sequence.
    DetachEvolvingItem();
    GetGameObject()->SetActive(false);
    Managers::VibrationManager::StopAllHaptics();
}

std::vector<UICardState> ShopMetaMinigame::CardStates() const {
    std::vector<UICardState> states;
    for (const auto& ref : _cards)
        if (auto* card = ref.Get()) states.push_back(card->UICardState);
    return states;
}

// Checking comes before saving so that cards unlocked by this purchase are in the saved list. The
// bought card must already hold its new state. A card unlocked here is only Unlocked and adds
// nothing to a tier count, so the loop order does not matter.
void ShopMetaMinigame::CheckAndSaveCards(bool heaven) {
    for (auto& ref : _cards)
        if (auto* card = ref.Get()) card->CheckPrerequisites();
    Managers::GameDataManager::UpdateUICards(heaven, CardStates());
}

// The card has stored its new state before raising the event, so UpdateCard starts the matching
// flip. The buy event goes out before ShopBoughtItem, so the money is read ahead of the deduction.
void ShopMetaMinigame::OnUICardBought(ShopMetaUICardBehaviour* card, bool isPrimary, int price) {
    if (!card) return;
    SendBuyEvent(card);
    // A free card or an upgrade: no money changes hands, the fingers are off the room.
    if (price == 0)
        if (auto* camera = _shopMetaCamera.Get()) camera->ReleaseAllFingers();
    ShopBoughtItem.Raise(isPrimary, price);
    card->UpdateCard();
    _sequencedUICards.emplace_back(card);
    // Buying A, B and C in quick succession sends the camera to A at size 1; B and C only join the
    // queue, and B is sent for when A is popped.
    if (_sequencedUICards.size() == 1) NewSequenceReceived.Raise(card->AnimationSequence);
}

void ShopMetaMinigame::OnSequenceCompleted() {
    if (_sequencedUICards.empty()) return;
    ShopMetaUICardBehaviour* head = _sequencedUICards.front().Get();
    ShopMetaItemBehaviour* item = head ? head->CorrespondingItem.Get() : nullptr;
    if (!item) {
        // Nothing to show for it: the next card goes on.
        OnObjectEvolutionComplete();
        return;
    }
    DetachEvolvingItem();
    _evolvingItem = item;
    item->EvolveAnimComplete.Attach(this, &ShopMetaMinigame::OnObjectEvolutionComplete);
    // The state is read now, not at purchase time: a card upgraded while it waited goes straight
    // to its newest state.
    item->UpdateObject(ObjectStateOf(head->UICardState));
    Managers::VibrationManager::ContinuousHaptic(EvolveHapticIntensity, EvolveHapticSharpness,
                                                 EvolveHapticSeconds, this, true);
}

void ShopMetaMinigame::OnObjectEvolutionComplete() {
    DetachEvolvingItem();
    if (_sequencedUICards.empty()) return;
    _sequencedUICards.pop_front();
    if (!_sequencedUICards.empty())
        if (auto* next = _sequencedUICards.front().Get()) NewSequenceReceived.Raise(next->AnimationSequence);
}

void ShopMetaMinigame::DetachEvolvingItem() {
    if (auto* item = _evolvingItem.Get())
        item->EvolveAnimComplete.Detach(this, &ShopMetaMinigame::OnObjectEvolutionComplete);
    _evolvingItem.Reset();
}

// One satisfied condition is enough. For a tier with Count 2 and three such cards whose states lie
// above, at and above Unlocked, count goes 1, 1, 2 and the third card ends the search with true.
// Types other than TierCount are skipped, so a list of only those gives false.
bool ShopMetaMinigame::CheckPrerequsities(const std::vector<Prerequisite>& prerequisites) const {
    // No conditions: only the saved default unlocks such a card.
    if (prerequisites.empty()) return false;
    for (const Prerequisite& prerequisite : prerequisites) {
        if (prerequisite.PrerequisiteType != PrerequisiteType::TierCount) continue;
        int count = 0;
        for (size_t j = 0; j < _cards.size(); ++j) {
            const ShopMetaUICardBehaviour* card = _cards[j].Get();
            const ShopMetaItemBehaviour* item = j < _items.size() ? _items[j].Get() : nullptr;
            if (card && item && item->Tier == prerequisite.TierType &&
                card->UICardState > UICardState::Unlocked)
                ++count;
            if (count >= prerequisite.Count) return true;
        }
    }
    return false;
}

// Counts from 1, so 0 is free to mean that the card is not in this row.
int ShopMetaMinigame::ItemNumber(const ShopMetaUICardBehaviour* card) const {
    for (size_t i = 0; i < _cards.size(); ++i)
        if (_cards[i].Get() == card) return int(i) + 1;
    return 0;
}

int ShopMetaMinigame::Money() const {
    return Analytics::SessionMoney(IsHeaven());
}

void ShopMetaMinigame::SendWithFunnel(std::string_view name, std::string_view key,
                                      heist::sdk::AnalyticsValue value,
                                      const std::string& funnelItemMoney) const {
    Analytics::SendWithFunnel(name, IsHeaven(), std::make_pair(key, std::move(value)), funnelItemMoney);
}

// For the third card with 250 money, both the value and the funnel text are "3 250".
void ShopMetaMinigame::SendBuyEvent(ShopMetaUICardBehaviour* card) {
    std::string itemMoney = std::to_string(ItemNumber(card)) + " " + std::to_string(Money());
    SendWithFunnel("UI_Button_Meta_Buy", "ItemNo_CurrentMoney", itemMoney, itemMoney);
}

void ShopMetaMinigame::SendRWWatchedEvent(ShopMetaUICardBehaviour* card) {
    int item = ItemNumber(card);
    SendWithFunnel("UI_Button_Meta_Rewarded_Buy", "ItemNo", item,
                   std::to_string(item) + " " + std::to_string(Money()));
}

void ShopMetaMinigame::SendChestRWWatchedEvent() {
    SendWithFunnel("UI_Button_Meta_Rewarded_Chest", "CurrentMoney", Money(), "- " + std::to_string(Money()));
}

} // namespace ShopMeta
