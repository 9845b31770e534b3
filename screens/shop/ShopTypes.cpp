/*
 * Fills the engine's type registry with the shop's components and minigames so that they can be
 * looked up by text name. One function makes the registrations in a row, and some of them also
 * attach a base type, callable methods or static events. The text names are independent of the C++
 * ones: renaming a class leaves its string, and whatever data refers to that string, as it was. No
 * state is kept here, since the registry holds the result.
 */
#include "screens/shop/ShopTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/shop/ChestTimerBehaviour.h"
#include "screens/shop/HeavenShopMetaMinigame.h"
#include "screens/shop/HellShopMetaMinigame.h"
#include "screens/shop/ShopButtonAnimatorEvents.h"
#include "screens/shop/ShopCanvas.h"
#include "screens/shop/ShopMetaButtonsController.h"
#include "screens/shop/ShopMetaCamera.h"
#include "screens/shop/ShopMetaCloudParentBehaviour.h"
#include "screens/shop/ShopMetaItemBehaviour.h"
#include "screens/shop/ShopMetaManager.h"
#include "screens/shop/ShopMetaRewardedChestBehaviour.h"
#include "screens/shop/ShopMetaUICardBehaviour.h"
#include "screens/shop/WelcomeScreen.h"

namespace ShopMeta {

void RegisterShopTypes() {
    using engine::TypeRegistry;
    // The first type registered stands for the whole set, so a second call returns before anything
    // is registered twice. The name tested must stay equal to the one registered in the next
    // statement, and new types belong below this check.
    if (TypeRegistry::FindType("ShopMeta.ShopMetaManager")) return;
    TypeRegistry::Register<ShopMetaManager>("ShopMeta.ShopMetaManager")
        .StaticEvent("ShopOpened", ShopMetaManager::ShopOpened)
        .StaticEvent("ShopClosed", ShopMetaManager::ShopClosed);
    TypeRegistry::Register<ShopMetaMinigame>("ShopMeta.ShopMetaMinigame")
        .StaticEvent("ShopBoughtItem", ShopMetaMinigame::ShopBoughtItem);
    // ShopMetaMinigame is already registered when the two types derived from it name it as their
    // base.
    TypeRegistry::Register<HeavenShopMetaMinigame>("ShopMeta.HeavenShopMetaMinigame")
        .Base<ShopMetaMinigame>();
    TypeRegistry::Register<HellShopMetaMinigame>("ShopMeta.HellShopMetaMinigame").Base<ShopMetaMinigame>();
    // The compiler does not compare these strings with the animation data, so a mistyped or
    // renamed one still builds.
    TypeRegistry::Register<ShopMetaUICardBehaviour>("ShopMeta.ShopMetaUICardBehaviour")
        .Method("NormalFlipBreak", &ShopMetaUICardBehaviour::NormalFlipBreak)
        .Method("EpicFlip1Break", &ShopMetaUICardBehaviour::EpicFlip1Break)
        .Method("EpicFlip2Break", &ShopMetaUICardBehaviour::EpicFlip2Break);
    TypeRegistry::Register<ShopMetaItemBehaviour>("ShopMeta.ShopMetaItemBehaviour")
        .Method("WaitForEvolve2Break", &ShopMetaItemBehaviour::WaitForEvolve2Break)
        .Method("EvolveAnimEnd", &ShopMetaItemBehaviour::EvolveAnimEnd);
    TypeRegistry::Register<ShopMetaCloudParentBehaviour>("ShopMeta.ShopMetaCloudParentBehaviour");
    TypeRegistry::Register<ShopMetaCamera>("ShopMeta.ShopMetaCamera");
    TypeRegistry::Register<ShopMetaRewardedChestBehaviour>("ShopMeta.ShopMetaRewardedChestBehaviour")
        .StaticEvent("ChestOpened", ShopMetaRewardedChestBehaviour::ChestOpened);
    // This class lives in a longer namespace than the others, and its registered name spells that
    // out.
    TypeRegistry::Register<GameMechBehaviours::MetaMiniGames::ShopMeta::ChestTimerBehaviour>(
        "GameMechBehaviours.MetaMiniGames.ShopMeta.ChestTimerBehaviour");
    TypeRegistry::Register<ShopCanvas>("ShopMeta.ShopCanvas");
    TypeRegistry::Register<WelcomeScreen>("ShopMeta.WelcomeScreen")
        .Method("OnAnimCompleted", &WelcomeScreen::OnAnimCompleted);
    TypeRegistry::Register<ShopMetaButtonsController>("ShopMeta.ShopMetaButtonsController");
    // Registered without the ShopMeta prefix, so a lookup has to use the bare name.
    TypeRegistry::Register<ShopButtonAnimatorEvents>("ShopButtonAnimatorEvents")
        .Method("ShopButtonAnimationsDisableStarted",
                &ShopButtonAnimatorEvents::ShopButtonAnimationsDisableStarted)
        .Method("ShopButtonAnimationsDisableFinished",
                &ShopButtonAnimatorEvents::ShopButtonAnimationsDisableFinished)
        .Method("ShopButtonAnimationsEnableFinished",
                &ShopButtonAnimatorEvents::ShopButtonAnimationsEnableFinished);
}

} // namespace ShopMeta
