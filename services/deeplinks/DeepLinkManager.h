#pragma once
// Reads the deep link that opened the app (or the first one that reaches the
// running app) into a key-value table any code can query. The query part is
// the text between the first and the second "?"; its "/"-separated segments
// are "key,value" pairs with "{" and "}" trimmed from both ends of each.
//
// A link is outside input: a segment without a comma or with an empty key,
// a key seen before (the first value stays), and everything past
// MaxParameters pairs are skipped; a link longer than MaxLinkBytes or without
// "?" yields nothing. None of this disturbs start-up.
#include "engine/core/Event.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Tesselark::Quillgate {

class DeepLinkManager {
public:
    static constexpr size_t MaxLinkBytes = 4096;
    static constexpr size_t MaxParameters = 64;

    // The first construction creates the table, then reads the launch link at
    // once when there is one, else waits for the first link to arrive. Later
    // constructions do nothing.
    DeepLinkManager();

    static void OnDeepLinkActivated(const std::string& url);
    // Empty when the key is absent or no reader was created.
    static std::string GetDeepLinkParameter(std::string_view key);

    static bool IsInited() { return _inited; }
    static void ResetStaticState();

private:
    static inline std::optional<std::map<std::string, std::string, std::less<>>> _deepLinkParameters;
    static inline bool _inited = false;
    static inline engine::Subscription _subscription;
};

} // namespace Tesselark::Quillgate
