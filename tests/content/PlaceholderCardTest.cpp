// The placeholder card most kinds still show: its text fits the screen on
// every phone shape (the longest placeholder kind name included), its level number is
// the one the HUD shows, and the drag square keeps clear of the text.
#include "content/LevelRecords.h"
#include "content/MiniGameContent.h"
#include "content/placeholder/PlaceholderDragSquare.h"
#include "content/placeholder/PlaceholderMiniGame.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Config/GameConfig.h"
#include "screens/Panels/GamePanelUI.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PlaceholderRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using heist::content::PlaceholderDragSquare;
using heist::content::PlaceholderMiniGame;
using heist::testing::GameHarness;

struct Shape {
    const char* Name;
    int Width, Height;
};

// The built-in order's level codes whose kinds still show the placeholder,
// the one with the longest kind name last.
std::vector<std::string> PlaceholderTokensLongestNameLast() {
    std::vector<std::pair<size_t, std::string>> found;
    for (const auto& token : GameConfig::LocalLevelOrderArray()) {
        auto parsed = GameConfig::ParseLevelOrderText("\"" + token + "\"");
        if (!parsed || parsed->Levels.empty()) continue;
        auto kind = heist::content::KindOfLevel(parsed->Levels.front());
        if (!kind) continue;
        // The level alone: its card, without the micro game a token may name.
        found.emplace_back(Managers::NameOf(*kind).size(),
                           std::string(GameMechBehaviours::Level::Enums::NameOf(parsed->Levels.front())));
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> tokens;
    for (auto& f : found)
        tokens.push_back(f.second);
    return tokens;
}

// Screen-space box of a rect (the card's canvas draws in screen pixels).
engine::Rect ScreenBox(const engine::GameObject* go) {
    auto corners = go->GetComponent<engine::RectTransform>()->GetWorldCorners();
    float x0 = corners[0].x, y0 = corners[0].y, x1 = corners[2].x, y1 = corners[2].y;
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

class PlaceholderCard : public ::testing::TestWithParam<Shape> {
protected:
    void TearDown() override { engine::Screen::SetResolution(720, 1280, false); }
};

TEST_P(PlaceholderCard, TheTextFitsAndTheSquareKeepsClearOfIt) {
    const Shape& shape = GetParam();
    engine::Screen::SetResolution(shape.Width, shape.Height, false);
    // The longest kind name of the road plays its card at level 2.
    GameHarness h;
    auto tokens = PlaceholderTokensLongestNameLast();
    ASSERT_GE(tokens.size(), 2u);
    ASSERT_TRUE(heist::testing::UsePlaceholderCards("\"" + tokens.front() + "\",\"" + tokens.back() + "\""));
    h.Boot();
    ASSERT_TRUE(h.WinCurrentLevel());
    ASSERT_TRUE(h.WaitForNextLevel());
    h.Seconds(0.3);
    auto* card = dynamic_cast<PlaceholderMiniGame*>(h.Current());
    ASSERT_NE(card, nullptr);
    engine::ui::Text* label = card->_label.Get();
    ASSERT_NE(label, nullptr);
    SCOPED_TRACE(label->GetText());
    // The number the HUD shows.
    EXPECT_NE(label->GetText().find("level 2"), std::string::npos);
    auto* hud = GameManager::UIManager()->GetPanelUI<UI::Panels::GamePanelUI>(
        Managers::UIManager::PanelTypes::GamePanel);
    EXPECT_EQ(hud->_levelText->GetText(), "Level 2");

    // Never cut at the edges: the laid-out text lies inside the screen.
    engine::Rect box = ScreenBox(label->GetGameObject());
    engine::Vector2 size = label->PreferredSize();
    float centreX = box.x + box.width * 0.5f, centreY = box.y + box.height * 0.5f;
    EXPECT_GE(centreX - size.x * 0.5f, 0.0f);
    EXPECT_LE(centreX + size.x * 0.5f, float(shape.Width));
    EXPECT_LE(size.y, box.height + 0.5f);
    // The square stays below the text.
    auto* square = card->GetGameObject()->GetComponentInChildren<PlaceholderDragSquare>();
    ASSERT_NE(square, nullptr);
    engine::Rect piece = ScreenBox(square->GetGameObject());
    EXPECT_LE(piece.y + piece.height, centreY - size.y * 0.5f);
    EXPECT_GE(piece.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PlaceholderCard,
                         ::testing::Values(Shape{"9x16", 360, 640}, Shape{"9x19_5", 360, 780},
                                           Shape{"3x4", 480, 640}, Shape{"9x19_5_large", 1080, 2340}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
