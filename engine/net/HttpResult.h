#pragma once
#include <string>

namespace engine {

// What a finished GET tells the game. NetworkError and HttpError never both
// hold: a transfer that failed is a network error whatever status it had.
struct HttpResult {
    // No complete answer: time-out, refusal, DNS or TLS failure, truncated or
    // oversize body, bad URL or options, unsupported scheme. Body is empty.
    bool NetworkError = false;
    // A complete answer with status >= 400; Body holds what the server sent.
    bool HttpError = false;
    // Final status after redirects; 0 when no status line arrived.
    long ResponseCode = 0;
    // Empty on success; otherwise a short text for logs and diagnostics.
    std::string Error;
    std::string Body;
    // The whole body arrived (true for HTTP errors too).
    bool DownloadComplete = false;
};

} // namespace engine
