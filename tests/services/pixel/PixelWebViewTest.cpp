// The marketing-pixel page: which calls each page makes on a first and a
// later start (two runs on one store), the error lines, and that the object
// goes away in every case, late answers acting on nothing.
#include "services/pixel/PixelWebView.h"
#include "engine/core/GameObject.h"
#include "engine/extras/WebView.h"
#include "engine/log/Log.h"
#include "engine/store/Store.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using heist::testing::EngineHarness;

const char* const BothPixels = R"(<html><head>
<script>window.fbq = function () { console.log('fbq ' + Array.prototype.slice.call(arguments).join(' ')); };</script>
<script>window.snaptr = function () { console.log('snaptr ' + Array.prototype.slice.call(arguments).join(' ')); };</script>
</head></html>)";
// Defines no snaptr at all, which is the state where the Snap call has to be left out without an
// error line.
const char* const FacebookOnly = R"(<html><script>
window.fbq = function (a, b) { console.log('fbq ' + a + ' ' + b); };
</script></html>)";
const char* const Neither = "<html><body>nothing to fire</body></html>";
// The first script does not parse, so fbq stays undefined. The second parses but reads an
// undeclared name, which fails when it runs.
const char* const SyntaxError =
    "<html><script>window.fbq = function ( {;</script><script>snaptr</script></html>";
// Both names exist here, but as numbers, and the script then spins forever. The case passes only
// if the page is given up while its script is still running.
const char* const Loop = "<html><script>var fbq = 1, snaptr = 2; for (;;) {}</script></html>";
// The Snap stub throws: its call reports an error code.
const char* const SnapThrows = R"(<html><script>
window.fbq = function () { console.log('fbq called'); };
window.snaptr = function () { throw new Error('blocked'); };
</script></html>)";

// One page and what the log must hold after it. Name becomes part of the test's name, so it must
// be unique and made of letters, digits or underscores.
struct PageCase {
    const char* Name;
    std::optional<std::string> Page; // none: no file
    std::vector<std::string> FirstRunLines;
    std::vector<std::string> LaterRunLines;
    std::vector<std::string> Absent; // never logged, either run
};

// The event name in quotes and the error code follow this prefix. The match is literal, so a
// change to the logged text has to be repeated here.
const std::string SnapError = "[Pixel] An error occured while sending Pixel page Snap ";

// The expected lines keep the two runs apart: "fbq trackCustom NotFirstTimePlaying" does not
// contain "fbq trackCustom FirstTimePlaying", so neither can stand in for the other. Rows without
// expected lines still check that the object leaves.
std::vector<PageCase> Cases() {
    return {
        {"BothPixels",
         BothPixels,
         {"fbq trackCustom FirstTimePlaying", "snaptr track CUSTOM_EVENT_1"},
         {"fbq trackCustom NotFirstTimePlaying", "snaptr track CUSTOM_EVENT_2"},
         {"An error occured"}},
        {"FacebookOnly",
         FacebookOnly,
         {"fbq trackCustom FirstTimePlaying"},
         {"fbq trackCustom NotFirstTimePlaying"},
         {"snaptr", "An error occured"}},
        {"Neither", Neither, {}, {}, {"fbq ", "snaptr "}},
        {"SyntaxError", SyntaxError, {}, {}, {"fbq ", "An error occured"}},
        {"Loop", Loop, {}, {}, {"An error occured"}},
        // The view's own load error ends it, before the text read answers.
        {"NoFile", std::nullopt, {}, {}, {"fbq ", "An error occured"}},
        {"SnapCallFails",
         SnapThrows,
         {"fbq called", SnapError + "\"FirstTimePlaying\" event with error code: 1"},
         {"fbq called", SnapError + "\"NotFirstTimePlaying\" event with error code: 1"},
         {}},
    };
}

// The page text is read on the file worker: frames step with a little real
// time between them until the object is gone (2 s at most).
bool StepUntilGone(EngineHarness& engineRun, const engine::Ref<engine::GameObject>& alive) {
    // Get() turns null once the object is destroyed, which is what ends the loop early. The limit
    // makes a page that never finishes a failed expectation and not a hanging test.
    for (int i = 0; i < 2000 && alive.Get(); ++i) {
        engineRun.Frame();
        // The second check saves the sleep after the frame that destroyed the object.
        if (alive.Get()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return alive.Get() == nullptr;
}

class PixelPage : public ::testing::TestWithParam<PageCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.Ok());
        // The path is static and so shared by the whole process. The old value is kept for
        // TearDown, or later tests would look for their pages in this directory.
        oldRoot = engine::WebView::StreamingAssetsPath();
        engine::WebView::SetStreamingAssetsPath(dir.Path().string());
        // The temporary stream closes at the end of the statement, so the page is complete on disk
        // before Run loads it. Without a page nothing is created and the load meets a missing
        // file.
        if (GetParam().Page) std::ofstream(dir.File(PixelWebView::PageName)) << *GetParam().Page;
    }
    void TearDown() override { engine::WebView::SetStreamingAssetsPath(oldRoot); }

    // One start of the game on the store an earlier start left.
    std::shared_ptr<engine::MemoryStore> Run(std::shared_ptr<engine::MemoryStore> disk, bool* destroyed) {
        // The harness is the first local, so it is destroyed last, after the reference to an
        // object that lives in it.
        EngineHarness engineRun(std::move(disk));
        engine::GameObject* object = engine::GameObject::Create("PixelWebView");
        // Taken before Initialize, so that a destroy at any later point is seen through the
        // reference and not through a dangling pointer.
        engine::Ref<engine::GameObject> alive(object);
        auto* pixel = object->AddComponent<PixelWebView>();
        pixel->Initialize();
        *destroyed = StepUntilGone(engineRun, alive);
        // The store is handed out as a shared pointer and so outlives this harness. Passing it to
        // the next Run is what makes that run a later start.
        return engineRun.Disk();
    }

    heist::testing::TempDir dir{"heist-pixel"};
    std::string oldRoot;
};

