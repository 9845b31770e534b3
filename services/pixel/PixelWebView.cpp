/*
 * Initialize starts two things side by side: the web view loads the page, and a file read fetches
 * the same page's text to learn which pixels it carries. Events are fired once both have arrived.
 * Each script answer sets its pixel's flag, and the last one awaited leads to Finish. Callbacks
 * reach the component through an engine::Ref and check it for null, because they can arrive after
 * the object is gone.
 */
#include "services/pixel/PixelWebView.h"

#include "engine/core/GameObject.h"
#include "engine/extras/WebView.h"
#include "engine/net/File.h"
#include "engine/store/Store.h"
#include "services/QuillgateLogger.h"
#include "services/utilities/CoroutineUtilities.h"

#include <memory>

using Tesselark::Quillgate::QuillgateLogger;

namespace {

constexpr const char* ErrorPrefix = "[Pixel] An error occured while sending Pixel page ";

} // namespace

bool PixelWebView::FirstTimeOpened() {
    int value = engine::Store::GetInt(FirstTimeOpenedKey, 1);
    engine::Store::SetInt(FirstTimeOpenedKey, 0);
    return value == 1;
}

void PixelWebView::DoAfterCondition(std::function<bool()> condition, std::function<void()> action) {
    Tesselark::Quillgate::Scripts::Utilities::CoroutineUtilities::DoAfterCondition(this, std::move(condition),
                                                                                   std::move(action));
}

void PixelWebView::Initialize() {
    engine::WebView* view = GetGameObject()->AddComponent<engine::WebView>();
    _webView = engine::Ref<engine::WebView>(view);
    engine::Ref<PixelWebView> self(this);
    // Both handlers are attached before Load is called, so a page that finishes or fails quickly
    // is not missed.
    view->OnPageErrorReceived.Attach([self](int, std::string) {
        if (PixelWebView* p = self.Get()) p->Finish();
    });
    // The page may finish loading before its text is read: such a finish is
    // held until the pixel types are known, or no call would ever be made.
    view->OnPageFinished.Attach([self](int, std::string) {
        PixelWebView* p = self.Get();
        if (!p) return;
        if (p->_typesKnown)
            p->OnPageFinished();
        else
            ++p->_earlyPageFinishes;
    });
    view->SetFrame(0, 0, 1, 1);
    const std::string root = engine::WebView::StreamingAssetsPath();
    view->Load("file://" + root + "/" + PageName);

    engine::FileRead read = engine::File::ReadAsync(root + "/" + PageName);
    DoAfterCondition([read] { return read.IsDone(); },
                     [self, read] {
                         PixelWebView* p = self.Get();
                         // A page error may already have ended this object while the file was
                         // being read.
                         if (!p || p->_finished) return;
                         const engine::FileResult& result = read.Result();
                         if (!result.Ok) {
                             QuillgateLogger::LogError("[Pixel Android] Errored : " + result.Error);
                             QuillgateLogger::LogError("Could Not Complete Retrieving HTML text");
                             // Nothing can be fired without the text: leave no view behind.
                             p->Finish();
                             return;
                         }
                         p->HandlePixelTypes(result.Text);
                     });
}

void PixelWebView::HandlePixelTypes(const std::string& htmlFile) {
    // Pixels are recognised by a plain text search for their function names, so any mention in the
    // page counts. The two flags decide which calls are made and also which answers are waited
    // for.
    _hasFacebook = htmlFile.find("fbq") != std::string::npos;
    _hasSnapchat = htmlFile.find("snaptr") != std::string::npos;
    engine::WebView* view = _webView.Get();
    if (!view) return;
    if (!_hasFacebook && !_hasSnapchat) {
        // No call would ever report back: end now rather than never.
        Finish();
        return;
    }
    // Set before the held finishes are replayed. From here on a page finish goes straight to
    // OnPageFinished instead of being counted.
    _typesKnown = true;
    view->Show(false, engine::WebViewTransitionEdge::None, 0.4f);
    // The finished flag is tested on each round, since an answer that arrives during a call may
    // end the object before the count reaches 0.
    for (; _earlyPageFinishes > 0 && !_finished; --_earlyPageFinishes)
        OnPageFinished();
}

void PixelWebView::OnPageFinished() {
    if (_finished) return;
    // Reading spends the stored flag, so it is read once and the result serves both pixels. A
    // second read would give Facebook the first-run event and Snapchat the returning one.
    const bool first = FirstTimeOpened();
    const std::string event = first ? "FirstTimePlaying" : "NotFirstTimePlaying";
    if (_hasFacebook)
        Evaluate(first ? "fbq('trackCustom', 'FirstTimePlaying');"
                       : "fbq('trackCustom', 'NotFirstTimePlaying');",
                 std::string(ErrorPrefix) + "Facebook \"" + event + "\" event with error code: ",
                 &_facebookPixelFinished);
    if (_hasSnapchat)
        Evaluate(
            first ? "snaptr('track', 'CUSTOM_EVENT_1');" : "snaptr('track', 'CUSTOM_EVENT_2');",
            std::string(ErrorPrefix) + "Snap \"" + event + "\" event with error code: ", &_snapPixelFinished);
}

void PixelWebView::Evaluate(const std::string& call, const std::string& errorText, bool* finished) {
    engine::WebView* view = _webView.Get();
    if (!view) return;
    engine::Ref<PixelWebView> self(this);
    view->EvaluateJavaScript(call,
                             [self, errorText, finished](const std::string& resultCode, const std::string&) {
                                 // The finished pointer refers to a member of this component, so
                                 // it may be written only after the reference has shown that the
                                 // component still exists.
                                 PixelWebView* p = self.Get();
                                 if (!p || p->_finished) return;
                                 // An error code is logged but the pixel still counts as answered.
                                 // Otherwise one failing pixel would keep the view open.
                                 if (resultCode != "0") QuillgateLogger::LogError(errorText + resultCode);
                                 *finished = true;
                                 p->OnAnyPixelComplete();
                             });
}

// A pixel the page does not carry is not waited for. With both present the first answer returns
// early and the second reaches Finish.
void PixelWebView::OnAnyPixelComplete() {
    if (_hasFacebook && !_facebookPixelFinished) return;
    if (_hasSnapchat && !_snapPixelFinished) return;
    Finish();
}

// Page errors, a failed read, a page without pixels and the last answer all lead here. The flag
// lets only the first of them hide the view and destroy the object.
void PixelWebView::Finish() {
    if (_finished) return;
    _finished = true;
    if (engine::WebView* view = _webView.Get()) view->Hide(false, engine::WebViewTransitionEdge::None, 0.4f);
    engine::Object::Destroy(GetGameObject());
}
