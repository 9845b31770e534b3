/*
 * Loads a local HTML page and runs its scripts in order in one ScriptSandbox, without laying out
 * or drawing anything. Load resolves the URL under the streaming assets folder, reads the file,
 * picks out the script blocks and runs them until one fails. Outcomes reach listeners through the
 * MainThreadQueue, not from within the call. EvaluateJavaScript uses the sandbox the last Load
 * left behind, or makes a blank one.
 */
#include "engine/extras/WebView.h"

#include "engine/log/Log.h"
#include "engine/sync/MainThreadQueue.h"
#include "engine/text/Text.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// 4 MiB, applied to pages and external scripts alike.
constexpr size_t MaxPageBytes = 4u << 20;

// One root for all views; a relative one is resolved against the working directory at each use.
std::string& Root() {
    static std::string root = "content/streaming";
    return root;
}

// The canonical path of a file under the streaming assets, or nothing.
std::optional<fs::path> InsideAssets(const fs::path& candidate) {
    std::error_code ec;
    // Both paths are made absolute with ".." and symbolic links resolved before they are compared,
    // so a link inside the folder that leads elsewhere does not match.
    fs::path root = fs::weakly_canonical(fs::absolute(Root(), ec), ec);
    if (ec) return std::nullopt;
    fs::path p = fs::weakly_canonical(fs::absolute(candidate, ec), ec);
    if (ec) return std::nullopt;
    // Compared component by component: "content/streaming2/a.html" fails on its second part, where
    // a plain string prefix test would accept it.
    auto r = root.begin(), q = p.begin();
    for (; r != root.end(); ++r, ++q)
        if (q == p.end() || *r != *q) return std::nullopt;
    if (q == p.end()) return std::nullopt; // the folder itself
    return p;
}

std::optional<std::string> ReadFile(const fs::path& p) {
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    auto size = fs::file_size(p, ec);
    if (ec || size > MaxPageBytes) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(size_t(size), '\0');
    // A file that shrank since its size was taken makes the read fall short, and counts as
    // unreadable.
    if (!in.read(text.data(), std::streamsize(size))) return std::nullopt;
    return text;
}

struct ScriptBlock {
    std::string Code;
    std::string Src;
    // False for blocks whose type is not JavaScript, such as application/json.
    bool Runnable = true;
};

std::string Attribute(std::string_view tag, std::string_view name) {
    // Names are searched in a lower-case copy but values are cut from the original, so a path
    // keeps its case. This relies on Text::Lower keeping every position, and on name being passed
    // in lower case.
    std::string lower = Text::Lower(tag);
    size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
        // The name must follow white space, so "data-src" is not taken for "src".
        bool boundary = at == 0 || std::isspace(static_cast<unsigned char>(lower[at - 1]));
        size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (!boundary || i >= tag.size() || tag[i] != '=') {
            at += name.size();
            continue;
        }
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
            char q = tag[i];
            // Without a closing quote the value runs to the end of the tag.
            size_t end = tag.find(q, i + 1);
            return std::string(tag.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
        }
        size_t end = i;
        while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end])) && tag[end] != '>')
            ++end;
        return std::string(tag.substr(i, end - i));
    }
    return {};
}

// The <script> blocks in document order (comments skipped).
std::vector<ScriptBlock> Scripts(const std::string& html) {
    std::vector<ScriptBlock> out;
    std::string lower = Text::Lower(html);
    size_t i = 0;
    while (i < lower.size()) {
        size_t comment = lower.find("<!--", i);
        size_t open = lower.find("<script", i);
        if (open == std::string::npos) break;
        // A comment that opens before the next script is skipped whole, along with any script
        // inside it; an unclosed one ends the search.
        if (comment != std::string::npos && comment < open) {
            size_t end = lower.find("-->", comment + 4);
            if (end == std::string::npos) break;
            i = end + 3;
            continue;
        }
        size_t tagEnd = lower.find('>', open);
        if (tagEnd == std::string::npos) break;
        // The 7 is the length of "<script", leaving just the attributes.
        std::string_view tag(html.data() + open + 7, tagEnd - open - 7);
        size_t close = lower.find("</script", tagEnd + 1);
        // An unclosed script takes the rest of the page as its code.
        if (close == std::string::npos) close = lower.size();
        ScriptBlock b;
        b.Src = Attribute(tag, "src");
        std::string type = Text::Lower(Attribute(tag, "type"));
        b.Runnable =
            type.empty() || type == "text/javascript" || type == "application/javascript" || type == "module";
        b.Code = html.substr(tagEnd + 1, close - tagEnd - 1);
        out.push_back(std::move(b));
        size_t after = lower.find('>', close);
        i = after == std::string::npos ? lower.size() : after + 1;
    }
    return out;
}

fs::path PathOfUrl(const std::string& url) {
    std::string u = url;
    if (Text::Lower(u.substr(0, 7)) == "file://") u = u.substr(7);
    fs::path p(u);
    if (p.is_relative()) p = fs::path(Root()) / p;
    return p;
}

