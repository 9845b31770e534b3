#pragma once
// One fresh JavaScript context (duktape) with nothing of the outside world
// in it: no network, file, timer or OS bindings, only minimal window,
// document and navigator stubs and console.log (to the log). Every run is
// bounded by a budget of wall time and bytecodes, and the heap by a size
// cap; going over is an error the script cannot swallow, so a looping
// script never hangs the main thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct ScriptSandboxState;

struct ScriptBudget {
    double WallSeconds = 0.050;
    int64_t Bytecodes = 10'000'000;
    size_t HeapBytes = 16u << 20;
};

struct ScriptResult {
    bool Ok = false;
    // The completion value's string form, or the error's message.
    std::string Value;
    std::string Error;
    bool OverBudget = false;
};

class ScriptSandbox {
public:
    explicit ScriptSandbox(ScriptBudget budget = {}, std::string pageUrl = {});
    ~ScriptSandbox();
    ScriptSandbox(const ScriptSandbox&) = delete;
    ScriptSandbox& operator=(const ScriptSandbox&) = delete;

    // False when the heap could not even be made (out of memory).
    bool IsValid() const;
    // Compiles and runs code as a program; fileName shows in error messages.
    ScriptResult Run(std::string_view code, std::string_view fileName = "eval");

private:
    std::unique_ptr<ScriptSandboxState> _s;
};

} // namespace engine
