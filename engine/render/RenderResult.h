#pragma once
// Outcome of a render call that can fail (start-up, saving a picture): the
// failure is a value with a readable reason, never an exception.
#include <string>

namespace engine {

struct RenderResult {
    bool Ok = false;
    // Empty when Ok; otherwise what went wrong, for a person to read.
    std::string Error;

    static RenderResult Success() { return {true, {}}; }
    static RenderResult Failure(std::string error) { return {false, std::move(error)}; }
    explicit operator bool() const { return Ok; }
};

} // namespace engine
