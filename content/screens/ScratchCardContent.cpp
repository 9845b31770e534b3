// The scratch card: a ticket of nine cells in a 3 x 3 grid and a catalogue
// of five prizes. It deals itself when it starts; there is no scratching yet,
// so the cells show what they were dealt (their scratch layers stay off).
#include "content/screens/RewardFeatureContent.h"
#include "content/screens/ScreenStyle.h"
#include "screens/Scratcher/Scratcher_Manager.h"

#include <memory>
#include <string>

namespace heist::content::screens {

namespace {

using engine::Vector2;
namespace p = palette;

// Makes the five prizes and hands out a copy of the list on each call. Each item pairs a name with
// an icon drawn in that prize's own colour.
std::vector<ScratcherItem> Catalogue() {
    auto prize = [](const char* name, std::shared_ptr<engine::Sprite> icon) {
        auto item = std::make_shared<ScratcherItems>();
        item->itemName = name;
        item->cardIcon = std::move(icon);
        return ScratcherItem(item);
    };
    // Filled on the first call only, so the icons are not drawn again for a later card.
    static const std::vector<ScratcherItem> catalogue = {
        prize("Gold", StarSprite(5, 0.45f, p::Gold)),
        prize("Diamond", PolygonSprite(4, engine::Color(0.35f, 0.8f, 0.98f, 1))),
        prize("Ruby", PolygonSprite(6, p::Red)),
        prize("Emerald", PolygonSprite(8, p::Green)),
        prize("Sapphire", StarSprite(8, 0.7f, p::Blue)),
    };
    return catalogue;
}

} // namespace

// Builds the card under the canvas and wires its components by hand: the manager points at the
// game play, which holds the catalogue and the list of cells. The root is left active, so the card
// shows without a screen manager opening it.
Scratcher_Meta::Scratcher_Manager* BuildScratchCard(engine::GameObject* canvas) {
    engine::GameObject* root = FillNode(canvas, "ScratchCard")->GetGameObject();
    // The dimming sheet is a raycast target, so taps beside the ticket stop here instead of
    // reaching what lies below.
    AddImage(root, engine::Color(0.03f, 0.04f, 0.09f, 0.7f), nullptr, true);
    auto* manager = root->AddComponent<Scratcher_Meta::Scratcher_Manager>();
    auto* gamePlay = root->AddComponent<Scratcher_Meta::Scratcher_GamePlay>();
    manager->_gamePlay = gamePlay;
    gamePlay->_scriptableItems = Catalogue();

    constexpr Vector2 size{900, 1160};
    engine::RectTransform* ticket = Node(root, "Ticket", {0.5f, 0.5f}, {0, 0}, size);
    AddImage(ticket->GetGameObject(), p::GoldDeep, RoundedBox(size.x, size.y, 60));
    // 28 units smaller each way, which leaves a gold rim of 14 units on every side.
    AddImage(Node(ticket->GetGameObject(), "Face", {0.5f, 0.5f}, {0, 0}, {size.x - 28, size.y - 28})
                 ->GetGameObject(),
             p::Paper, RoundedBox(size.x - 28, size.y - 28, 48));
    AddText(Node(ticket->GetGameObject(), "Title", {0.5f, 1}, {0, -90}, {820, 110})->GetGameObject(),
            "Scratch & win", 80, p::Ink, true);
    AddText(Node(ticket->GetGameObject(), "Rule", {0.5f, 1}, {0, -180}, {820, 70})->GetGameObject(),
            "Three of a kind wins", 44, p::InkSoft, false);
    constexpr float cell = 240, gap = 24;
    for (int i = 0; i < ScratchCellCount; ++i) {
        int row = i / 3, column = i % 3;
        // Cells step by 240 + 24 = 264 units around the middle cell at (0, -110). Cell 0 lands at
        // (-264, 154) and cell 8 at (264, -374); y falls as the row grows because up is positive.
        Vector2 at{float(column - 1) * (cell + gap), -110.0f - float(row - 1) * (cell + gap)};
        engine::RectTransform* c =
            Node(ticket->GetGameObject(), "Cell" + std::to_string(i + 1), {0.5f, 0.5f}, at, {cell, cell});
        AddImage(c->GetGameObject(), p::PaperShade, RoundedBox(cell, cell, 36));
        auto* behaviour = c->GetGameObject()->AddComponent<Scratcher_Meta::Scratcher_CellBehaviour>();
        // No sprite is given here, and the white tint leaves the colours of a later icon
        // unchanged.
        behaviour->_rewardImage = AddImage(
            Node(c->GetGameObject(), "Prize", {0.5f, 0.5f}, {0, 0}, {170, 170})->GetGameObject(), p::White);
        // Comes after the prize among the cell's children, so it covers the prize whenever it is
        // active.
        engine::GameObject* dirty = FillNode(c->GetGameObject(), "DirtyFace")->GetGameObject();
        AddImage(dirty, engine::Color(0.72f, 0.74f, 0.8f, 1), RoundedBox(cell, cell, 36));
        dirty->SetActive(false);
        behaviour->_dirtyFace = dirty;
        // Row by row from the top left: index i in this list is the node named "Cell" + (i + 1).
        gamePlay->_scratchableCells.push_back(behaviour);
    }
    return manager;
}

} // namespace heist::content::screens
