/*
 * Runs page scripts in a private duktape heap, bounded in time, bytecodes and memory. One
 * ScriptSandboxState is the heap's user data: the allocator callbacks keep its count of live
 * bytes, and the executor's timeout hook compares its clock and check counter with the budget. The
 * constructor drops duktape's own object, adds console, then sends the Prelude through Run like
 * page code. Globals last from one Run to the next, while each Run starts with a fresh time and
 * bytecode allowance.
 */
#include "engine/extras/ScriptSandbox.h"

#include "engine/log/Log.h"

#include <duktape.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace engine {

// The budget and heap accounting duktape sees as its heap user data.
struct ScriptSandboxState {
    ScriptBudget Budget;
    duk_context* Ctx = nullptr;
    // Sum of the payload sizes of the live blocks; the headers in front of them are not counted.
    size_t HeapUsed = 0;
    std::chrono::steady_clock::time_point Start;
    int64_t Checks = 0;
    // Set by the timeout hook and cleared only when the next Run starts.
    bool Expired = false;
    // True only within Run, so work duktape does while its heap is made or destroyed is not
    // measured against an old Start.
    bool Running = false;
};

} // namespace engine

// Called by duktape's executor every 256 Ki bytecodes (see duktape/DuktapeBuild.c).
extern "C" duk_bool_t HeistScriptTimedOut(void* udata) {
    auto* s = static_cast<engine::ScriptSandboxState*>(udata);
    if (!s || !s->Running) return 0;
    // Once over, stay over until the error has bubbled out of every catch.
    if (s->Expired) return 1;
    ++s->Checks;
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - s->Start).count();
    // Bytecodes are counted in whole checks of 262144: with the default budget of 10,000,000,
    // check 38 stands at 9,961,472 and goes on, and check 39 at 10,223,616 stops the script. The
    // clock is read at the same checks, so a wall-time overrun is noticed at the next one.
    if (s->Checks * (256 * 1024) >= s->Budget.Bytecodes || elapsed >= s->Budget.WallSeconds)
        s->Expired = true;
    return s->Expired ? 1 : 0;
}

