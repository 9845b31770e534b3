#include "screens/shop/ShopMetaMinigame.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Level/LevelIDs.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Utilities/SaturatingMath.h"
#include "screens/shop/HeavenShopMetaMinigame.h"
#include "screens/shop/ShopMetaManager.h"
#include "services/QG_AnalyticsUtility.h"

#include <algorithm>
#include <string>

namespace ShopMeta {

namespace {

constexpr const char* FunnelEvent = "UI_Button_Meta_Funnel";

// The level number, a space and the level's tag: "12 Ca".
std::string LevelIndexLevelTag() {
    auto* session = Managers::LevelManager::Session();
    if (!session) return std::string();
    return std::to_string(Utilities::LevelNumberOf(session->CurrentLevelIndex())) + " " +
           std::string(GameMechBehaviours::Level::Enums::NameOf(session->CurrentLevelID()));
}

void Send(std::string_view name, QG_AnalyticsUtility::Parameters parameters) {
    QG_AnalyticsUtility::SendEventWithParameters(name, parameters, true, true);
}

} // namespace

void ShopMetaMinigame::Initialize(ShopMetaManager* manager) {
    _shopMetaManager = manager;
    _sequencedUICards.clear();
}

bool ShopMetaMinigame::IsHeaven() const {
    return dynamic_cast<const HeavenShopMetaMinigame*>(this) != nullptr;
}

size_t ShopMetaMinigame::RowLength() const {
    return std::min(_cards.size(), _items.size());
}

void ShopMetaMinigame::Open(const std::vector<UICardState>& cardStates) {
    GetGameObject()->SetActive(true);
    DetachEvolvingItem();
    _sequencedUICards.clear();
    // The room camera, its chest and its input canvas are not in this room yet:
    // the room opens without flights, chest or panning.
    engine::Log::Info("ShopMetaMinigame: {0} opens without its room camera, chest and canvas",
                      GetGameObject()->Name);
    if (_cards.size() != _items.size())
        engine::Log::Error("ShopMetaMinigame: {0} has {1} cards and {2} items; the first {3} open",
                           GetGameObject()->Name, _cards.size(), _items.size(), RowLength());
    for (size_t i = 0; i < RowLength(); ++i) {
        ShopMetaUICardBehaviour* card = _cards[i].Get();
        ShopMetaItemBehaviour* item = _items[i].Get();
        if (!card || !item) continue;
        UICardState state = i < cardStates.size() ? cardStates[i] : UICardState::Locked;
        card->Initialize(this, state, item);
        item->Initialize(card, card->UICardState);
        card->UICardBought.Attach(this, &ShopMetaMinigame::OnUICardBought);
    }
}

void ShopMetaMinigame::Close() {
    for (auto& ref : _cards) {
        ShopMetaUICardBehaviour* card = ref.Get();
        if (!card) continue;
        card->Close();
        card->UICardBought.Detach(this, &ShopMetaMinigame::OnUICardBought);
    }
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

void ShopMetaMinigame::CheckAndSaveCards(bool heaven) {
    for (auto& ref : _cards)
        if (auto* card = ref.Get()) card->CheckPrerequisites();
    Managers::GameDataManager::UpdateUICards(heaven, CardStates());
}

void ShopMetaMinigame::OnUICardBought(ShopMetaUICardBehaviour* card, bool isPrimary, int price) {
    if (!card) return;
    SendBuyEvent(card);
    // (A free card or an upgrade ends the room camera's pinch: the camera comes with the room's input.)
    ShopBoughtItem.Raise(isPrimary, price);
    card->UpdateCard();
    _sequencedUICards.emplace_back(card);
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

int ShopMetaMinigame::ItemNumber(const ShopMetaUICardBehaviour* card) const {
    for (size_t i = 0; i < _cards.size(); ++i)
        if (_cards[i].Get() == card) return int(i) + 1;
    return 0;
}

int ShopMetaMinigame::Money() const {
    auto* session = Managers::LevelManager::Session();
    if (!session) return 0;
    return IsHeaven() ? session->Score() : session->SecondaryScore();
}

// Every shop event carries the level and the side, then its own value, and
// is followed by the funnel event that names it.
void ShopMetaMinigame::SendWithFunnel(std::string_view name, std::string_view key,
                                      heist::sdk::AnalyticsValue value,
                                      const std::string& funnelItemMoney) const {
    int side = IsHeaven() ? 1 : 0;
    QG_AnalyticsUtility::Parameters event;
    event.Set("LevelIndex_LevelTag", LevelIndexLevelTag());
    event.Set("IsHeaven", side);
    event.Set(key, std::move(value));
    Send(name, std::move(event));
    QG_AnalyticsUtility::Parameters funnel;
    funnel.Set("LevelIndex_LevelTag", LevelIndexLevelTag());
    funnel.Set("EventName_IsHeaven", std::string(name) + " " + std::to_string(side));
    funnel.Set("ItemNo_CurrentMoney", funnelItemMoney);
    Send(FunnelEvent, std::move(funnel));
}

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
