// The web view: local pages only, scripts in a sandbox with a budget, page
// outcomes and evaluation answers in the next frame.
#include "engine/extras/WebView.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives each test a view on its own temporary assets folder and collects the page outcomes.
// Finished holds lines such as "200 pages/p.html", and Errors holds pairs of code and message.
class WebViewTest : public heist::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure here leaves SetUp early, and the test body is then not run.
        ASSERT_TRUE(_tmp.Ok());
        fs::create_directories(_root / "pages");
        // The assets path is static and outlives the test, so the old value is kept and put back
        // in TearDown.
        _old = WebView::StreamingAssetsPath();
        WebView::SetStreamingAssetsPath(_root.string());
        auto* go = GameObject::Create("Web");
        View = go->AddComponent<WebView>();
        View->OnPageFinished.Attach(
            [this](int status, std::string url) { Finished.push_back(std::to_string(status) + " " + url); });
        View->OnPageErrorReceived.Attach([this](int code, std::string msg) {
            Errors.push_back({code, msg});
        });
    }
    void TearDown() override {
        EngineTest::TearDown();
        WebView::SetStreamingAssetsPath(_old);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // page is loaded. It creates no folders, which is why SetUp makes "pages".
    void Write(const std::string& rel, const std::string& text) { std::ofstream(_root / rel) << text; }
    std::string Evaluate(const std::string& js, std::string* code = nullptr) {
        std::string result = "<none>", rc;
        View->EvaluateJavaScript(js, [&](const std::string& c, const std::string& d) {
            rc = c;
            result = d;
        });
        Frame();
        if (code) *code = rc;
        return result;
    }

    WebView* View = nullptr;
    std::vector<std::string> Finished;
    std::vector<std::pair<int, std::string>> Errors;
    heist::testing::TempDir _tmp{"heist-webview"};
    // Members are initialised in declaration order, so this reference must stay below _tmp.
    const fs::path& _root = _tmp.Path();
    std::string _old;
};

// A tracking-pixel style snippet: a queueing function that also inserts a
// remote script tag (which never loads).
const char* PixelPage = R"(<html><head>
<script>
!function(f,b,e,v,n,t,s){if(f.fbq)return;n=f.fbq=function(){n.callMethod?
n.callMethod.apply(n,arguments):n.queue.push(arguments)};if(!f._fbq)f._fbq=n;
n.push=n;n.loaded=!0;n.version='2.0';n.queue=[];t=b.createElement(e);t.async=!0;
t.src=v;s=b.getElementsByTagName(e)[0];s.parentNode.insertBefore(t,s)}(window,
document,'script','https://pixel.example/events.js');
fbq('init', '1234');
</script>
<script src="https://pixel.example/other.js"></script>
<script>fbq('track', 'PageView'); console.log('pixel page ready');</script>
</head><body></body></html>)";

} // namespace

TEST_F(WebViewTest, StubPageRecordsItsCallsAndFinishesNextFrame) {
    Write("pages/pixel.html", PixelPage);
    // The capture has to be in place before the load in order to see everything the page logs.
    LogCapture log;
    View->Load("pages/pixel.html");
    EXPECT_TRUE(Finished.empty()); // never inside the call
    Frame();
    ASSERT_EQ(Finished.size(), 1u);
    EXPECT_EQ(Finished[0], "200 pages/pixel.html");
    EXPECT_TRUE(Errors.empty());
    EXPECT_TRUE(log.Contains("pixel page ready", LogLevel::Info));
    EXPECT_TRUE(log.Contains("skipped <script src=\"https://pixel.example/other.js\">"));
    // The remote script never sets callMethod, so both fbq calls, init and track, end up in the
    // queue.
    EXPECT_EQ(Evaluate("fbq.queue.length"), "2");
    // Each queue entry is an arguments object, which would not serialise as an array; slice copies
    // it into a real one first.
    EXPECT_EQ(Evaluate("JSON.stringify(Array.prototype.slice.call(fbq.queue[1]))"),
              R"(["track","PageView"])");
}

TEST_F(WebViewTest, PageProblemsArePageErrors) {
    // An empty File means that nothing is written for the case, either because the page must be
    // missing or because the address must be refused.
    struct Case {
        const char* Name;
        std::string File, Body, Url;
        int Code;
    };
    const Case cases[] = {
        {"syntax error", "pages/bad.html", "<script>var x = ;</script>", "pages/bad.html",
         WebView::ErrorScript},
        {"run-time error", "pages/throw.html", "<script>undefinedThing.go();</script>", "pages/throw.html",
         WebView::ErrorScript},
        {"missing file", "", "", "pages/none.html", WebView::ErrorNotFound},
        {"outside the streaming assets", "", "", "../../etc/hostname", WebView::ErrorRefused},
        {"absolute path outside", "", "", "file:///etc/hostname", WebView::ErrorRefused},
        {"remote page", "", "", "https://pixel.example/", WebView::ErrorRefused},
        {"endless loop", "pages/loop.html", "<script>while(true){}</script>", "pages/loop.html",
         WebView::ErrorOverBudget},
        {"endless loop that catches", "pages/loop2.html",
         "<script>while(true){ try { while(true){} } catch (e) {} }</script>", "pages/loop2.html",
         WebView::ErrorOverBudget},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // One view serves all the cases, so old outcomes are dropped first. This also shows that a
        // failed or stopped page does not keep the next one from being handled.
        Finished.clear();
        Errors.clear();
        if (!c.File.empty()) Write(c.File, c.Body);
        View->Load(c.Url);
        Frame();
        EXPECT_TRUE(Finished.empty());
        // Fatal, because the next check reads Errors[0].
        ASSERT_EQ(Errors.size(), 1u);
        EXPECT_EQ(Errors[0].first, c.Code) << Errors[0].second;
    }
}

