/*
 * Checks float colours, their 8-bit form and the ways between them: hex text, rounding, blending
 * and HSV. Parsed colours are compared as Color32, where each channel is a whole number.
 */
#include "MathTestUtil.h"

namespace {

using engine::Color;
using engine::Color32;

TEST(Color, FromHexParsesRgbAndRgba) {
    struct Case {
        const char* text;
        Color32 expected;
    };
    // Six digits leave alpha at 255, eight set it; upper and lower case may be mixed.
    const Case cases[] = {
        {"#FF0000", {255, 0, 0, 255}},
        {"#00ff7f", {0, 255, 127, 255}},
        {"#12345678", {0x12, 0x34, 0x56, 0x78}},
        {"#aBcDeF00", {0xab, 0xcd, 0xef, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = Color::FromHex(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(Color32(*parsed), c.expected);
    }
}

TEST(Color, FromHexRejectsMalformedText) {
    // These cover a missing "#", digit counts of 0, 5, 7 and 9, and characters that are not hex
    // digits. The last one has the right length, so only a check of each character can reject it.
    const char* bad[] = {"",           "#",       "FF0000",   "#FF000", "#FF00000",
                         "#FF0000FF0", "#GG0000", "# FF0000", "#FF00 0"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Color::FromHex(text).has_value());
    }
}

TEST(Color, ToHexRoundTripsThroughFromHex) {
    Color c(0.2f, 0.4f, 0.6f, 0.8f);
    // 0.2 * 255 = 51, which is 33 in hex. ToHex leaves out the "#" that FromHex insists on, so it
    // is added for the round trip.
    EXPECT_EQ(c.ToHex(), "336699");
    EXPECT_EQ(c.ToHex(true), "336699CC");
    EXPECT_EQ(Color32(*Color::FromHex("#" + c.ToHex(true))), Color32(c));
}

TEST(Color, Color32ConversionRoundsAndClamps) {
    // 0.5 * 255 = 127.5 rounds up to 128, while 1.5 and -0.2 are clamped to 255 and 0.
    EXPECT_EQ(Color32(Color(0.5f, 1.5f, -0.2f, 1.0f)), Color32(128, 255, 0, 255));
    EXPECT_EQ(Color32(Color(std::nanf(""), 0, 0, 0)).r, 0);
    Color back = Color32(51, 102, 153, 204);
    EXPECT_EQ(back, Color(0.2f, 0.4f, 0.6f, 0.8f));
    // Blending bytes drops the fraction instead: 127.5 becomes 127.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {200, 100, 50, 255}, 0.5f), Color32(100, 50, 25, 127));
}

TEST(Color, LerpClampsAndOperatorsWorkPerChannel) {
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::LerpUnclamped(Color::Black(), Color::Gray(), 2.0f), Color(1, 1, 1, 1));
    EXPECT_EQ(Color::Red() * Color(0.5f, 1, 1, 0.5f), Color(0.5f, 0, 0, 0.5f));
    // Sums are not clamped, so the two alphas of 1 add up to 2.
    EXPECT_EQ(Color::Red() + Color::Blue(), Color(1, 0, 1, 2));
    EXPECT_EQ(Color::White() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color().a, 1.0f);
    EXPECT_EQ(Color(1, 0, 0).a, 1.0f);
    EXPECT_EQ(Color::Clear().a, 0.0f);
    EXPECT_EQ(Color::Magenta(), Color(1, 0, 1, 1));
}

TEST(Color, HsvRoundTrips) {
    const Color colours[] = {Color::Red(),    Color::Green(),          Color::Blue(),
                             Color::Yellow(), Color(0.2f, 0.7f, 0.4f), Color::Gray()};
    for (const Color& c : colours) {
        SCOPED_TRACE(::testing::Message() << c);
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        EXPECT_GE(h, 0.0f);
        // Hue 1 is the same colour as hue 0, so the range stops short of it.
        EXPECT_LT(h, 1.0f);
        Color back = Color::HSVToRGB(h, s, v);
        EXPECT_NEAR(back.r, c.r, 1e-5f);
        EXPECT_NEAR(back.g, c.g, 1e-5f);
        EXPECT_NEAR(back.b, c.b, 1e-5f);
    }
    // The hue circle starts at red, and a third of the way round is green.
    EXPECT_EQ(Color::HSVToRGB(1.0f / 3.0f, 1, 1), Color::Green());
}

} // namespace
