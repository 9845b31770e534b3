#pragma once
// Picture tests: render a scene offscreen (EGL on Mesa) and compare it with
// a stored PNG. A picture matches when at most 0.5 % of its pixels differ
// from the golden one by more than 3/255 in some channel.
// On a mismatch the new picture and a diff (differing pixels red over a
// dimmed golden) are written under <test binary dir>/picture-results/ and
// their paths printed. A missing golden is written and the test fails,
// asking a person to look at it and commit it; HEIST_UPDATE_GOLDEN=1
// rewrites goldens instead of comparing.
//
// What calls into engine libraries is inline here, so it links from the
// test's own object files whatever the library order.
#include "engine/render/Image.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SkipOrFailInCi.h"

#include <gtest/gtest.h>

#include <string>

namespace heist::testing {

struct PictureDifference {
    int Differing = 0;
    int Total = 0;
    double Share() const { return Total ? double(Differing) / double(Total) : 1.0; }
};

// Pixels differing by more than `channelTolerance` in any channel; every
// pixel differs when the sizes do not match.
PictureDifference ComparePictures(const engine::Image& a, const engine::Image& b, int channelTolerance = 3);
// The diff picture: differing pixels red, the rest the golden dimmed to grey.
engine::Image DiffPicture(const engine::Image& golden, const engine::Image& picture);
constexpr double PictureTolerance = 0.005;

// The source tree: $HEIST_SOURCE_DIR, else found from this file's path.
std::string SourceDir();
// Where mismatching pictures go: beside the running test binary.
std::string PictureResultsDir();
bool UpdateGoldenRequested();

// goldenDir is relative to the source tree ("tests/engine/render/golden").
inline ::testing::AssertionResult MatchesGolden(const engine::Image& picture, const std::string& goldenDir,
                                                const std::string& name) {
    std::string golden = SourceDir() + "/" + goldenDir + "/" + name + ".png";
    if (picture.Empty()) return ::testing::AssertionFailure() << "no picture was rendered for " << name;
    bool exists = engine::Image::LoadPng(golden).Ok;
    if (UpdateGoldenRequested() || !exists) {
        auto saved = picture.SavePng(golden);
        if (!saved.Ok) return ::testing::AssertionFailure() << saved.Error;
        if (exists) return ::testing::AssertionSuccess() << "rewrote " << golden;
        return ::testing::AssertionFailure() << "no golden picture yet: wrote " << golden
                                             << "\nLook at it; if it is right, commit it and run again.";
    }
    auto loaded = engine::Image::LoadPng(golden);
    PictureDifference d = ComparePictures(loaded.Image, picture);
    bool sizeMatches = loaded.Image.Width() == picture.Width() && loaded.Image.Height() == picture.Height();
    if (sizeMatches && d.Share() <= PictureTolerance) return ::testing::AssertionSuccess();

    std::string newPath = PictureResultsDir() + "/" + name + ".new.png";
    std::string diffPath = PictureResultsDir() + "/" + name + ".diff.png";
    picture.SavePng(newPath);
    auto failure = ::testing::AssertionFailure();
    if (!sizeMatches) {
        failure << name << ": picture is " << picture.Width() << "x" << picture.Height() << ", golden "
                << loaded.Image.Width() << "x" << loaded.Image.Height();
    } else {
        DiffPicture(loaded.Image, picture).SavePng(diffPath);
        failure << name << ": " << d.Differing << " of " << d.Total << " pixels (" << d.Share() * 100.0
                << " %) differ from " << golden << "\n  diff: " << diffPath;
    }
    failure << "\n  new picture: " << newPath
            << "\n  (HEIST_UPDATE_GOLDEN=1 rewrites the golden once the new picture is right)";
    return failure;
}

// A clean engine plus the offscreen renderer at PictureWidth x PictureHeight;
// skips (with the reason) where EGL offscreen cannot start, and fails so in CI.
class PictureTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Render::ResetSettings();
        auto started =
            engine::Renderer::Initialize(engine::RenderBackend::Offscreen, PictureWidth(), PictureHeight());
        if (!started.Ok)
            HEIST_SKIP_OR_FAIL_IN_CI("picture test skipped, EGL offscreen did not start: " << started.Error);
    }
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        EngineTest::TearDown();
    }
    virtual int PictureWidth() const { return 180; }
    virtual int PictureHeight() const { return 320; }
    virtual std::string GoldenDir() const { return "tests/engine/render/golden"; }

    // Renders one frame and returns the screen picture.
    engine::Image RenderPicture() {
        engine::Renderer::RenderFrame();
        return engine::Renderer::CaptureFrame();
    }
    // Renders one frame and compares it with the golden `name`.png.
    void ExpectPicture(const std::string& name) {
        EXPECT_TRUE(MatchesGolden(RenderPicture(), GoldenDir(), name));
    }
};

} // namespace heist::testing