namespace engine {
namespace {

// Every block carries its size in front, so the heap cap can be kept.
constexpr size_t Header = 16;

void* Alloc(void* udata, duk_size_t size) {
    auto* s = static_cast<ScriptSandboxState*>(udata);
    if (size == 0) return nullptr;
    // A null return makes duktape collect garbage and try again before it raises an out-of-memory
    // error in the script.
    if (s->HeapUsed + size > s->Budget.HeapBytes) return nullptr;
    auto* p = static_cast<unsigned char*>(std::malloc(size + Header));
    if (!p) return nullptr;
    // The size written here is what Free and Realloc later subtract from HeapUsed, so duktape must
    // only ever see the address past the header.
    std::memcpy(p, &size, sizeof(size));
    s->HeapUsed += size;
    return p + Header;
}

void Free(void* udata, void* ptr) {
    if (!ptr) return;
    auto* s = static_cast<ScriptSandboxState*>(udata);
    auto* p = static_cast<unsigned char*>(ptr) - Header;
    size_t size;
    std::memcpy(&size, p, sizeof(size));
    s->HeapUsed -= size;
    std::free(p);
}

void* Realloc(void* udata, void* ptr, duk_size_t size) {
    auto* s = static_cast<ScriptSandboxState*>(udata);
    if (!ptr) return Alloc(udata, size);
    // Shrinking to nothing is a free, as duktape's allocator contract expects; a null ptr above is
    // likewise a plain allocation.
    if (size == 0) {
        Free(udata, ptr);
        return nullptr;
    }
    auto* p = static_cast<unsigned char*>(ptr) - Header;
    size_t old;
    std::memcpy(&old, p, sizeof(old));
    // Testing size > old first keeps the unsigned subtraction from wrapping, and lets a block
    // shrink even when the heap is at its cap.
    if (size > old && s->HeapUsed + (size - old) > s->Budget.HeapBytes) return nullptr;
    auto* q = static_cast<unsigned char*>(std::realloc(p, size + Header));
    // When realloc fails the old block is still alive with its header, so HeapUsed is left as it
    // was.
    if (!q) return nullptr;
    std::memcpy(q, &size, sizeof(size));
    s->HeapUsed = s->HeapUsed - old + size;
    return q + Header;
}

// Only reached by an error outside any protected call, which we never make.
void Fatal(void*, const char* msg) {
    Log::Error("script engine fatal error: {0}", msg ? msg : "?");
    std::abort();
}

duk_ret_t ConsoleWrite(duk_context* ctx) {
    // One C function serves all five console methods; the magic number the constructor stores on
    // each tells them apart: 2 is an error, 1 a warning, anything else info.
    int level = duk_get_current_magic(ctx);
    duk_idx_t n = duk_get_top(ctx);
    std::string line;
    for (duk_idx_t i = 0; i < n; ++i) {
        if (i) line += ' ';
        // The safe variant turns an exception thrown by an argument's own toString into text
        // instead of letting it leave this function.
        line += duk_safe_to_string(ctx, i);
    }
    LogContext where{"web"};
    if (level == 2)
        Log::Error(where, line);
    else if (level == 1)
        Log::Warning(where, line);
    else
        Log::Info(where, line);
    // Zero return values, which the script sees as undefined.
    return 0;
}

// Just enough of a browser for page snippets to run.
constexpr const char* Prelude = R"JS(
(function (g) {
  g.window = g; g.self = g; g.top = g; g.parent = g; g.globalThis = g;
  function El(tag) { this.tagName = String(tag).toUpperCase(); this.nodeName = this.tagName; this.childNodes = [];
    this.attributes = {}; this.style = {}; this.parentNode = null; this.dataset = {}; }
  El.prototype.appendChild = function (c) { this.childNodes.push(c); c.parentNode = this; return c; };
  El.prototype.insertBefore = function (c, ref) {
    var i = this.childNodes.indexOf(ref); if (i < 0) i = this.childNodes.length;
    this.childNodes.splice(i, 0, c); c.parentNode = this; return c; };
  El.prototype.removeChild = function (c) { var i = this.childNodes.indexOf(c);
    if (i >= 0) this.childNodes.splice(i, 1); c.parentNode = null; return c; };
  El.prototype.setAttribute = function (k, v) { this.attributes[k] = String(v); };
  El.prototype.getAttribute = function (k) { return this.attributes.hasOwnProperty(k) ? this.attributes[k] : null; };
  El.prototype.addEventListener = function () {};
  El.prototype.removeEventListener = function () {};
  var html = new El('html'), head = new El('head'), body = new El('body'), script = new El('script');
  html.appendChild(head); html.appendChild(body); head.appendChild(script);
  var loc = { href: '', protocol: 'file:', host: '', hostname: '', pathname: '', search: '', hash: '' };
  function byTag(t) { t = String(t).toUpperCase();
    return t === 'SCRIPT' ? [script] : t === 'HEAD' ? [head] : t === 'BODY' ? [body] : t === 'HTML' ? [html] : []; }
  g.document = { documentElement: html, head: head, body: body, title: '', readyState: 'complete', cookie: '',
    referrer: '', location: loc, createElement: function (t) { return new El(t); },
    getElementsByTagName: byTag, getElementById: function () { return null; },
    querySelector: function () { return null; }, querySelectorAll: function () { return []; },
    addEventListener: function () {}, removeEventListener: function () {} };
  g.location = loc;
  g.navigator = { userAgent: 'Mozilla/5.0 (Linux) HeistWebView', language: 'en-US', languages: ['en-US'],
    platform: 'Linux', cookieEnabled: false, onLine: false };
  g.addEventListener = function () {}; g.removeEventListener = function () {};
})(this);
)JS";

} // namespace

