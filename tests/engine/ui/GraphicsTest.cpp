/*
 * Checks the geometry and text runs that UI graphics produce: fill shapes and their UVs, rich text
 * parsing, text layout, the overlay's draw list and debug labels. Most tests build a canvas
 * through the fixture, put a graphic on it, set its fields and then ask for a mesh, a layout or a
 * draw list to measure. Meshes and layouts are in the rect's own space, so tests that name exact
 * points first move the pivot to the lower-left corner. Draw lists are in screen pixels with y
 * counting up from the bottom. The parser is tested directly, without a canvas.
 */
#include "tests/engine/ui/UITestSupport.h"

#include "engine/ui/DebugGui.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <algorithm>

using namespace engine;
using namespace engine::ui;
using heist::testing::UITest;

namespace {

// An empty subclass gives these tests a suite name of their own while they keep the helpers of
// UITest.
class FilledImage : public UITest {};

// Looks through all parts of the mesh and allows a small distance, since cut points are computed
// in floating point. An empty mesh has no vertex and gives false.
bool HasVertex(const UIMesh& m, Vector2 p) {
    for (auto& part : m.Parts)
        for (auto& v : part.Vertices)
            if ((v.Position - p).Magnitude() < 1e-3f) return true;
    return false;
}

TEST_F(FilledImage, RadialAndLinearFillsCoverTheirShareOfTheRect) {
    struct Case {
        const char* Name;
        FillMethod Method;
        // What the number means depends on the method. In these rows 0 is the bottom for Radial360
        // and the left for Horizontal; 1 is the right for Horizontal and the top for Vertical; 2
        // is the top for Radial360.
        int Origin;
        bool Clockwise;
        float Amount;
        // Equals Amount in every row, but for radial fills only because the sweeps end at a corner
        // or an edge's middle. From the top, 0.125 gives the triangle (100, 50), (100, 100), (200,
        // 100): 2500 of 20000. A sweep ending elsewhere would need its own share.
        float AreaShare;
        std::vector<Vector2> Vertices; // in the 200x100 rect at (0,0)
        // Corners outside the fill. They catch a sweep that covers the right area but turns the
        // wrong way or starts at the wrong side.
        std::vector<Vector2> Absent;
    } cases[] = {
        // From the bottom, clockwise: down the middle to the lower-left corner, up to the left middle.
        {"radial360 0.25 cw",
         FillMethod::Radial360,
         0,
         true,
         0.25f,
         0.25f,
         {{100, 50}, {100, 0}, {0, 0}, {0, 50}},
         {{200, 0}, {0, 100}}},
        {"radial360 0.75 cw",
         FillMethod::Radial360,
         0,
         true,
         0.75f,
         0.75f,
         {{100, 50}, {100, 0}, {0, 0}, {0, 100}, {200, 100}, {200, 50}},
         {{200, 0}}},
        {"radial360 0.25 ccw",
         FillMethod::Radial360,
         0,
         false,
         0.25f,
         0.25f,
         {{100, 0}, {200, 0}, {200, 50}},
         {{0, 0}}},
        {"radial360 0.125 from top",
         FillMethod::Radial360,
         2,
         true,
         0.125f,
         0.125f,
         {{100, 100}, {200, 100}},
         {{200, 0}}},
        {"radial90 0.5",
         FillMethod::Radial90,
         0,
         true,
         0.5f,
         0.5f,
         {{0, 0}, {0, 100}, {200, 100}},
         {{200, 0}}},
        {"radial180 0.5",
         FillMethod::Radial180,
         0,
         true,
         0.5f,
         0.5f,
         {{100, 0}, {0, 0}, {0, 100}, {100, 100}},
         {{200, 100}}},
        {"horizontal 0.3 from left",
         FillMethod::Horizontal,
         0,
         true,
         0.3f,
         0.3f,
         {{0, 0}, {60, 100}},
         {{200, 0}}},
        {"horizontal 0.3 from right",
         FillMethod::Horizontal,
         1,
         true,
         0.3f,
         0.3f,
         {{140, 0}, {200, 100}},
         {{0, 0}}},
        {"vertical 0.5 from top", FillMethod::Vertical, 1, true, 0.5f, 0.5f, {{0, 50}, {200, 100}}, {{0, 0}}},
        {"empty", FillMethod::Radial360, 0, true, 0.0f, 0.0f, {}, {}},
    };
    auto* canvas = MakeCanvas("Canvas");
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* img = MakeImage(c.Name, Go(canvas), Rect(0, 0, 200, 100));
        // Puts the origin of the rect's own space in its lower-left corner, which the points in
        // the table count from.
        img->GetRectTransform()->SetPivot({0, 0});
        img->Type = ImageType::Filled;
        img->FillMethod = c.Method;
        img->FillOrigin = c.Origin;
        img->FillClockwise = c.Clockwise;
        img->SetFillAmount(c.Amount);
        UIMesh mesh;
        img->PopulateMesh(mesh);
        // A 0.25 fill must cover 5000 square pixels. The empty row lists no points, so this is its
        // only check.
        EXPECT_NEAR(mesh.Area(), c.AreaShare * 200 * 100, 1.0f);
        for (auto& v : c.Vertices)
            EXPECT_TRUE(HasVertex(mesh, v)) << v.x << "," << v.y;
        for (auto& v : c.Absent)
            EXPECT_FALSE(HasVertex(mesh, v)) << v.x << "," << v.y;
    }
}

