#pragma once
// Fires the marketing pixels of the local page "localpixel.html" once per
// run: a first-run event on the first start after installation, a
// returning-player event on every later start. The page runs in the engine's
// sandboxed web view (no network); when every pixel it carries has reported
// back, the view is hidden and this object destroyed. A page that cannot be
// read, that carries no pixel, or that fails to load ends the same way at
// once, so no one-pixel view is left behind for the rest of the run. A page
// that finishes loading before its text is read is answered once it is.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/extras/WebView.h"

#include <functional>
#include <string>

class PixelWebView : public engine::Component {
public:
    static constexpr const char* PageName = "localpixel.html";
    static constexpr const char* FirstTimeOpenedKey = "FirstTimeOpened";

    void Initialize();

    // Reads "FirstTimeOpened" (default 1) and spends it at once: only the
    // first read of an installation answers true.
    bool FirstTimeOpened();

    // Tests the condition once per frame on this component; runs the action once when it holds.
    void DoAfterCondition(std::function<bool()> condition, std::function<void()> action);

    void HandlePixelTypes(const std::string& htmlFile);
    void OnAnyPixelComplete();

    engine::WebView* webView() const { return _webView.Get(); }
    bool HasFacebook() const { return _hasFacebook; }
    bool HasSnapchat() const { return _hasSnapchat; }

private:
    void OnPageFinished();
    void Evaluate(const std::string& call, const std::string& errorText, bool* finished);
    void Finish();

    engine::Ref<engine::WebView> _webView;
    bool _hasFacebook = false;
    bool _hasSnapchat = false;
    bool _facebookPixelFinished = false;
    bool _snapPixelFinished = false;
    bool _finished = false;
    bool _typesKnown = false;
    int _earlyPageFinishes = 0;
};