ScriptSandbox::ScriptSandbox(ScriptBudget budget, std::string pageUrl)
    : _s(std::make_unique<ScriptSandboxState>()) {
    // Must come before duk_create_heap, which already calls Alloc and so reads HeapBytes.
    _s->Budget = budget;
    _s->Ctx = duk_create_heap(Alloc, Realloc, Free, _s.get(), Fatal);
    if (!_s->Ctx) {
        Log::Error("script sandbox: no heap could be made");
        return;
    }
    duk_context* ctx = _s->Ctx;
    // Duktape's own object reaches internals (gc, finalizers, buffers): not for pages.
    duk_push_global_object(ctx);
    // Deleted before any script runs, since a script could otherwise keep its own reference to it.
    duk_del_prop_string(ctx, -1, "Duktape");
    duk_push_object(ctx);
    const char* names[] = {"log", "info", "debug", "warn", "error"};
    const int levels[] = {0, 0, 0, 1, 2};
    for (int i = 0; i < 5; ++i) {
        duk_push_c_function(ctx, ConsoleWrite, DUK_VARARGS);
        duk_set_magic(ctx, -1, levels[i]);
        duk_put_prop_string(ctx, -2, names[i]);
    }
    duk_put_prop_string(ctx, -2, "console");
    duk_pop(ctx);
    // Runs after console is in place and counts against the same budget as any page script; a
    // failure is logged but leaves the context usable.
    ScriptResult r = Run(Prelude, "prelude");
    if (!r.Ok) Log::Error("script sandbox: stubs failed: {0}", r.Error);
    if (!pageUrl.empty()) {
        duk_push_global_object(ctx);
        // The Prelude's location and document.location are one object, so setting href here shows
        // through both. It has to follow the Prelude, which creates that object.
        duk_get_prop_string(ctx, -1, "location");
        duk_push_lstring(ctx, pageUrl.data(), pageUrl.size());
        duk_put_prop_string(ctx, -2, "href");
        duk_pop_2(ctx);
    }
}

ScriptSandbox::~ScriptSandbox() {
    // Destroying the heap calls Free for the remaining blocks, which still updates the state; _s
    // is released only after this body ends.
    if (_s && _s->Ctx) duk_destroy_heap(_s->Ctx);
}

bool ScriptSandbox::IsValid() const {
    return _s && _s->Ctx;
}

ScriptResult ScriptSandbox::Run(std::string_view code, std::string_view fileName) {
    ScriptResult r;
    if (!IsValid()) {
        r.Error = "no script context";
        return r;
    }
    duk_context* ctx = _s->Ctx;
    _s->Start = std::chrono::steady_clock::now();
    _s->Checks = 0;
    _s->Expired = false;
    _s->Running = true;
    duk_push_lstring(ctx, fileName.data(), fileName.size());
    // Compiles as global code, so the call yields the value of the last statement: "1; 2" gives
    // "2". Either a function or an error replaces the file name on the stack, and a syntax error
    // skips the call.
    duk_int_t rc = duk_pcompile_lstring_filename(ctx, 0, code.data(), code.size());
    if (rc == DUK_EXEC_SUCCESS) rc = duk_pcall(ctx, 0);
    if (rc == DUK_EXEC_SUCCESS) {
        r.Ok = true;
        r.Value = duk_safe_to_string(ctx, -1);
    } else {
        r.Error = duk_safe_to_string(ctx, -1);
    }
    // Read after the conversions above, because a result's toString is script too and can use up
    // the budget. An overrun then replaces whatever was produced, with the default budget as "50
    // ms / 10000000 bytecodes".
    r.OverBudget = _s->Expired;
    if (r.OverBudget) {
        r.Ok = false;
        r.Error = "script stopped: over its budget of " + std::to_string(int(_s->Budget.WallSeconds * 1000)) +
                  " ms / " + std::to_string(_s->Budget.Bytecodes) + " bytecodes";
    }
    // Success and failure both leave exactly one value, so this single pop keeps the stack level
    // between runs.
    duk_pop(ctx);
    _s->Running = false;
    return r;
}

} // namespace engine