TEST_F(FilledImage, UVsFollowTheCropOfASprite) {
    auto tex = std::make_shared<Texture2D>(64, 32);
    // The sprite covers the whole texture, so U runs from 0 to 1 over the full image and the share
    // filled can be read straight from the largest U.
    auto sprite = Sprite::Create(tex, Rect(0, 0, 64, 32));
    auto* canvas = MakeCanvas("Canvas");
    auto* img = MakeImage("I", Go(canvas), Rect(0, 0, 100, 50));
    img->Sprite = sprite;
    img->Type = ImageType::Filled;
    img->FillMethod = FillMethod::Horizontal;
    img->SetFillAmount(0.5f);
    UIMesh mesh;
    img->PopulateMesh(mesh);
    ASSERT_EQ(mesh.Parts.size(), 1u);
    EXPECT_EQ(mesh.Parts[0].Texture, tex);
    float maxU = 0;
    for (auto& v : mesh.Parts[0].Vertices)
        maxU = std::max(maxU, v.UV.x);
    // Half the width shows half the picture: the fill cuts the sprite off. Squeezing the whole
    // sprite into the filled half would still give a U of 1.
    EXPECT_NEAR(maxU, 0.5f, 1e-5f);
    img->SetFillAmount(7.0f);
    EXPECT_EQ(img->FillAmount(), 1.0f) << "the amount is clamped";
}

