// Pictures, textures and sprites on the CPU side: PNG round trips, pixel
// access, the dirty rectangle Apply uploads, and the checks on bad input.
#include "engine/render/Cubemap.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;

namespace heist::testing {
namespace {

class ImageFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(_tmp.Ok()); }
    TempDir _tmp{"heist-render"};
    // This refers into _tmp, so it must be declared after it: members are built in that order and
    // destroyed in reverse.
    const std::filesystem::path& Dir = _tmp.Path();
};

TEST_F(ImageFiles, PngRoundTripKeepsEveryPixelTopDown) {
    Image img(3, 2);
    img.SetPixel(0, 0, Color32(255, 0, 0, 255));
    img.SetPixel(2, 1, Color32(0, 0, 255, 128));
    // A fully transparent pixel must keep its colour through the file, which a format with
    // premultiplied alpha would lose.
    img.SetPixel(1, 0, Color32(10, 20, 30, 0));
    // The folder "sub" does not exist yet, so SavePng has to make it.
    std::string path = (Dir / "sub" / "pic.png").string();
    ASSERT_TRUE(img.SavePng(path).Ok) << "missing folders are made";
    auto back = Image::LoadPng(path);
    ASSERT_TRUE(back.Ok) << back.Error;
    EXPECT_EQ(back.Image.Width(), 3);
    EXPECT_EQ(back.Image.Height(), 2);
    EXPECT_EQ(back.Image.Pixels(), img.Pixels());
}

TEST_F(ImageFiles, LoadingWhatIsNotAPictureIsAnErrorValue) {
    std::string missing = (Dir / "none.png").string();
    // Failure comes back in the result, with Ok false and a message, so the caller can go on
    // without catching anything.
    auto r = Image::LoadPng(missing);
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Error.find(missing), std::string::npos) << "the error names the path: " << r.Error;
    std::string junk = (Dir / "junk.png").string();
    // The unnamed stream is destroyed at the end of this statement, which writes the text out and
    // closes the file before it is loaded.
    std::ofstream(junk) << "not a png";
    EXPECT_FALSE(Image::LoadPng(junk).Ok);
    EXPECT_EQ(Texture2D::LoadPng(junk), nullptr);
    // A default Image has no pixels, so there is nothing to save.
    EXPECT_FALSE(Image().SavePng((Dir / "empty.png").string()).Ok);
}

// Image counts rows from the top and Texture2D from the bottom, so loading flips the picture and
// ToImage flips it back.
TEST_F(ImageFiles, TextureFromPngHasItsBottomRowFirst) {
    Image img(1, 2);
    img.SetPixel(0, 0, Color32(255, 0, 0, 255)); // top
    img.SetPixel(0, 1, Color32(0, 255, 0, 255)); // bottom
    std::string path = (Dir / "t.png").string();
    ASSERT_TRUE(img.SavePng(path).Ok);
    auto t = Texture2D::LoadPng(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetPixel(0, 0), Color32(0, 255, 0, 255)) << "texel (0, 0) is the bottom-left one";
    EXPECT_EQ(t->GetPixel(0, 1), Color32(255, 0, 0, 255));
    EXPECT_EQ(t->ToImage().Pixels(), img.Pixels());
}

TEST(Texture2DPixels, ApplyUploadsTheRectangleChangedSinceTheLastApply) {
    Texture2D t(16, 16);
    EXPECT_TRUE(t.NeedsFullUpload()) << "a new texture uploads whole";
    // The test plays the renderer's part here: marking the texture as uploaded clears the full
    // upload, so later changes can be tracked by themselves.
    t.MarkUploaded();
    // The version is how a new upload is announced. It moves at Apply and only if something
    // changed since the last one.
    uint32_t v = t.Version();
    t.SetPixel(3, 4, Color32(1, 2, 3, 4));
    EXPECT_EQ(t.Version(), v) << "nothing reaches the GPU before Apply";
    const Color32 block[] = {Color32(), Color32(), Color32(), Color32(), Color32(), Color32()};
    ASSERT_TRUE(t.SetPixels(10, 12, 3, 2, block));
    t.Apply();
    EXPECT_GT(t.Version(), v);
    // The pixel at (3, 4) and the block over x 10 to 12 and y 12 to 13 are joined into one
    // rectangle. It ends at (13, 14), so it is 10 wide and 10 high and also covers texels that did
    // not change.
    EXPECT_EQ(t.UploadRect(), Rect(3, 4, 10, 10)) << "one rectangle around both changes";
    EXPECT_FALSE(t.NeedsFullUpload());
    t.MarkUploaded();
    uint32_t after = t.Version();
    t.Apply();
    EXPECT_EQ(t.Version(), after) << "Apply with nothing changed uploads nothing";
    EXPECT_EQ(t.GetPixel(3, 4), Color32(1, 2, 3, 4));
}

