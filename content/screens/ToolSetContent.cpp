// The tool strip: three buttons low on the screen, and the three tools they
// choose between, drawn large above it (only the chosen one shows).
#include "content/screens/RewardFeatureContent.h"
#include "content/screens/ScreenAnimations.h"
#include "content/screens/ScreenStyle.h"
#include "screens/Managers/UIManager.h"
#include "screens/RewardedObject/ToolSetHandler.h"
#include "screens/RewardedObject/ToolSetUi.h"

#include <string>

namespace heist::content::screens {

namespace {

using engine::Vector2;
namespace p = palette;
namespace ro = GameMechBehaviours::RewardedObject;

// One tool's name, colour and star shape; Points and Inner go straight to StarSprite.
struct ToolLook {
    const char* Name;
    engine::Color Color;
    int Points;
    float Inner;
};

// The index here is the tool's identity throughout: it picks the card, the button and the
// handler's entry. It also decides the terms, since tool 0 gets no lock, tool 1 a coin price and
// tool 2 a video tag, so reordering changes which tool is free.
constexpr ToolLook Tools[ro::ToolSetUi::ToolCount] = {
    {"Crowbar", {0.55f, 0.6f, 0.7f, 1}, 6, 0.87f},
    {"Drill", {1.0f, 0.77f, 0.18f, 1}, 8, 0.62f},
    {"Laser", {0.93f, 0.3f, 0.32f, 1}, 5, 0.45f},
};

std::shared_ptr<engine::Sprite> ToolIcon(const ToolLook& look) {
    return StarSprite(look.Points, look.Inner, look.Color);
}

// A small label on a pill.
engine::GameObject* Tag(engine::GameObject* parent, const char* name, Vector2 position, Vector2 size,
                        const engine::Color& color, const std::string& text,
                        engine::ui::Text** label = nullptr) {
    // Half the height as corner radius rounds the ends fully: a 70 high tag gets a radius of 35.
    // The text object is handed back through `label` only when the caller asks for it.
    engine::RectTransform* tag = Node(parent, name, {0.5f, 0}, position, size);
    AddImage(tag->GetGameObject(), color, RoundedBox(size.x, size.y, size.y * 0.5f));
    auto* t = AddText(FillNode(tag->GetGameObject(), "Label")->GetGameObject(), text, 38, p::White, true);
    if (label) *label = t;
    return tag->GetGameObject();
}

} // namespace

// Builds the strip under `canvas` and returns its handler. The HUD panel should exist before this
// call: the root takes its sibling index and so draws beneath it. Without a UIManager or that
// panel, the root simply stays where FillNode put it.
ro::ToolSetHandler* BuildToolSet(engine::GameObject* canvas) {
    engine::GameObject* root = FillNode(canvas, "ToolSet")->GetGameObject();
    auto* handler = root->AddComponent<ro::ToolSetHandler>();
    auto* ui = root->AddComponent<ro::ToolSetUi>();
    handler->_toolSetUi = ui;
    // The price tags below print this same constant, so the amount shown matches the handler's.
    handler->_coinObjectPrice = ToolPrice;
    ui->_toolSetHandler = handler;
    ui->_regularColor = p::Paper;
    ui->_selectedColor = p::Gold;

    // Over the level, under the HUD.
    if (auto* manager = canvas->GetComponent<Managers::UIManager>())
        if (auto* hud = manager->GetPanelUI<UI::Panels::PanelUI>(Managers::UIManager::PanelTypes::GamePanel))
            root->GetTransform()->SetSiblingIndex(hud->GetGameObject()->GetTransform()->GetSiblingIndex());
    // The level dims behind the tools so they read over any level (touches pass).
    AddImage(FillNode(root, "Dim")->GetGameObject(), engine::Color(0.03f, 0.04f, 0.09f, 0.45f));
    // The tool in use, just above the strip: one picture per tool in the same
    // place, only the chosen one shown.
    engine::RectTransform* stage = Node(root, "Tools", {0.5f, 0}, {0, 660}, {580, 250}, {0.5f, 0});
    // The handler's entries are indexed, not appended, so it must already hold one for each tool.
    for (int i = 0; i < ro::ToolSetUi::ToolCount; ++i) {
        engine::RectTransform* piece = FillNode(stage->GetGameObject(), Tools[i].Name);
        engine::GameObject* g = piece->GetGameObject();
        AddImage(g, p::Paper, RoundedBox(580, 250, 60));
        AddImage(Node(g, "Picture", {0, 0.5f}, {40, 0}, {170, 170}, {0, 0.5f})->GetGameObject(), p::White,
                 ToolIcon(Tools[i]));
        AddText(Node(g, "Name", {1, 0.5f}, {-36, 0}, {330, 100}, {1, 0.5f})->GetGameObject(), Tools[i].Name,
                62, p::Ink, true);
        handler->_rewardedObjects[size_t(i)].ObjectPieces.push_back(piece);
        handler->_rewardedObjects[size_t(i)].Icon = ToolIcon(Tools[i]);
    }

    // The strip.
    constexpr Vector2 stripSize{960, 330};
    // Its bottom is at 300 and it is 330 high, so it ends at 630 and leaves 30 units below the
    // tool cards at 660.
    engine::RectTransform* strip = Node(root, "Strip", {0.5f, 0}, {0, 300}, stripSize, {0.5f, 0});
    ui->_mainFrame = strip->GetGameObject();
    AddImage(strip->GetGameObject(), engine::Color(0.05f, 0.06f, 0.11f, 0.92f),
             RoundedBox(stripSize.x, stripSize.y, 60));
    ui->_buttonAnimators = AddAnimator(strip->GetGameObject(), "tool_strip", false);
    // Each pass adds exactly one entry to the ui's button, frame, icon, lock and tag lists, which
    // keeps them aligned by tool index.
    for (int i = 0; i < ro::ToolSetUi::ToolCount; ++i) {
        std::string name = "Tool" + std::to_string(i);
        // Centres at -300, 0 and 300 leave gaps of 60 between slots 240 wide.
        engine::RectTransform* slot =
            Node(strip->GetGameObject(), name, {0.5f, 0.5f}, {float(i - 1) * 300.0f, 20}, {240, 240});
        engine::GameObject* s = slot->GetGameObject();
        // The only raycast target in the slot, so taps on the icon, lock or tag aren't caught by
        // those pictures. The face is 212 wide, leaving a 14 unit border of this image visible as
        // the selection frame.
        auto* frame = AddImage(s, p::Paper, RoundedBox(240, 240, 48), true);
        auto* button = s->AddComponent<engine::ui::Button>();
        button->TargetGraphic = frame;
        ui->_selectionButtons.push_back(button);
        ui->_selectedFrameRenderers.push_back(frame);
        auto* face = AddImage(Node(s, "Face", {0.5f, 0.5f}, {0, 0}, {212, 212})->GetGameObject(), p::Night,
                              RoundedBox(212, 212, 36));
        (void)face;
        // Made without a sprite; the tool's picture is kept in the handler's Icon.
        ui->_iconImages.push_back(
            AddImage(Node(s, "Icon", {0.5f, 0.5f}, {0, 8}, {150, 150})->GetGameObject(), p::White));

        engine::GameObject* lock = nullptr;
        engine::GameObject* tag = nullptr;
        if (i > 0) {
            lock = Node(s, "Lock", {0.5f, 0.5f}, {0, 0}, {212, 212})->GetGameObject();
            AddImage(lock, engine::Color(0.05f, 0.06f, 0.11f, 0.55f), RoundedBox(212, 212, 36));
            // The body is added after the ring and drawn over its lower part: the ring spans -1 to
            // 69 and the body ends at 30, so just an arch shows above.
            AddImage(Node(lock, "Shackle", {0.5f, 0.5f}, {0, 34}, {70, 70})->GetGameObject(), p::White,
                     Ring(0.22f));
            AddImage(Node(lock, "Body", {0.5f, 0.5f}, {0, -6}, {96, 72})->GetGameObject(), p::White,
                     RoundedBox(96, 72, 14));
        }
        if (i == 1) {
            tag = Node(s, "PriceTag", {0.5f, 0}, {0, -20}, {210, 70})->GetGameObject();
            engine::ui::Text* available = nullptr;
            engine::ui::Text* locked = nullptr;
            // Two versions of the price, green and grey, each with its own label so the ui can
            // address them separately.
            ui->_priceTagAvailable =
                Tag(tag, "Available", {0, 0}, {210, 70}, p::GreenDeep, std::to_string(ToolPrice), &available);
            ui->_priceTagLocked =
                Tag(tag, "Locked", {0, 0}, {210, 70}, p::InkSoft, std::to_string(ToolPrice), &locked);
            ui->_coinItemPriceAvailable = available;
            ui->_coinItemPriceLocked = locked;
        } else if (i == 2) {
            tag = Tag(s, "VideoTag", {0, -20}, {210, 70}, p::Blue, "\u25B6 Free");
            ui->_rewardedAnimator = AddAnimator(s, "tool_attention", false);
        }
        // A null is stored where a tool has no lock or tag; skipping it would shift later tools to
        // the wrong index.
        ui->_locks.push_back(lock ? dynamic_cast<engine::RectTransform*>(lock->GetTransform()) : nullptr);
        ui->_tags.push_back(tag ? dynamic_cast<engine::RectTransform*>(tag->GetTransform()) : nullptr);
    }
    // Hides the strip alone; the root stays active.
    strip->GetGameObject()->SetActive(false);
    return handler;
}

} // namespace heist::content::screens