TEST(RichTextParse, TagsNestAndBadTagsShowLiterally) {
    TextStyle base;
    base.Size = 20;
    // One stretch of text with a single style. Neighbouring text of the same style is expected as
    // one run, which is why a tag that fails to parse joins the text around it.
    struct Run {
        std::string Text;
        bool Bold, Italic;
        int Size;
        std::string Color; // "" for the label's own
    };
    struct Case {
        const char* Name;
        const char* Text;
        // In the crossed case </b> meets <i> as the innermost open tag, so it stays as text inside
        // the italic run. Then </i> closes the italics, and <b>, never closed, turns into plain
        // text too: "<b>" and "x</b>".
        std::vector<Run> Runs;
    } cases[] = {
        {"plain", "hello", {{"hello", false, false, 20, ""}}},
        {"bold",
         "a<b>b</b>c",
         {{"a", false, false, 20, ""}, {"b", true, false, 20, ""}, {"c", false, false, 20, ""}}},
        {"nested", "<b>x<i>y</i></b>", {{"x", true, false, 20, ""}, {"y", true, true, 20, ""}}},
        {"colour hex", "<color=#FF000080>r</color>", {{"r", false, false, 20, "FF000080"}}},
        {"colour name", "<color=orange>o</color>", {{"o", false, false, 20, "FFA500FF"}}},
        {"size", "<size=40>big</size>s", {{"big", false, false, 40, ""}, {"s", false, false, 20, ""}}},
        {"size in colour",
         "<color=red>a<size=8>b</size></color>",
         {{"a", false, false, 20, "FF0000FF"}, {"b", false, false, 8, "FF0000FF"}}},
        {"unknown tag", "<u>x</u>", {{"<u>x</u>", false, false, 20, ""}}},
        {"bad colour", "<color=#12>x</color>", {{"<color=#12>x</color>", false, false, 20, ""}}},
        {"bad size", "<size=-3>x</size>", {{"<size=-3>x</size>", false, false, 20, ""}}},
        {"never closed", "<b>x", {{"<b>x", false, false, 20, ""}}},
        {"crossed", "<b><i>x</b></i>", {{"<b>", false, false, 20, ""}, {"x</b>", false, true, 20, ""}}},
        {"stray close", "x</b>", {{"x</b>", false, false, 20, ""}}},
        {"lone bracket", "a < b > c", {{"a < b > c", false, false, 20, ""}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto runs = RichText::Parse(c.Text, base);
        // Stops the test on a wrong count, since the loop below indexes both lists.
        ASSERT_EQ(runs.size(), c.Runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].Text, c.Runs[i].Text);
            EXPECT_EQ(runs[i].Style.Bold, c.Runs[i].Bold);
            EXPECT_EQ(runs[i].Style.Italic, c.Runs[i].Italic);
            EXPECT_EQ(runs[i].Style.Size, c.Runs[i].Size);
            // Colours are compared as hex with alpha, so a name and a code can share one column:
            // orange reads FFA500FF. A run without a colour of its own gives the empty string.
            EXPECT_EQ(runs[i].Style.HasColor ? runs[i].Style.Color.ToHex(true) : "", c.Runs[i].Color);
        }
    }
    auto off = RichText::Parse("<b>x</b>", base, false);
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].Text, "<b>x</b>") << "without rich text tags are text";
}

class Label : public UITest {};

TEST_F(Label, TheLayoutIsMadeAgainOnlyWhenTheTextOrASettingChanges) {
    auto* canvas = MakeCanvas("Canvas");
    auto* text = MakeRect("T", Go(canvas), Rect(0, 0, 300, 100))->GetGameObject()->AddComponent<Text>();
    text->SetText("Score 10");
    text->FontSize = 24;
    UIMesh mesh;
    text->PopulateMesh(mesh);
    // Neither frames passing nor a moved rect affects where glyphs sit within the rect, so the
    // layout made by the first PopulateMesh serves all three calls.
    Frames(3);
    text->PopulateMesh(mesh);
    text->GetRectTransform()->SetAnchoredPosition({50, 50});
    text->PopulateMesh(mesh);
    EXPECT_EQ(text->LayoutCount(), 1) << "moving the rect keeps the layout";
    text->SetText("Score 11");
    text->PopulateMesh(mesh);
    EXPECT_EQ(text->LayoutCount(), 2);
    // The size is changed by plain assignment, and the next PopulateMesh still has to notice it.
    text->FontSize = 30;
    text->PopulateMesh(mesh);
    EXPECT_EQ(text->LayoutCount(), 3);
}