TEST(Texture2DPixels, BadBlocksAreRefusedAndReadsOutsideAreClear) {
    Texture2D t(4, 4, Color32(9, 9, 9, 9));
    const Color32 three[] = {Color32(), Color32(), Color32()};
    EXPECT_FALSE(t.SetPixels(0, 0, 2, 2, three)) << "size does not match the block";
    const Color32 four[] = {Color32(), Color32(), Color32(), Color32()};
    // Here the count of four is right, but 3 + 2 = 5 passes the edge at 4.
    EXPECT_FALSE(t.SetPixels(3, 3, 2, 2, four)) << "block leaves the texture";
    EXPECT_FALSE(t.SetPixels(three)) << "whole texture needs 16";
    EXPECT_EQ(t.GetPixel(0, 0), Color32(9, 9, 9, 9)) << "refusals change nothing";
    EXPECT_EQ(t.GetPixel(-1, 0), Color32(0, 0, 0, 0));
    EXPECT_EQ(t.GetPixel(4, 0), Color32(0, 0, 0, 0));
    // A write outside the texture is ignored; the test has only to get past this line.
    t.SetPixel(99, 99, Color32(1, 1, 1, 1));
}

TEST(Sprites, CreateChecksTextureRectAndPixelsPerUnit) {
    auto tex = std::make_shared<Texture2D>(64, 32);
    EXPECT_EQ(Sprite::Create(nullptr, Rect(0, 0, 1, 1)), nullptr);
    // 40 + 32 = 72, beyond the texture's width of 64.
    EXPECT_EQ(Sprite::Create(tex, Rect(40, 0, 32, 32)), nullptr) << "leaves the texture";
    EXPECT_EQ(Sprite::Create(tex, Rect(0, 0, 0, 10)), nullptr) << "empty";
    EXPECT_EQ(Sprite::Create(tex, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 0), nullptr) << "pixels per unit";

    // At 16 pixels per unit, 32 by 16 pixels make 2 by 1 units. In UVs the rectangle starts at 32
    // / 64 = 0.5 and spans 32 / 64 by 16 / 32, so half the texture each way.
    auto s = Sprite::Create(tex, Rect(32, 0, 32, 16), {0, 0}, 16, "Coin");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Name(), "Coin");
    EXPECT_EQ(s->WorldSize(), Vector2(2, 1));
    EXPECT_EQ(s->LocalBounds().Min(), Vector3(0, 0, 0)) << "pivot at the bottom-left corner";
    EXPECT_EQ(s->UVRect(), Rect(0.5f, 0, 0.5f, 0.5f));
    // With no pivot given the sprite is centred, unlike the one above.
    auto whole = Sprite::FromTexture(tex, 32);
    EXPECT_EQ(whole->LocalBounds().center, Vector3(0, 0, 0));
}

TEST(RenderTextures, CreateRefusesAnEmptySizeAndReleaseUncreates) {
    // A single zero side is enough to be refused, and the texture then stays uncreated.
    RenderTexture bad(0, 10);
    EXPECT_FALSE(bad.Create());
    EXPECT_FALSE(bad.IsCreated());
    RenderTexture rt(32, 16, 16, RenderTextureFormat::ARGB32, FilterMode::Point);
    EXPECT_EQ(rt.Filter, FilterMode::Point);
    EXPECT_EQ(rt.DepthBits(), 16);
    EXPECT_TRUE(rt.Create());
    EXPECT_TRUE(rt.IsCreated());
    rt.Release();
    EXPECT_FALSE(rt.IsCreated());
    // 13 is not a depth size the texture offers, so it becomes 24, while the 16 above is kept.
    RenderTexture odd(8, 8, 13);
    EXPECT_EQ(odd.DepthBits(), 24);
}

TEST(Cubemaps, AverageColorIsTheMeanOfAllFaces) {
    Cubemap c(2, Color32(0, 0, 0, 255));
    // A 2 by 2 face has four texels. Three of the six faces are filled with white and the others
    // stay black, so the mean is 0.5.
    std::vector<Color32> white(4, Color32(255, 255, 255, 255));
    ASSERT_TRUE(c.SetPixels(CubemapFace::PositiveY, white));
    ASSERT_TRUE(c.SetPixels(CubemapFace::NegativeY, white));
    ASSERT_TRUE(c.SetPixels(CubemapFace::PositiveX, white));
    Color avg = c.AverageColor();
    EXPECT_NEAR(avg.r, 0.5f, 1e-4f);
    // Three texels do not fill a face of four, so the call is refused.
    EXPECT_FALSE(c.SetPixels(CubemapFace::PositiveZ, std::vector<Color32>(3)));
}

} // namespace
} // namespace heist::testing
