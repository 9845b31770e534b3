#pragma once
// One side of the shop: a room with its row of cards and its items, and the
// render look it brings. Open hands every card its saved state (a card past
// the saved list is Locked) and listens to its purchases; a purchase lets
// every card check its unlock conditions, saves the side's states, sends the
// buy events, deducts the price (ShopBoughtItem), flips the card and queues
// it: the head of the queue is shown (NewSequenceReceived sends the room
// camera to its item, OnSequenceCompleted lets the item evolve) and the next
// one waits until the item's animation has ended.
//
// The heaven side pays with primary money, the hell side with secondary
// money; the kind of a side is which of the two classes it is.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "game/Data/UICardState.h"
#include "game/Interfaces/ILightAndShadowSettingsOverridable.h"
#include "screens/shop/AnimationSequence.h"
#include "screens/shop/Prerequisite.h"
#include "screens/shop/ShopCanvas.h"
#include "screens/shop/ShopMetaCamera.h"
#include "screens/shop/ShopMetaItemBehaviour.h"
#include "screens/shop/ShopMetaRewardedChestBehaviour.h"
#include "screens/shop/ShopMetaUICardBehaviour.h"
#include "services/QG_AnalyticsUtility.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ShopMeta {

class ShopMetaManager;

class ShopMetaMinigame : public engine::Component,
                         public GameMechBehaviours::Interfaces::ILightAndShadowSettingsOverridable {
public:
    static constexpr float EvolveHapticIntensity = 0.5f;
    static constexpr float EvolveHapticSharpness = 0.22f;
    static constexpr float EvolveHapticSeconds = 0.5f;

    // (paid with primary money, price): the saved data deducts it.
    static inline engine::Event<bool, int> ShopBoughtItem;
    // The room camera is to fly to a card's item.
    static inline engine::Event<ShopMeta::AnimationSequence> NewSequenceReceived;

    void Initialize(ShopMetaManager* manager);
    void Open(const std::vector<UICardState>& cardStates);
    void Close();
    virtual void OnUICardBought(ShopMetaUICardBehaviour* card, bool isPrimary, int price);
    bool CheckPrerequsities(const std::vector<Prerequisite>& prerequisites) const;
    void SendRWWatchedEvent(ShopMetaUICardBehaviour* card);
    void SendChestRWWatchedEvent();
    // The room camera reached the head card's item.
    void OnSequenceCompleted();
    void OnObjectEvolutionComplete();

    bool IsHeaven() const;
    // The cards' states in card order.
    std::vector<UICardState> CardStates() const;
    // Bought cards whose items are still to be shown; the head is being shown.
    const std::deque<engine::Ref<ShopMetaUICardBehaviour>>& SequencedCards() const {
        return _sequencedUICards;
    }

    // ---- Render overrides ----
    std::shared_ptr<engine::Material> CustomSkyBox() const override { return _customSkyBox; }
    engine::Ref<engine::Light> CustomSun() const override { return _customSun; }
    bool UseSkyBoxAsEnvironmentLightingSource() const override {
        return _useSkyBoxAsEnvironmentLightingSource;
    }
    engine::Color AmbientColor() const override { return _ambientColor; }
    bool UseCustomShadowDistance() const override { return _useCustomShadowDistance; }
    float CustomShadowDistance() const override { return _customShadowDistance; }
    bool UseFog() const override { return _useFog; }
    engine::Color FogColor() const override { return _fogColor; }
    engine::FogMode FogMode() const override { return _fogMode; }
    float FogStart() const override { return _fogStart; }
    float FogEnd() const override { return _fogEnd; }
    float FogStrength() const override { return _fogStrength; }

    // ---- Scene data ----
    std::shared_ptr<engine::Material> _customSkyBox;
    bool _useSkyBoxAsEnvironmentLightingSource = true;
    engine::Color _ambientColor;
    bool _useCustomShadowDistance = false;
    float _customShadowDistance = 30.0f;
    engine::Ref<engine::Light> _customSun;
    bool _useFog = false;
    engine::Color _fogColor;
    engine::FogMode _fogMode = engine::FogMode::Linear;
    float _fogStart = 0.0f;
    float _fogEnd = 300.0f;
    float _fogStrength = 0.01f;
    // Parallel lists: card i belongs to item i and to saved digit i.
    std::vector<engine::Ref<ShopMetaItemBehaviour>> _items;
    std::vector<engine::Ref<ShopMetaUICardBehaviour>> _cards;
    engine::Ref<ShopMetaCamera> _shopMetaCamera;
    engine::Ref<ShopMetaRewardedChestBehaviour> _chest;
    engine::Ref<ShopCanvas> _canvas;

protected:
    // Steps 1 and 2 of a purchase, by the side's kind: every card checks its
    // unlock conditions, then the side's states are saved.
    void CheckAndSaveCards(bool heaven);

private:
    void SendBuyEvent(ShopMetaUICardBehaviour* card);
    void SendWithFunnel(std::string_view name, std::string_view key, heist::sdk::AnalyticsValue value,
                        const std::string& funnelItemMoney) const;
    void DetachEvolvingItem();
    int ItemNumber(const ShopMetaUICardBehaviour* card) const;
    int Money() const;
    // Cards and items up to the shorter of the two lists.
    size_t RowLength() const;

    engine::Ref<ShopMetaManager> _shopMetaManager;
    std::deque<engine::Ref<ShopMetaUICardBehaviour>> _sequencedUICards;
    // The item whose EvolveAnimComplete the side listens to.
    engine::Ref<ShopMetaItemBehaviour> _evolvingItem;
};

} // namespace ShopMeta