bool IsRemote(const std::string& url) {
    // Searching backwards from position 0 matches only at the start. "//" is included because it
    // means a host with the page's own scheme.
    std::string l = Text::Lower(url);
    return l.rfind("http:", 0) == 0 || l.rfind("https:", 0) == 0 || l.rfind("//", 0) == 0 ||
           l.rfind("data:", 0) == 0 || l.rfind("ftp:", 0) == 0;
}

} // namespace

void WebView::SetStreamingAssetsPath(std::string path) {
    Root() = std::move(path);
}
std::string WebView::StreamingAssetsPath() {
    return Root();
}

WebView::~WebView() = default;

void WebView::SetFrame(int x, int y, int width, int height) {
    _frame = Rect(float(x), float(y), float(width), float(height));
}

void WebView::Show(bool, WebViewTransitionEdge edge, float) {
    _showing = true;
    _edge = edge;
}

void WebView::Hide(bool, WebViewTransitionEdge edge, float) {
    _showing = false;
    _edge = edge;
}

void WebView::PostError(int code, std::string message) {
    Log::Warning(LogContext{DebugName()}, "web view page error {0}: {1}", code, message);
    // The queue may run after this view is gone, so the task holds a Ref and its own copies and
    // drops the event if the view cannot be reached.
    Ref<WebView> self(this);
    MainThreadQueue::Post([self, code, message] {
        WebView* w = self.Get();
        if (!w || w->IsDestroying()) return;
        w->OnPageErrorReceived.Raise(code, message);
    });
}

void WebView::Load(const std::string& url) {
    _url = url;
    // Dropped before any check, so a refused or failed load does not leave the previous page's
    // globals for EvaluateJavaScript.
    _sandbox.reset();
    if (IsRemote(url)) {
        PostError(ErrorRefused, "refused: " + url + " is not a local file (no network)");
        return;
    }
    auto page = InsideAssets(PathOfUrl(url));
    if (!page) {
        PostError(ErrorRefused, "refused: " + url + " is outside the streaming assets");
        return;
    }
    auto html = ReadFile(*page);
    if (!html) {
        PostError(ErrorNotFound, "not found or unreadable: " + url);
        return;
    }
    _sandbox = std::make_unique<ScriptSandbox>(Budget, "file://" + page->string());
    if (!_sandbox->IsValid()) {
        PostError(ErrorScript, "no script context could be made");
        return;
    }
    int index = 0;
    for (const ScriptBlock& b : Scripts(*html)) {
        // Counted before the Runnable test, so the number in "page.html#script2" is the block's
        // place in the page, not among those run.
        ++index;
        if (!b.Runnable) continue;
        std::string code = b.Code, name = page->filename().string() + "#script" + std::to_string(index);
        if (!b.Src.empty()) {
            // Relative to the page; never anything off this machine or outside the assets.
            std::optional<fs::path> src;
            if (!IsRemote(b.Src)) {
                std::string s = Text::Lower(b.Src.substr(0, 7)) == "file://" ? b.Src.substr(7) : b.Src;
                fs::path sp(s);
                // A relative src starts from the page's folder, unlike a page URL, which starts
                // from the root.
                src = InsideAssets(sp.is_absolute() ? sp : page->parent_path() / sp);
            }
            std::optional<std::string> text = src ? ReadFile(*src) : std::nullopt;
            if (!text) {
                Log::Warning(
                    LogContext{DebugName()},
                    "web view skipped <script src=\"{0}\">: not a readable file under the streaming assets",
                    b.Src);
                // A missing external script is only logged and the page goes on, whereas a script
                // that fails to run ends the load.
                continue;
            }
            code = *text;
            name = src->filename().string();
        }
        // All blocks share one context, so later ones see earlier globals, but each gets the full
        // time and bytecode budget.
        ScriptResult r = _sandbox->Run(code, name);
        if (!r.Ok) {
            PostError(r.OverBudget ? ErrorOverBudget : ErrorScript, name + ": " + r.Error);
            // Leaves without posting OnPageFinished; the sandbox stays, with whatever the scripts
            // had set up so far.
            return;
        }
    }
    Ref<WebView> self(this);
    std::string loaded = url;
    MainThreadQueue::Post([self, loaded] {
        WebView* w = self.Get();
        if (!w || w->IsDestroying()) return;
        // 200 mirrors the HTTP success status, though nothing was fetched over a network.
        w->OnPageFinished.Raise(200, loaded);
    });
}

void WebView::EvaluateJavaScript(const std::string& js,
                                 std::function<void(const std::string&, const std::string&)> callback) {
    if (!_sandbox) _sandbox = std::make_unique<ScriptSandbox>(Budget, "about:blank");
    // The script runs at once, even with no callback; only the answer is queued. The callback gets
    // "0" with the value or "1" with the error text, and is dropped if the view has gone by then.
    ScriptResult r = _sandbox->Run(js, "eval");
    std::string code = r.Ok ? "0" : "1";
    std::string data = r.Ok ? r.Value : r.Error;
    if (!callback) return;
    Ref<WebView> self(this);
    MainThreadQueue::Post([self, callback = std::move(callback), code, data] {
        WebView* w = self.Get();
        if (!w || w->IsDestroying()) return;
        callback(code, data);
    });
}

void WebView::OnDestroy() {
    _sandbox.reset();
}

} // namespace engine
