// The authored rooms hold together: every card has a background per state,
// cards, items and their material lists line up, the card names (they are
// video placements) are unique, and the row can be bought through.
#include "content/screens/shop/ShopContent.h"
#include "engine/anim/Animator.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/TextMesh.h"
#include "screens/shop/ShopButtonAnimatorEvents.h"
#include "screens/shop/ShopMetaButtonsController.h"
#include "screens/shop/ShopMetaManager.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

namespace heist::testing {
namespace {

// Builds the shop without running a frame and puts both sides through the same checks, tracing the
// side's name and the card index into every failure. ASSERT guards what later lines dereference or
// index, and leaves the whole test when it fails, so a broken heaven side keeps the hell side from
// being checked. EXPECT lets the walk go on.
TEST(ShopContent, BothRoomsLineUpTheirCardsItemsAndMaterials) {
    EngineHarness h;
    content::screens::shop::BuiltShop shop = content::screens::shop::BuildShop();
    ASSERT_NE(shop.Manager, nullptr);
    ASSERT_EQ(shop.Manager->_heavenShopMetaMiniGameManager.Get(), shop.Heaven);
    ASSERT_EQ(shop.Manager->_hellShopMetaMiniGameManager.Get(), shop.Hell);
    EXPECT_TRUE(shop.Heaven->IsHeaven());
    EXPECT_FALSE(shop.Hell->IsHeaven());
    std::set<std::string> names;
    for (ShopMeta::ShopMetaMinigame* side : {shop.Heaven, shop.Hell}) {
        SCOPED_TRACE(side->GetGameObject()->Name);
        EXPECT_FALSE(side->GetGameObject()->ActiveSelf());
        ASSERT_EQ(side->_cards.size(), size_t(content::screens::shop::CardsPerSide));
        // Card i and item i are paired by index alone, so the sizes must match before the loop
        // below reads both lists.
        ASSERT_EQ(side->_items.size(), side->_cards.size());
        for (size_t i = 0; i < side->_cards.size(); ++i) {
            SCOPED_TRACE(i);
            auto* card = side->_cards[i].Get();
            auto* item = side->_items[i].Get();
            ASSERT_NE(card, nullptr);
            ASSERT_NE(item, nullptr);
            // Saved card states in the shop tests use the digits 0 to 3, which needs at least four
            // backgrounds. More would pass, but a null one does not.
            EXPECT_GE(card->_sprites.size(), 4u);
            for (auto& sprite : card->_sprites)
                EXPECT_NE(sprite, nullptr);
            // insert().second is false for a name already in the set. The set lives outside the
            // loop over sides, so a heaven card and a hell card may not share a name either.
            EXPECT_TRUE(names.insert(card->GetGameObject()->Name).second) << card->GetGameObject()->Name;
            EXPECT_TRUE(card->_moneyButton.IsAlive() && card->_rwButton.IsAlive());
            EXPECT_TRUE(card->_priceText.IsAlive() && card->_bgImage.IsAlive() &&
                        card->_objectImage.IsAlive());
            // Without this check three empty lists would pass the two size comparisons that
            // follow.
            EXPECT_FALSE(item->_materialsToBeChanged.empty());
            EXPECT_EQ(item->_lockedMaterials.size(), item->_materialsToBeChanged.size());
            EXPECT_EQ(item->_unlockedMaterials.size(), item->_materialsToBeChanged.size());
            EXPECT_TRUE(item->_normalObject.IsAlive() && item->_epicObject.IsAlive());
            ASSERT_TRUE(item->_cloudParent.IsAlive());
            // A live parent with no clouds under it would satisfy the line above, so the children
            // are counted too.
            EXPECT_GT(item->_cloudParent->GetTransform()->ChildCount(), 0);
            // Only the first card is free; each later one has a way to open.
            if (i == 0) {
                EXPECT_EQ(card->_price, 0);
            } else {
                EXPECT_GT(card->_price, 0);
                EXPECT_FALSE(card->_prerequisites.empty());
            }
        }
        // Buying the row in order opens every next card.
        for (size_t k = 1; k < side->_cards.size(); ++k) {
            // The states pile up: when k is 2, cards 1 and 2 are both Rewarded and card 3 is
            // tested. Rewarded is the state a plain purchase leaves, so no card may need an epic
            // upgrade before it opens. The message prints k + 1 because cards are numbered from 1.
            side->_cards[k - 1]->UICardState = ShopMeta::UICardState::Rewarded;
            EXPECT_TRUE(side->CheckPrerequsities(side->_cards[k]->_prerequisites)) << "card " << k + 1;
        }
    }
}

// Whether any state of the animator's controller plays a clip with this event.
bool HasEvent(engine::Animator* animator, std::string_view function, std::string_view text = {}) {
    // A missing animator or controller counts as "no event", so callers can pass GetComponent's
    // result unchecked and get a failed expectation instead of a crash.
    if (!animator || !animator->Controller()) return false;
    for (const auto& layer : animator->Controller()->Layers)
        for (const auto& state : layer.States) {
            if (!state.Clip) continue;
            for (const auto& event : state.Clip->Events) {
                if (event.FunctionName != function) continue;
                // get_if gives null when the argument holds another type, so a number never
                // matches a requested text.
                const auto* s = std::get_if<std::string>(&event.Argument);
                // An empty text accepts the event whatever its argument is. "OnAnimCompleted" is
                // looked up that way, while "OnAnimEvent" must also carry "Opened".
                if (text.empty() || (s && *s == text)) return true;
            }
        }
    return false;
}

// Follows the references from each side to its camera, chest and canvas, then checks the entry and
// back buttons that both sides share through one controller. Each link is asserted alive before
// anything behind it is read.
TEST(ShopContent, EachRoomHasItsCameraChestTimerInputAndWelcome) {
    EngineHarness h;
    content::screens::shop::BuiltShop shop = content::screens::shop::BuildShop();
    using Camera = ShopMeta::ShopMetaCamera;
    for (ShopMeta::ShopMetaMinigame* side : {shop.Heaven, shop.Hell}) {
        SCOPED_TRACE(side->GetGameObject()->Name);
        ASSERT_TRUE(side->_shopMetaCamera.IsAlive());
        engine::Vector3 start = side->_shopMetaCamera->GetTransform()->Position();
        // The authored start has to lie inside the camera's own bounds, edges included, and
        // exactly at its fixed height.
        EXPECT_GE(start.x, Camera::_xLeft);
        EXPECT_LE(start.x, Camera::_xRight);
        EXPECT_GE(start.z, Camera::_zLeft);
        EXPECT_LE(start.z, Camera::_zRight);
        EXPECT_FLOAT_EQ(start.y, Camera::_yPos);
        EXPECT_GT(side->_shopMetaCamera->_movementDepth, 0.0f);

        ASSERT_TRUE(side->_chest.IsAlive());
        auto* chest = side->_chest.Get();
        // Heaven's chest pays the primary score and hell's the secondary one, so this flag must
        // agree with the side.
        EXPECT_EQ(chest->IsPrimaryScore(), side->IsHeaven());
        ASSERT_TRUE(chest->_animator.IsAlive());
        EXPECT_TRUE(chest->_animator->HasParameter("Open", engine::AnimatorControllerParameterType::Trigger));
        // This proves that some state plays a clip with the event, not that the "Open" trigger
        // leads to that state.
        EXPECT_TRUE(HasEvent(chest->_animator.Get(), "OnAnimEvent", "Opened"));
        EXPECT_TRUE(chest->_animEventTriggerDetector.IsAlive());
        EXPECT_TRUE(chest->_moneyAmountText.IsAlive());
        ASSERT_TRUE(chest->_chestTimerBehaviour.IsAlive());
        auto* label = chest->_chestTimerBehaviour->text.Get();
        ASSERT_NE(label, nullptr);
        EXPECT_GT(label->GetTransform()->Position().y, chest->GetTransform()->Position().y);
        // The chest takes taps through the room's camera.
        EXPECT_NE(chest->GetComponent<engine::Collider>(), nullptr);
        EXPECT_EQ(chest->GetGameObject()->Layer(), content::screens::shop::RoomLayer);

        ASSERT_TRUE(side->_canvas.IsAlive());
        // Side and canvas each keep their own reference to the camera. They must be the same one,
        // or drags on the canvas would move a camera other than the room's.
        EXPECT_EQ(side->_canvas->_shopCamera.Get(), side->_shopMetaCamera.Get());
        ASSERT_TRUE(side->_canvas->_welcomeScreen.IsAlive());
        auto* welcome = side->_canvas->_welcomeScreen.Get();
        EXPECT_FALSE(welcome->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(HasEvent(welcome->GetComponent<engine::Animator>(), "OnAnimCompleted"));
    }
    ASSERT_NE(shop.Buttons, nullptr);
    EXPECT_EQ(shop.Manager->_shopMetaButtonsController.Get(), shop.Buttons);
    // The list holds addresses of the controller's own references, so the loop tests those members
    // themselves.
    for (auto* object :
         {&shop.Buttons->_heavenShopButtonObject, &shop.Buttons->_hellShopButtonObject,
          &shop.Buttons->_3secHeavenShopButtonObject, &shop.Buttons->_3secHellShopButtonObject,
          &shop.Buttons->_heavenShopBackButtonObject, &shop.Buttons->_hellShopBackButtonObject}) {
        ASSERT_TRUE(object->IsAlive());
        EXPECT_NE(object->Get()->GetComponent<engine::Animator>(), nullptr) << object->Get()->Name;
        EXPECT_NE(object->Get()->GetComponent<ShopButtonAnimatorEvents>(), nullptr) << object->Get()->Name;
    }
    for (auto* button : {&shop.Buttons->_heavenShopUIButton, &shop.Buttons->_hellShopUIButton,
                         &shop.Buttons->_heavenShopButton, &shop.Buttons->_hellShopButton,
                         &shop.Buttons->_3secHeavenShopButton, &shop.Buttons->_3secHellShopButton,
                         &shop.Buttons->_heavenShopBackButton, &shop.Buttons->_hellShopBackButton})
        EXPECT_TRUE(button->IsAlive());
}

} // namespace
} // namespace heist::testing