TEST_F(WebViewTest, ScriptsInsideTheAssetsRunInOrderAndCommentsDoNot) {
    Write("pages/lib.js", "var order = ['lib'];");
    // The page covers several parser cases at once: a commented-out script, a src resolved against
    // the page's own folder, a script type that is not JavaScript, and an upper-case tag. Running
    // the template text would be a syntax error, and the page would not finish.
    Write("pages/page.html",
          "<!-- <script>order = ['commented'];</script> -->"
          "<script src='lib.js'></script><script type='text/template'>not js at all</script>"
          "<SCRIPT>order.push('inline');</SCRIPT>");
    View->Load("pages/page.html");
    Frame();
    ASSERT_EQ(Finished.size(), 1u);
    // Evaluated code sees the page's globals, so the order left by the scripts can be read back.
    EXPECT_EQ(Evaluate("order.join(',')"), "lib,inline");
}

TEST_F(WebViewTest, SandboxHasNoOutsideBindings) {
    Write("pages/p.html", "<script></script>");
    View->Load("pages/p.html");
    Frame();
    for (const char* name : {"XMLHttpRequest", "require", "fetch", "setTimeout", "setInterval", "Duktape",
                             "process", "WebSocket", "importScripts"}) {
        SCOPED_TRACE(name);
        // In JavaScript typeof gives "undefined" for an undeclared name instead of throwing, so a
        // missing binding still produces a normal answer.
        EXPECT_EQ(Evaluate(std::string("typeof ") + name), "undefined");
    }
    EXPECT_EQ(Evaluate("typeof document.createElement"), "function");
    EXPECT_EQ(Evaluate("typeof navigator.userAgent"), "string");
    EXPECT_EQ(Evaluate("window === this"), "true");
}

TEST_F(WebViewTest, EvaluationAnswersNextFrameWithCodeAndData) {
    std::string code, data;
    int calls = 0;
    // The answer arrives as two strings: code "0" for success or "1" for failure, then the result
    // or the error message.
    View->EvaluateJavaScript("6 * 7", [&](const std::string& c, const std::string& d) {
        code = c;
        data = d;
        ++calls;
    });
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(code, "0");
    EXPECT_EQ(data, "42");
    std::string rc;
    EXPECT_NE(Evaluate("throw new Error('nope')", &rc).find("nope"), std::string::npos);
    EXPECT_EQ(rc, "1");
    // A loop is stopped within its budget and the process goes on.
    View->Budget.WallSeconds = 0.01;
    EXPECT_NE(Evaluate("for(;;){}", &rc).find("budget"), std::string::npos);
    EXPECT_EQ(rc, "1");
    // The same view must still answer after a script has been stopped.
    EXPECT_EQ(Evaluate("1 + 1", &rc), "2");
    EXPECT_EQ(rc, "0");
}

TEST_F(WebViewTest, HeapCapStopsAGreedyScript) {
    // 2 << 20 is 2 MiB, far less than ten million separate strings need.
    View->Budget.HeapBytes = 2u << 20;
    std::string rc;
    Evaluate("var a = []; for (var i = 0; i < 1e7; i++) a.push('x' + i);", &rc);
    EXPECT_EQ(rc, "1");
    EXPECT_EQ(Evaluate("'still alive'", &rc), "still alive");
}

TEST_F(WebViewTest, DestroyedViewDeliversNothing) {
    Write("pages/p.html", "<script>var ok = 1;</script>");
    View->Load("pages/p.html");
    int calls = 0;
    View->EvaluateJavaScript("ok", [&](const std::string&, const std::string&) { ++calls; });
    // Both the page outcome and the evaluation answer are still pending at this point, as neither
    // is delivered before the next frame.
    Object::Destroy(View->GetGameObject());
    Frame();
    // The second frame would catch a delivery that is merely late.
    Frame();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Finished.empty());
}

TEST_F(WebViewTest, FrameAndShowOnlyRecordState) {
    View->SetFrame(10, 20, 300, 400);
    EXPECT_EQ(View->Frame().width, 300);
    EXPECT_FALSE(View->IsShowing());
    View->Show(true, WebViewTransitionEdge::Bottom, 0.3f);
    // The state changes at once, with no frame run; the 0.3 duration does not delay it.
    EXPECT_TRUE(View->IsShowing());
    EXPECT_EQ(View->LastEdge(), WebViewTransitionEdge::Bottom);
    View->Hide();
    EXPECT_FALSE(View->IsShowing());
}
