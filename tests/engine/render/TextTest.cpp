// Fonts and world text: metrics and layout run on every back end, the null
// one included.
#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace heist::testing {
namespace {

class FontTest : public ::testing::Test {
protected:
    std::shared_ptr<Font> F;
    void SetUp() override {
        F = Font::Default(32);
        // A skip in SetUp also skips the test body, so the tests can use F without a null check.
        if (!F) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
};

TEST_F(FontTest, MetricsAndMeasuresGrowWithTheText) {
    EXPECT_GT(F->Ascent(), 0);
    EXPECT_GT(F->Descent(), 0);
    // The 1 leaves room for rounding of the separate metrics.
    EXPECT_GE(F->LineHeight(), F->Ascent() + F->Descent() - 1);
    Vector2 one = F->MeasureText("Heist");
    Vector2 two = F->MeasureText("Heist Heist");
    EXPECT_GT(one.x, 0);
    // Two words and a space should be a little over twice as wide; 1.9 leaves some slack for
    // spacing between glyphs.
    EXPECT_GT(two.x, one.x * 1.9f);
    EXPECT_FLOAT_EQ(two.y, one.y) << "one line either way";
    // The width is that of the widest line, and each further line adds exactly one line height.
    Vector2 lines = F->MeasureText("Heist\nHeist");
    EXPECT_FLOAT_EQ(lines.x, one.x);
    EXPECT_FLOAT_EQ(lines.y, one.y + F->LineHeight());
}

TEST_F(FontTest, LayoutPlacesAQuadPerVisibleGlyphInsideTheAtlas) {
    std::vector<GlyphQuad> quads;
    // Offsets count positions in the source text, skipped characters included: A is 0, the space
    // 1, b 2, the line break 3 and c 4. That is why four quads carry offsets 0, 2, 4 and on.
    auto r = F->Layout("A b\ncd", {}, quads);
    EXPECT_EQ(r.LineCount, 2);
    ASSERT_EQ(quads.size(), 4u) << "spaces and line breaks draw nothing";
    EXPECT_EQ(quads[0].Offset, 0u);
    EXPECT_EQ(quads[1].Offset, 2u);
    EXPECT_EQ(quads[2].Offset, 4u);
    EXPECT_LT(quads[2].Position.y, quads[0].Position.y) << "the second line is lower";
    for (auto& q : quads) {
        EXPECT_GE(q.UV.xMin(), 0);
        EXPECT_LE(q.UV.xMax(), 1);
        EXPECT_GE(q.UV.yMin(), 0);
        EXPECT_LE(q.UV.yMax(), 1);
        EXPECT_LE(q.Position.yMax(), 1.0f) << "the block's top edge is y = 0";
    }
    // The glyph's texels hold ink.
    const auto& atlas = *F->Atlas();
    // UVs are fractions of the atlas, so multiplying by its width and height gives back the texel
    // range of the A.
    const Rect& uv = quads[0].UV;
    int inked = 0;
    for (int y = int(uv.yMin() * atlas.Height()); y < int(uv.yMax() * atlas.Height()); ++y)
        for (int x = int(uv.xMin() * atlas.Width()); x < int(uv.xMax() * atlas.Width()); ++x)
            if (atlas.GetPixel(x, y).a > 128) ++inked;
    EXPECT_GT(inked, 20);
}

TEST_F(FontTest, AlignmentAndWrapping) {
    TextLayoutOptions right;
    right.Alignment = TextAlignment::Right;
    std::vector<GlyphQuad> q;
    F->Layout("i\niiiiii", right, q);
    // Quad 0 is the lone i of the first line and quad 1 the first i of the longer line, which
    // starts further left.
    EXPECT_GT(q[0].Position.x, q[1].Position.x + 10) << "the short line moves right";

    TextLayoutOptions wrap;
    // Two words fit with one unit to spare and a third does not, so four words break into two
    // lines.
    wrap.MaxWidth = F->MeasureText("word word").x + 1;
    std::vector<GlyphQuad> w;
    auto r = F->Layout("word word word word", wrap, w);
    EXPECT_EQ(r.LineCount, 2);
    EXPECT_LE(r.Size.x, wrap.MaxWidth);
}

TEST_F(FontTest, BadTextAndMissingGlyphsStillLayOut) {
    std::vector<GlyphQuad> q;
    // The bytes ff and fe never occur in valid UTF-8. The literal is split because b is a hex
    // digit and would otherwise be read as part of the escape before it.
    std::string bad = "a\xff\xfe"
                      "b";
    auto r = F->Layout(bad, {}, q);
    EXPECT_EQ(r.LineCount, 1);
    // Only a and b are counted on; how many quads the bad bytes give is left open.
    EXPECT_GE(q.size(), 2u);
    EXPECT_EQ(Font::Load("/no/such/font.ttf", 20), nullptr);
    // The file is known to exist, since SetUp would have skipped otherwise, so the null comes from
    // the size of 0.
    EXPECT_EQ(Font::Load(*Font::FindFontFile("DejaVuSans.ttf"), 0), nullptr);
}

TEST(FontAtlas, GrowingKeepsEarlierGlyphsWhereTheyWere) {
    // A large size makes each glyph take more of the atlas, so it fills up sooner.
    auto f = Font::Default(96);
    if (!f) GTEST_SKIP() << "DejaVu Sans is not installed";
    std::vector<GlyphQuad> first;
    f->Layout("A", {}, first);
    ASSERT_EQ(first.size(), 1u);
    // The atlas is fetched anew on every call, because it may have grown since the last one.
    // Counting texels with alpha above 128 gives a number that can be compared before and after.
    auto inkAt = [&](const Rect& uv) {
        const auto& atlas = *f->Atlas();
        int ink = 0;
        for (int y = int(uv.yMin() * atlas.Height()); y < int(uv.yMax() * atlas.Height()); ++y)
            for (int x = int(uv.xMin() * atlas.Width()); x < int(uv.xMax() * atlas.Width()); ++x)
                ink += atlas.GetPixel(x, y).a > 128;
        return ink;
    };
    int inkBefore = inkAt(first[0].UV);
    int sideBefore = f->Atlas()->Width();
    // Enough large glyphs to outgrow the first atlas.
    std::string many;
    for (char32_t c = 0x41; c < 0x41 + 26; ++c)
        many += char(c);
    for (char32_t c = 0x61; c < 0x61 + 26; ++c)
        many += char(c);
    many += "0123456789";
    // These characters, U+00C0 to U+017E, take two bytes in UTF-8: the top bits go into the first
    // byte and the low six into the second. For 0xC0 that is C3 80. The closing 0 ends the string
    // for the append.
    for (char32_t c = 0xC0; c < 0x17F; ++c) {
        char buf[3] = {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F)), 0};
        many += buf;
    }
    std::vector<GlyphQuad> quads;
    f->Layout(many, {}, quads);
    EXPECT_GT(f->Atlas()->Width(), sideBefore);
    std::vector<GlyphQuad> again;
    // The old UVs are fractions of the smaller atlas and would now point elsewhere, so A is laid
    // out again to get its present ones.
    f->Layout("A", {}, again);
    EXPECT_EQ(inkAt(again[0].UV), inkBefore) << "the first glyph's texels survived the growth";
}

