#pragma once
#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// How one GET may behave. Non-positive time-outs and negative redirect limits
// are refused (the request fails with a NetworkError) rather than read as
// "no limit": every request must end on its own.
struct HttpOptions {
    std::chrono::milliseconds ConnectTimeout = std::chrono::seconds(5);
    // Whole transfer, connection included.
    std::chrono::milliseconds TotalTimeout = std::chrono::seconds(10);
    // Decoded body size; a longer body fails the request rather than truncating it.
    std::size_t MaxBodyBytes = std::size_t(1) << 20;
    // Name, value. Names and values holding CR, LF or NUL are refused.
    std::vector<std::pair<std::string, std::string>> Headers;
    // 0 means redirects are not followed: the 3xx answer is the result.
    int MaxRedirects = 5;
};

} // namespace engine
