#pragma once
// An in-game web page. Load runs a local page's scripts in a fresh,
// sandboxed JavaScript context (see ScriptSandbox); only files under the
// streaming assets folder may be loaded. The outcome arrives in the next
// frame's queue phase: OnPageFinished(200, url), or OnPageErrorReceived
// with one of the codes below. EvaluateJavaScript answers ("0", the
// result's string form) or ("1", the error message), also in the next
// frame, never inside the call. A destroyed WebView delivers nothing.
// Frame and show calls only record state: there is no browser surface, so
// windowed and headless runs behave the same.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/extras/ScriptSandbox.h"
#include "engine/math/Rect.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class WebViewTransitionEdge { None, Top, Left, Bottom, Right };

class WebView : public Component {
public:
    // Page error codes.
    static constexpr int ErrorRefused = -1;    // not a local file under the streaming assets
    static constexpr int ErrorNotFound = -2;   // missing or unreadable
    static constexpr int ErrorScript = -3;     // a syntax or run-time error in a script
    static constexpr int ErrorOverBudget = -4; // a script ran past its budget

    // Where loadable pages live; the app sets it at start-up.
    static void SetStreamingAssetsPath(std::string path);
    static std::string StreamingAssetsPath();

    ~WebView() override;

    void SetFrame(int x, int y, int width, int height);
    Rect Frame() const { return _frame; }
    void Show(bool fade = false, WebViewTransitionEdge edge = WebViewTransitionEdge::None,
              float duration = 0.4f);
    void Hide(bool fade = false, WebViewTransitionEdge edge = WebViewTransitionEdge::None,
              float duration = 0.4f);
    bool IsShowing() const { return _showing; }
    WebViewTransitionEdge LastEdge() const { return _edge; }

    // "file:///abs/page.html", an absolute path, or a path relative to the streaming assets.
    void Load(const std::string& url);
    const std::string& Url() const { return _url; }

    void
    EvaluateJavaScript(const std::string& js,
                       std::function<void(const std::string& resultCode, const std::string& data)> callback);

    Event<int, std::string> OnPageFinished;      // status, url
    Event<int, std::string> OnPageErrorReceived; // code, message

    // Limits for each script run of later loads and evaluations.
    ScriptBudget Budget;

    void OnDestroy() override;

private:
    void PostError(int code, std::string message);
    std::unique_ptr<ScriptSandbox> _sandbox;
    std::string _url;
    Rect _frame;
    bool _showing = false;
    WebViewTransitionEdge _edge = WebViewTransitionEdge::None;
};

} // namespace engine
