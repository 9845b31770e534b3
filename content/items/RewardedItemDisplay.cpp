/*
 * Turns a table of authored rows into the pictures, models and sky colours of the items a minigame
 * can reward, and attaches them to a running minigame. The list is built once, on first use, and
 * each row yields a drawn badge sprite and a registered template for the 3D shape.
 * ApplyRewardedItemDisplay looks up the game's kind in that list, copies the row's settings onto
 * the game and adds the art to its two item lists.
 */
#include "content/items/RewardedItemDisplay.h"

#include "content/minigames/shared/PrimitiveArt.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "game/MiniGames/MiniGameManager.h"

#include <algorithm>
#include <cmath>

namespace heist::content::items {

namespace {

using Managers::MiniGameTypes;
constexpr const char* Owner = "RewardedItems";
constexpr int PictureSize = 128;

// Each channel is clamped and then rounded to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and
// 1.2 gives 255. Alpha comes from the parameter; the colour's own is ignored.
engine::Color32 ToColor32(const engine::Color& c, float alpha) {
    auto b = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return engine::Color32(b(c.r), b(c.g), b(c.b), b(alpha));
}

// A round badge in the item's colour with a lighter core: reads at a glance on any plate.
std::shared_ptr<engine::Sprite> Badge(const std::string& name, const engine::Color& color) {
    auto tex =
        std::make_shared<engine::Texture2D>(PictureSize, PictureSize, engine::Color32(255, 255, 255, 0));
    // For a channel of 0.2 the lighter core gets 0.2 + 0.8 * 0.45 = 0.56 and the darker rim 0.2 *
    // 0.65 = 0.13.
    engine::Color light = engine::Color::Lerp(color, engine::Color(1, 1, 1, 1), 0.45f);
    engine::Color dark = engine::Color::Lerp(color, engine::Color(0, 0, 0, 1), 0.35f);
    // The centre lies between the two middle texels, at 63.5 for a size of 128, which keeps the
    // badge symmetric.
    float c = (PictureSize - 1) * 0.5f;
    for (int y = 0; y < PictureSize; ++y)
        for (int x = 0; x < PictureSize; ++x) {
            // The distance is 0 at the centre and 1 at the rim. On the middle row, x = 5 gives
            // about 0.92 and the dark ring, x = 10 about 0.84 and the plain colour, and x = 60
            // about 0.06 and the light core.
            float d = std::hypot(float(x) - c, float(y) - c) / c;
            // One texel of soft edge keeps the rim from stepping.
            float edge = std::clamp((1.0f - d) * c, 0.0f, 1.0f);
            // Texels outside the circle keep the transparent fill the texture was created with.
            if (edge <= 0) continue;
            const engine::Color& fill = d > 0.86f ? dark : (d < 0.42f ? light : color);
            tex->SetPixel(x, y, ToColor32(fill, edge));
        }
    tex->Apply();
    return engine::Sprite::FromTexture(tex, 100.0f, name);
}

// The builder runs whenever a copy is wanted, long after this call, so it captures the name,
// colour and shape by value. The template's name carries a prefix, but the object it builds bears
// the plain item name.
engine::Template DisplayTemplate(const std::string& name, const engine::Color& color,
                                 engine::PrimitiveType shape) {
    // Registered: a micro game showing the item builds its own copy by the object's name.
    engine::Template t("RewardedItem." + name, [name, color, shape] {
        engine::GameObject* root = engine::GameObject::CreateDetached(name);
        art::Shape(Owner, engine::Mesh::SharedPrimitive(shape), "Body", root, engine::Vector3::Zero(),
                   engine::Vector3(0.6f, 0.6f, 0.6f), color, engine::Vector3::Zero());
        return root;
    });
    engine::Template::Register(t);
    return t;
}

// The rows below are filled in by position, so a field added or moved here must be added or moved
// in every row. ItemColor serves both the badge and the 3D shape, which keeps the two recognisable
// as one item.
struct Authored {
    MiniGameTypes Kind;
    bool Is2D, Is3D;
    int Prize;
    engine::Color SkyTop, SkyHorizon;
    const char* ItemName;
    engine::Color ItemColor;
    engine::PrimitiveType Shape;
};

// Every kind has two items: the default (item 0) and one to win. Kinds are
// split over 2D, 3D and both, so micro games of either kind find levels.
// clang-format off
const Authored Table[] = {
    {MiniGameTypes::StealData,          true,  false, 0,   {0.16f, 0.22f, 0.42f, 1}, {0.52f, 0.66f, 0.86f, 1}, "Hacker Hoodie",  {0.22f, 0.74f, 0.52f, 1}, engine::PrimitiveType::Cube},
    {MiniGameTypes::ThiefRunner,        true,  false, 0,   {0.25f, 0.50f, 0.86f, 1}, {0.78f, 0.88f, 0.98f, 1}, "Ninja Sneakers", {0.93f, 0.36f, 0.30f, 1}, engine::PrimitiveType::Capsule},
    {MiniGameTypes::WobbleThief,        false, true,  60,  {0.30f, 0.28f, 0.55f, 1}, {0.86f, 0.72f, 0.80f, 1}, "Striped Sweater",{0.96f, 0.62f, 0.16f, 1}, engine::PrimitiveType::Cube},
    {MiniGameTypes::DogEscape,          true,  true,  80,  {0.30f, 0.60f, 0.92f, 1}, {0.86f, 0.93f, 0.98f, 1}, "Bone Backpack",  {0.62f, 0.40f, 0.24f, 1}, engine::PrimitiveType::Capsule},
    {MiniGameTypes::DodgeThief,         true,  false, 0,   {0.40f, 0.22f, 0.50f, 1}, {0.96f, 0.68f, 0.58f, 1}, "Rubber Suit",    {0.95f, 0.80f, 0.20f, 1}, engine::PrimitiveType::Sphere},
    {MiniGameTypes::LaserCut,           true,  false, 50,  {0.10f, 0.12f, 0.26f, 1}, {0.40f, 0.30f, 0.58f, 1}, "Ruby Laser",     {0.90f, 0.18f, 0.30f, 1}, engine::PrimitiveType::Cylinder},
    {MiniGameTypes::DroneRobbery,       true,  true,  100, {0.36f, 0.62f, 0.95f, 1}, {0.95f, 0.88f, 0.72f, 1}, "Gold Drone",     {1.00f, 0.77f, 0.18f, 1}, engine::PrimitiveType::Sphere},
    {MiniGameTypes::VerticalDodgeThief, true,  false, 0,   {0.20f, 0.44f, 0.70f, 1}, {0.70f, 0.90f, 0.92f, 1}, "Spider Gloves",  {0.56f, 0.26f, 0.82f, 1}, engine::PrimitiveType::Sphere},
    {MiniGameTypes::SpyDart,            true,  false, 120, {0.14f, 0.30f, 0.30f, 1}, {0.60f, 0.84f, 0.72f, 1}, "Silver Dart",    {0.80f, 0.84f, 0.90f, 1}, engine::PrimitiveType::Cone},
    {MiniGameTypes::Getaway,            false, true,  0,   {0.95f, 0.50f, 0.30f, 1}, {0.99f, 0.85f, 0.60f, 1}, "Red Racer",      {0.88f, 0.16f, 0.14f, 1}, engine::PrimitiveType::Cube},
};
// clang-format on

std::shared_ptr<engine::Material> Sky(const engine::Color& top, const engine::Color& horizon) {
    auto sky = std::make_shared<engine::Material>(engine::MaterialKind::Skybox, "RewardedItemsSky");
    sky->SetColor("_TopColor", top);
    // The horizon colour is used for the bottom as well, so the gradient runs only from the
    // horizon upwards.
    sky->SetColor("_HorizonColor", horizon);
    sky->SetColor("_BottomColor", horizon);
    sky->SetFloat("_Exponent", 1.4f);
    return sky;
}

} // namespace

const std::vector<RewardedItemDisplay>& RewardedItemDisplays() {
    // Built on the first call and kept for the rest of the program, so templates are registered
    // once and references or pointers into the list stay valid. The engine must be able to create
    // textures and templates by then.
    static const std::vector<RewardedItemDisplay> displays = [] {
        std::vector<RewardedItemDisplay> out;
        for (const Authored& a : Table) {
            RewardedItemDisplay d;
            d.Kind = a.Kind;
            d.ShowIs2D = a.Is2D;
            d.ShowIs3D = a.Is3D;
            d.Prize = a.Prize;
            d.SkyTop = a.SkyTop;
            d.SkyHorizon = a.SkyHorizon;
            // The item's name goes to the entry, the sprite and the template alike, so all three
            // can be matched by it. Each row adds one item.
            d.Items.push_back({a.ItemName, a.ItemColor, Badge(a.ItemName, a.ItemColor),
                               DisplayTemplate(a.ItemName, a.ItemColor, a.Shape)});
            out.push_back(std::move(d));
        }
        return out;
    }();
    return displays;
}

// Null for a kind with no row in the table; otherwise a pointer into the lasting list, which the
// caller must not free.
const RewardedItemDisplay* FindRewardedItemDisplay(Managers::MiniGameTypes kind) {
    for (const RewardedItemDisplay& d : RewardedItemDisplays())
        if (d.Kind == kind) return &d;
    return nullptr;
}

// A kind without a display, or a null root, leaves the game untouched. Both item lists are
// appended to and a new holder is made each time, so call it once per minigame instance.
void ApplyRewardedItemDisplay(GameMechBehaviours::MiniGames::MiniGameManager& game, engine::GameObject* root,
                              bool withSky) {
    const RewardedItemDisplay* d = FindRewardedItemDisplay(game._gameType);
    if (!d || !root) return;
    game._hasRewardedObjects = true;
    game.RewardedObjectsShowIs2D = d->ShowIs2D;
    game.RewardedObjectsShowIs3D = d->ShowIs3D;
    game.ObjectPrizeForSashimiWithMoney = d->Prize;
    // A sky the game already has is kept; the row's colours only fill the gap.
    if (withSky && !game._customSkyBox) game._customSkyBox = Sky(d->SkyTop, d->SkyHorizon);
    engine::GameObject* holder = engine::GameObject::Create("RewardedItems", root);
    // Switched off before any item is put under it, so the models stay hidden in the hierarchy
    // until something shows them elsewhere.
    holder->SetActive(false);
    for (const RewardedItemArt& item : d->Items) {
        game.RewardedObjectSpritesHideable.Object.push_back(item.Picture);
        engine::GameObject* shown = item.Display.BuildDetached();
        if (!shown) continue;
        // False keeps the item's local position, rotation and scale as its template authored them,
        // whatever the holder's place in the world.
        shown->GetTransform()->SetParent(holder->GetTransform(), false);
        game.RewardedGameObjectsHideable.Object.push_back(engine::Ref<engine::GameObject>(shown));
    }
}

} // namespace heist::content::items
