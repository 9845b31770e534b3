/*
 * Builds the row of item cards at the bottom of a room, and defines Child and ShopCanvasObject,
 * which the buttons' builder uses as well. BuildCardRow sizes a shelf from the number of items and
 * calls BuildCard for them in order. BuildCard fills in a ShopMetaUICardBehaviour and appends it
 * to the side's _cards, so a card's place in that list is its item's index. A card leaves here
 * looking locked: the lock is on, while the picture and the three markers are off.
 */
#include "content/screens/ScreenAnimations.h"
#include "content/screens/ScreenStyle.h"
#include "content/screens/shop/ShopArt.h"
#include "content/screens/shop/ShopBuilders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "screens/shop/ShopMetaMinigame.h"
#include "screens/shop/ShopMetaUICardBehaviour.h"

#include <string>

namespace heist::content::screens::shop {

namespace {

namespace p = palette;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Below the screens' canvas (100): the HUD stays over the room.
constexpr int RoomCanvasSortingOrder = 50;
// Six cards fit the narrowest phone's canvas (about 980 units wide at 9:19.5).
constexpr float CardWidth = 144, CardHeight = 232, CardGap = 10;
constexpr float MarkerWidth = 128, MarkerHeight = 52;

// Shackle and body are both 62 high and their centres lie 42 apart, so the body covers the lowest
// 20 units of the ring and only the arch stands out.
GameObject* BuildLock(GameObject* face) {
    GameObject* lock = Child(face, "Lock", {0.5f, 0.5f}, {0, -6}, {96, 110});
    Color metal(0.16f, 0.17f, 0.24f, 0.9f);
    AddImage(Child(lock, "Shackle", {0.5f, 0.5f}, {0, 22}, {62, 62}), metal, Ring(0.24f));
    AddImage(Child(lock, "Body", {0.5f, 0.5f}, {0, -20}, {82, 62}), metal, RoundedBox(82, 62, 14));
    AddImage(Child(lock, "Keyhole", {0.5f, 0.5f}, {0, -16}, {18, 18}), Color(1, 1, 1, 0.85f), Disc());
    return lock;
}

void BuildCard(GameObject* row, const SideLook& look, size_t index, ShopMeta::ShopMetaMinigame& side) {
    const ItemLook& item = look.Items[index];
    // Cards step by 144 + 10 = 154 units from the row's left edge: index 0 lies at 0, index 5 at
    // 770, ending at 914. The names count from 1.
    GameObject* root = Child(row, look.Name + "Card" + std::to_string(index + 1), {0, 0.5f},
                             {float(index) * (CardWidth + CardGap), 0}, {CardWidth, CardHeight}, {0, 0.5f});
    auto* card = root->AddComponent<ShopMeta::ShopMetaUICardBehaviour>();
    AddAnimator(root, "shop_card", true);
    // One background per colour pair, in the order of the look's list. There must be at least one,
    // because front() below takes the first as the starting background.
    for (const auto& colors : look.CardStates)
        card->_sprites.push_back(GradientBox(CardWidth, CardHeight, 26, colors[0], colors[1]));
    card->_price = item.Price;
    card->_prerequisites = item.Prerequisites;
    card->AnimationSequence = FlightTo(index);
    card->_normalObjectSprite = Badge(item.Main, item.Accent);
    // The epic badge is the same item with its main colour moved 35 percent towards the side's
    // epic tint, and the glow colour in place of the accent.
    card->_epicObjectSprite = Badge(Color::Lerp(item.Main, look.EpicTint, 0.35f), look.Glow);

    GameObject* face = FillNode(root, "Face")->GetGameObject();
    GameObject* background = FillNode(face, "Background")->GetGameObject();
    card->_bgImage = AddImage(background, p::White, card->_sprites.front(), true);
    auto* buy = background->AddComponent<engine::ui::Button>();
    buy->TargetGraphic = card->_bgImage;
    card->_moneyButton = buy;

    AddText(Child(face, "Name", {0.5f, 1}, {0, -10}, {CardWidth - 8, 40}, {0.5f, 1}), item.Name, 25, p::White,
            true);
    // The picture and the lock share the middle of the card, so the picture stays off while the
    // lock shows.
    GameObject* picture = Child(face, "Picture", {0.5f, 0.5f}, {0, 12}, {96, 96});
    card->_objectImage = AddImage(picture, p::White, card->_normalObjectSprite);
    picture->SetActive(false);
    card->_lockedButton = BuildLock(face);

    GameObject* price = Child(face, "Price", {0.5f, 0}, {0, 12}, {MarkerWidth, MarkerHeight}, {0.5f, 0});
    AddImage(price, Color(1, 1, 1, 0.94f), RoundedBox(MarkerWidth, MarkerHeight, MarkerHeight * 0.5f));
    // The coin covers 7 to 41 from the left. The text box is 128 - 46 = 82 wide and ends 6 before
    // the right edge, so it starts at 40, just where the coin ends.
    AddImage(Child(price, "Coin", {0, 0.5f}, {7, 0}, {34, 34}, {0, 0.5f}), look.Coin, Disc());
    card->_priceText =
        AddText(Child(price, "Text", {1, 0.5f}, {-6, 0}, {MarkerWidth - 46, MarkerHeight}, {1, 0.5f}), "", 30,
                p::Ink, true);
    card->_priceButton = price;

    GameObject* rewarded =
        Child(face, "Rewarded", {0.5f, 0}, {0, 12}, {MarkerWidth, MarkerHeight}, {0.5f, 0});
    card->_rwButton = AddButton(rewarded, p::Green, "\u25B6 Epic", 26, p::White, MarkerHeight * 0.5f);
    card->_rewardedButton = rewarded;

    GameObject* tick = Child(face, "Tick", {0.5f, 0}, {0, 12}, {MarkerHeight, MarkerHeight}, {0.5f, 0});
    AddImage(tick, p::GreenDeep, Disc());
    AddText(FillNode(tick, "Mark")->GetGameObject(), "\u2713", 36, p::White, true);
    card->_tickButton = tick;
    // Price, video button and tick stand on the same spot, 12 units above the card's bottom edge.
    // Two of them active at once would overlap.
    for (GameObject* marker : {price, rewarded, tick})
        marker->SetActive(false);
    side._cards.push_back(card);
}

} // namespace

GameObject* Child(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                  Vector2 pivot) {
    return Node(parent, name, anchor, position, size, pivot)->GetGameObject();
}

// Sizes and positions under this canvas are in units of a 1080 by 1920 screen. The match value of
// 0.5 weighs width and height equally when the real screen has another shape.
GameObject* ShopCanvasObject(GameObject* parent, const std::string& name, int sortingOrder) {
    GameObject* canvasObject = GameObject::Create(name, parent);
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->SortingOrder = sortingOrder;
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = Vector2(1080, 1920);
    scaler->MatchWidthOrHeight = 0.5f;
    return canvasObject;
}

void BuildCardRow(GameObject* room, const SideLook& look, ShopMeta::ShopMetaMinigame& side) {
    GameObject* canvasObject = ShopCanvasObject(room, look.Name + "Cards", RoomCanvasSortingOrder);

    // Six items give 6 * 144 + 5 * 10 = 914, and the shelf adds 12 on either side for 938. The
    // list must not be empty: size() is unsigned, so size() - 1 would wrap round to a huge number.
    float rowWidth = float(look.Items.size()) * CardWidth + float(look.Items.size() - 1) * CardGap;
    GameObject* shelf =
        Child(canvasObject, "Shelf", {0.5f, 0}, {0, 16}, {rowWidth + 24, CardHeight + 24}, {0.5f, 0});
    AddImage(shelf, Color(0.05f, 0.06f, 0.11f, 0.42f), RoundedBox(rowWidth + 24, CardHeight + 24, 30));
    GameObject* row = Child(shelf, "Row", {0.5f, 0.5f}, {0, 0}, {rowWidth, CardHeight});
    for (size_t i = 0; i < look.Items.size(); ++i)
        BuildCard(row, look, i, side);
}

} // namespace heist::content::screens::shop