using TextMeshTest = NullRenderTest;

TEST_F(TextMeshTest, SizeFollowsCharacterSizeAndAnchorMovesTheBlock) {
    if (!Font::Default(64)) GTEST_SKIP() << "DejaVu Sans is not installed";
    auto* text = GameObject::Create("Label")->AddComponent<TextMesh>();
    text->Text = "Score";
    Vector2 s1 = text->LocalSize();
    text->CharacterSize = 2;
    Vector2 s2 = text->LocalSize();
    EXPECT_NEAR(s2.x, s1.x * 2, 1e-3f);
    // The height of one line is a little more than the em, so it is checked as a range and not as
    // an exact value.
    EXPECT_GT(s1.y, 0.9f) << "an em of one unit at the defaults";
    EXPECT_LT(s1.y, 1.6f);
    // The object sits at the origin, so a centred block has its centre there, while an upper-left
    // anchor puts the left and top edges at 0 and lets the block run right and down.
    text->Anchor = TextAnchor::MiddleCenter;
    Bounds b = text->WorldBounds();
    EXPECT_NEAR(b.center.x, 0, 1e-3f);
    EXPECT_NEAR(b.center.y, 0, 1e-3f);
    text->Anchor = TextAnchor::UpperLeft;
    EXPECT_NEAR(text->WorldBounds().Min().x, 0, 1e-3f);
    EXPECT_NEAR(text->WorldBounds().Max().y, 0, 1e-3f);

    MakeCamera("Cam", {0, 0, -10});
    Frame();
    EXPECT_TRUE(Renderer::Records().at(0).Sees(text->InstanceId()));
    // The component stays active and in front of the camera, so only the missing text can take it
    // out of the record.
    text->Text = "";
    Frame();
    EXPECT_FALSE(Renderer::Records().at(0).Sees(text->InstanceId())) << "empty text draws nothing";
}

} // namespace
} // namespace heist::testing