TEST_F(Label, GlyphsSitInTheRectAsAlignedAndWrap) {
    auto* canvas = MakeCanvas("Canvas");
    auto* text = MakeRect("T", Go(canvas), Rect(0, 0, 300, 200))->GetGameObject()->AddComponent<Text>();
    text->GetRectTransform()->SetPivot({0, 0});
    text->FontSize = 20;
    text->SetText("Hi");
    text->Alignment = TextAnchor::UpperLeft;
    // Asks for the layout at each call, so it follows the alignment set just before. The box
    // starts inside out, with huge minimums and tiny maximums, so the first glyph sets all four
    // sides; without any glyph it would stay inside out.
    auto bounds = [&] {
        Rect b(1e9f, 1e9f, 0, 0);
        float x1 = -1e9f, y1 = -1e9f;
        for (auto& g : text->Layout().Glyphs) {
            b.x = std::min(b.x, g.Position.xMin());
            b.y = std::min(b.y, g.Position.yMin());
            x1 = std::max(x1, g.Position.xMax());
            y1 = std::max(y1, g.Position.yMax());
        }
        return Rect::MinMaxRect(b.x, b.y, x1, y1);
    };
    Rect ul = bounds();
    // The rect is 300 by 200 with y pointing up, so upper left means a small x and a y close to
    // 200.
    EXPECT_LT(ul.xMin(), 5);
    EXPECT_GT(ul.yMax(), 180);
    text->Alignment = TextAnchor::MiddleCenter;
    Rect mc = bounds();
    EXPECT_NEAR(mc.Center().x, 150, 3);
    // Looser than in x: "Hi" has no descender, so the box around its glyphs need not sit in the
    // middle of the line.
    EXPECT_NEAR(mc.Center().y, 100, 8);
    text->Alignment = TextAnchor::LowerRight;
    Rect lr = bounds();
    EXPECT_GT(lr.xMax(), 295);
    EXPECT_LT(lr.yMin(), 20);

    text->SetText("one two three four five six seven eight nine ten");
    // The same text is laid out twice. Without wrapping it runs past the 300 pixels on one line,
    // which proves that it is long enough for the wrap check to mean something.
    text->HorizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(text->Layout().LineCount, 1);
    text->HorizontalOverflow = HorizontalWrapMode::Wrap;
    EXPECT_GT(text->Layout().LineCount, 1);
    // One pixel over the width of 300 is allowed for glyph edges.
    for (auto& g : text->Layout().Glyphs)
        EXPECT_LE(g.Position.xMax(), 301);
}

TEST_F(Label, TruncateDropsLinesThatDoNotFit) {
    auto* canvas = MakeCanvas("Canvas");
    // 30 pixels of height hold one line of size 20 but not two. The first count relies on
    // truncation being the default, as VerticalOverflow is not set until later.
    auto* text = MakeRect("T", Go(canvas), Rect(0, 0, 300, 30))->GetGameObject()->AddComponent<Text>();
    text->FontSize = 20;
    text->SetText("a\nb\nc");
    EXPECT_EQ(text->Layout().LineCount, 1);
    text->VerticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(text->Layout().LineCount, 3);
}

TEST_F(Label, RichRunsUseTheirOwnSizeAndColour) {
    auto* canvas = MakeCanvas("Canvas");
    auto* text = MakeRect("T", Go(canvas), Rect(0, 0, 600, 200))->GetGameObject()->AddComponent<Text>();
    text->FontSize = 20;
    text->Color = Color::White();
    text->SetText("a<size=60><color=red>A</color></size>");
    auto& glyphs = text->Layout().Glyphs;
    // Tags leave no glyphs behind, so only the two letters remain.
    ASSERT_EQ(glyphs.size(), 2u);
    // Size 60 against 20 is a factor of three; asking for more than two leaves room for the
    // different shapes of the letters and for rounding.
    EXPECT_GT(glyphs[1].Position.height, glyphs[0].Position.height * 2);
    // A glyph in the label's own colour carries no colour; only text inside a colour tag does.
    EXPECT_FALSE(glyphs[0].HasColor);
    EXPECT_TRUE(glyphs[1].HasColor);
    EXPECT_EQ(glyphs[1].Color, Color32(255, 0, 0, 255));
    EXPECT_NE(glyphs[0].Atlas, glyphs[1].Atlas) << "one atlas per size";
}

class Drawing : public UITest {};

