/*
 * Assembles the whole shop under one root object. BuildShop registers the types and the layer
 * first, then builds the manager, the two rooms and the buttons, and links them through the
 * manager's fields. The sides differ only in their component type and their SideLook; the building
 * steps are shared.
 */
#include "content/screens/shop/ShopContent.h"

#include "content/minigames/shared/PrimitiveArt.h"
#include "content/screens/shop/ShopBuilders.h"
#include "engine/core/Layers.h"
#include "screens/shop/HeavenShopMetaMinigame.h"
#include "screens/shop/HellShopMetaMinigame.h"
#include "screens/shop/ShopMetaManager.h"
#include "screens/shop/ShopTypes.h"

namespace heist::content::screens::shop {

namespace {

// Fog starts 520 units from the camera and is complete at 1300; shadows end at 900, where the fog
// has already covered about half.
void Configure(ShopMeta::ShopMetaMinigame& side, const SideLook& look) {
    side._useSkyBoxAsEnvironmentLightingSource = false;
    side._ambientColor = look.Ambient;
    side._useCustomShadowDistance = true;
    side._customShadowDistance = 900.0f;
    side._useFog = true;
    side._fogColor = look.Fog;
    side._fogMode = engine::FogMode::Linear;
    side._fogStart = 520.0f;
    side._fogEnd = 1300.0f;
}

template <class Side> Side* BuildSide(engine::GameObject* parent, const SideLook& look) {
    engine::GameObject* room = engine::GameObject::Create(look.Name + "Room", parent);
    // Switched off before anything is added, so the side's component and the world, canvas and
    // cards below it are put together in an inactive tree.
    room->SetActive(false);
    auto* side = room->AddComponent<Side>();
    Configure(*side, look);
    BuildRoomWorld(art::Node("World", room), look, *side);
    BuildRoomCanvas(room, look, *side);
    BuildCardRow(room, look, *side);
    return side;
}

} // namespace

void RegisterShopContent() {
    ShopMeta::RegisterShopTypes();
    if (engine::LayerMask::NameToLayer(RoomLayerName) < 0)
        engine::LayerMask::SetLayerName(RoomLayer, RoomLayerName);
}

BuiltShop BuildShop() {
    RegisterShopContent();
    engine::GameObject* root = engine::GameObject::Create("ShopMeta");
    BuiltShop built;
    built.Manager = root->AddComponent<ShopMeta::ShopMetaManager>();
    built.Heaven = BuildSide<ShopMeta::HeavenShopMetaMinigame>(root, HeavenLook());
    built.Hell = BuildSide<ShopMeta::HellShopMetaMinigame>(root, HellLook());
    // The manager finds its rooms and buttons through these fields, and so does the harness, which
    // looks up nothing but the manager in the scene.
    built.Manager->_heavenShopMetaMiniGameManager = built.Heaven;
    built.Manager->_hellShopMetaMiniGameManager = built.Hell;
    built.Buttons = BuildShopButtons(root);
    built.Manager->_shopMetaButtonsController = built.Buttons;
    return built;
}

} // namespace heist::content::screens::shop