TEST_P(PixelPage, CallsOncePerStartAndAlwaysLeaves) {
    const PageCase& c = GetParam();
    engine::LogCapture first;
    bool destroyedFirst = false;
    auto disk = Run(nullptr, &destroyedFirst);
    // The first run is judged before the second begins, because its capture is still in scope
    // during the second and the later run's lines must not count for it.
    EXPECT_TRUE(destroyedFirst) << "the first run left the pixel object up";
    for (const std::string& line : c.FirstRunLines)
        EXPECT_TRUE(first.Contains(line)) << "first run: " << line;

    engine::LogCapture later;
    bool destroyedLater = false;
    Run(disk, &destroyedLater);
    EXPECT_TRUE(destroyedLater) << "the later run left the pixel object up";
    for (const std::string& line : c.LaterRunLines)
        EXPECT_TRUE(later.Contains(line)) << "later run: " << line;
    // A later start never fires the first-run events.
    EXPECT_FALSE(later.Contains("FirstTimePlaying'") || later.Contains("CUSTOM_EVENT_1"));
    for (const std::string& line : c.Absent) {
        EXPECT_FALSE(first.Contains(line)) << "first run: " << line;
        EXPECT_FALSE(later.Contains(line)) << "later run: " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, PixelPage, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return info.param.Name; });

// Here the harness is a member: it is up before the test body creates objects and goes down after
// the body's locals.
class PixelPageFlag : public ::testing::Test {
protected:
    EngineHarness engineRun;
};

// Reading the flag also uses it up: the first call answers true and leaves 0 in the store. The
// default of 7 tells a stored 0 from a missing key, and writing 1 back makes the next read answer
// true again.
TEST_F(PixelPageFlag, OnlyTheFirstReadOfAnInstallationAnswersTrue) {
    engine::GameObject* object = engine::GameObject::Create("PixelWebView");
    auto* pixel = object->AddComponent<PixelWebView>();
    EXPECT_TRUE(pixel->FirstTimeOpened());
    EXPECT_FALSE(pixel->FirstTimeOpened());
    EXPECT_EQ(engine::Store::GetInt(PixelWebView::FirstTimeOpenedKey, 7), 0);
    engine::Store::SetInt(PixelWebView::FirstTimeOpenedKey, 1);
    EXPECT_TRUE(pixel->FirstTimeOpened());
}

// SnapThrows is used because its Snap answer would normally write an error line. The absence of
// that line therefore shows that the answer was ignored.
TEST_F(PixelPageFlag, AnswersAfterAPageErrorActOnNothing) {
    heist::testing::TempDir dir("heist-pixel");
    ASSERT_TRUE(dir.Ok());
    std::string oldRoot = engine::WebView::StreamingAssetsPath();
    engine::WebView::SetStreamingAssetsPath(dir.Path().string());
    std::ofstream(dir.File(PixelWebView::PageName)) << SnapThrows;
    engine::LogCapture log;
    engine::GameObject* object = engine::GameObject::Create("PixelWebView");
    engine::Ref<engine::GameObject> alive(object);
    auto* pixel = object->AddComponent<PixelWebView>();
    pixel->Initialize();
    // Run until the calls are out, then fail the page before they answer.
    for (int i = 0; i < 2000 && !log.Contains("fbq called"); ++i) {
        engineRun.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Both conditions must hold before the error is raised: the calls have run, and the object is
    // still there to receive it.
    ASSERT_TRUE(log.Contains("fbq called"));
    ASSERT_NE(alive.Get(), nullptr);
    // Raised by hand to put the page error between the calls and their answers. The frames after
    // it leave time for the destroy and for the late answers.
    pixel->webView()->OnPageErrorReceived.Raise(engine::WebView::ErrorScript, "gone");
    engineRun.Frames(5);
    EXPECT_EQ(alive.Get(), nullptr);
    EXPECT_FALSE(log.Contains("An error occured")) << "a late answer was handled after the destroy";
    engine::WebView::SetStreamingAssetsPath(oldRoot);
}

} // namespace
