// A deep link's table holds each key once, with its first value, at most
// MaxParameters of them; a link too long or without "?" yields nothing.
#include "services/deeplinks/DeepLinkManager.h"
#include "tests/fuzz/FuzzSupport.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Tesselark::Quillgate::DeepLinkManager;

std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    for (size_t at = 0;;) {
        size_t next = s.find(sep, at);
        out.push_back(s.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos) return out;
        at = next + 1;
    }
}

// Braces trimmed from both ends, written independently of the reader's own loop.
std::string_view Trim(std::string_view s) {
    size_t first = s.find_first_not_of("{}");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of("{}") - first + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    heist::fuzz::QuietLog();
    std::string link(reinterpret_cast<const char*>(data), size);
    DeepLinkManager::ResetStaticState();
    DeepLinkManager reader;
    DeepLinkManager::OnDeepLinkActivated(link);

    // The first value of every key the link names, read the slow way.
    std::map<std::string, std::string, std::less<>> first;
    size_t q = link.find('?');
    bool readable = link.size() <= DeepLinkManager::MaxLinkBytes && q != std::string::npos;
    if (readable) {
        std::string_view query = std::string_view(link).substr(q + 1);
        query = query.substr(0, query.find('?'));
        for (std::string_view segment : Split(query, '/')) {
            auto pieces = Split(segment, ',');
            if (pieces.size() < 2 || Trim(pieces[0]).empty()) continue;
            if (first.size() < DeepLinkManager::MaxParameters)
                first.emplace(std::string(Trim(pieces[0])), std::string(Trim(pieces[1])));
        }
    }
    for (auto& [key, value] : first)
        HEIST_FUZZ_CHECK(DeepLinkManager::GetDeepLinkParameter(key) == value);
    if (!readable)
        for (std::string_view probe : {"", "a", "key", "utm_source"})
            HEIST_FUZZ_CHECK(DeepLinkManager::GetDeepLinkParameter(probe).empty());
    DeepLinkManager::ResetStaticState();
    return 0;
}