TEST_F(Drawing, OverlayCanvasesDrawBySortingOrderAndSkipDisabledThings) {
    // Created as 5, 10, -1, so drawing in order of creation would fail the check below.
    auto* back = MakeCanvas("Back", 5);
    auto* front = MakeCanvas("Front", 10);
    auto* low = MakeCanvas("Low", -1);
    MakeImage("F", Go(front), Rect(0, 0, 10, 10))->Color = Color::Red();
    MakeImage("B", Go(back), Rect(0, 0, 10, 10))->Color = Color::Green();
    MakeImage("L", Go(low), Rect(0, 0, 10, 10))->Color = Color::Blue();
    auto* hidden = MakeImage("H", Go(back), Rect(0, 0, 10, 10));
    hidden->SetEnabled(false);
    auto* noHit = MakeImage("N", Go(back), Rect(0, 0, 10, 10));
    // Turning off hits must not turn off drawing: this image is still expected in the list, unlike
    // the disabled one above.
    noHit->RaycastTarget = false;
    noHit->Color = Color::Yellow();
    DrawList list;
    UISystem::BuildOverlay(list);
    std::vector<Color32> order;
    // Each image is a quad of four vertices, so every fourth vertex gives one colour per image.
    for (size_t i = 0; i < list.Vertices().size(); i += 4)
        order.push_back(list.Vertices()[i].Color);
    // Canvases go from the lowest sorting order to the highest, so the last is on top: -1, 5, 10.
    // Within the middle canvas the images keep the order they were added in, green before yellow.
    EXPECT_EQ(order, (std::vector<Color32>{Color32(Color::Blue()), Color32(Color::Green()),
                                           Color32(Color::Yellow()), Color32(Color::Red())}));
    // One canvas is hidden by disabling the component and the other by deactivating its object.
    // The two visible images of the middle canvas remain, 2 * 4 = 8 vertices.
    front->SetEnabled(false);
    Go(low)->SetActive(false);
    // Emptied so that the count below covers the second build alone.
    list.Clear();
    UISystem::BuildOverlay(list);
    EXPECT_EQ(list.Vertices().size(), 8u);
}

TEST_F(Drawing, OverlayGeometryIsInScreenPixels) {
    auto* canvas = MakeCanvas("Canvas");
    auto* scaler = Go(canvas)->AddComponent<CanvasScaler>();
    scaler->UiScaleMode = ScaleMode::ConstantPixelSize;
    scaler->ScaleFactor = 2;
    // Brings the new scale into the canvas at once, as no frame runs in this test before the list
    // is built.
    canvas->UpdateRootLayout();
    auto* img = MakeImage("I", Go(canvas), Rect(10, 20, 30, 40));
    img->GetRectTransform()->SetPivot({0, 0});
    DrawList list;
    UISystem::BuildOverlay(list);
    ASSERT_EQ(list.Vertices().size(), 4u);
    // Canvas units are doubled: the corner (10, 20) lands at (20, 40), and the opposite one, (10 +
    // 30, 20 + 40), at (80, 120). Vertices 0 and 2 are those two corners.
    EXPECT_EQ(list.Vertices()[0].Position, Vector3(20, 40, 0));
    EXPECT_EQ(list.Vertices()[2].Position, Vector3(80, 120, 0));
}

} // namespace

namespace {

class DebugLabels : public UITest {};

TEST_F(DebugLabels, ALabelDrawsForOneFrameFromTheTopLeft) {
    engine::ui::DebugGui::Label(Rect(10, 10, 300, 40), "fps 60", 20, Color::Green());
    DrawList list;
    UISystem::BuildDebugLabels(list);
    // Must hold before the first vertex is read below; with an empty list the upper bound on top
    // would also pass without proving anything.
    ASSERT_FALSE(list.Vertices().empty());
    float top = 0;
    for (auto& v : list.Vertices())
        top = std::max(top, v.Position.y);
    // The screen is 1280 high and vertices count up from the bottom, so a rect 10 below the top
    // edge starts at y = 1270. The half pixel allows for rounding.
    EXPECT_LE(top, 1280 - 10 + 0.5f) << "GUI rects count from the top";
    // The other bound: the text has to begin near the top of its rect and not merely somewhere
    // below it.
    EXPECT_GT(top, 1280 - 40);
    EXPECT_EQ(list.Vertices()[0].Color, Color32(Color::Green()));
    Frame();
    EXPECT_TRUE(engine::ui::DebugGui::Pending().empty()) << "immediate mode: gone after the frame";
}

} // namespace
