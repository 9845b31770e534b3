/*
 * Collects key and value pairs from the link that opened the application. The first construction
 * either parses the launch link at once or subscribes to wait for one, and the handler
 * unsubscribes as soon as it runs. Results stay in shared state, where GetDeepLinkParameter finds
 * them until ResetStaticState clears it.
 */
#include "services/deeplinks/DeepLinkManager.h"

#include "engine/app/Application.h"
#include "engine/text/Text.h"
#include "services/QuillgateLogger.h"

#include <vector>

namespace Tesselark::Quillgate {
namespace {

// Strips braces of either kind from both ends, so "{{id}" becomes "id" and "{}" becomes empty. The
// result is a view into the argument's text.
std::string_view TrimBraces(std::string_view s) {
    while (!s.empty() && (s.front() == '{' || s.front() == '}'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == '{' || s.back() == '}'))
        s.remove_suffix(1);
    return s;
}

} // namespace

DeepLinkManager::DeepLinkManager() {
    // Later constructions do nothing until ResetStaticState clears the flag.
    if (_inited) return;
    _inited = true;
    _deepLinkParameters.emplace();
    std::string launch = engine::Application::AbsoluteURL();
    if (!launch.empty())
        OnDeepLinkActivated(launch);
    else
        _subscription = engine::Application::DeepLinkActivated.Attach(&DeepLinkManager::OnDeepLinkActivated);
}

void DeepLinkManager::OnDeepLinkActivated(const std::string& url) {
    // Detaching comes before the checks, so even an ignored link ends the subscription.
    engine::Application::DeepLinkActivated.Detach(_subscription);
    _subscription = {};
    if (!_deepLinkParameters) _deepLinkParameters.emplace();
    if (url.size() > MaxLinkBytes) {
        QuillgateLogger::Log("DeepLinkManager",
                             engine::Text::Format("link ignored: longer than {0} bytes", MaxLinkBytes));
        return;
    }
    size_t q = url.find('?');
    if (q == std::string::npos) return;
    std::string_view query = std::string_view(url).substr(q + 1);
    // Keeps only the text between the first and second question mark.
    query = query.substr(0, query.find('?'));

    int skipped = 0;
    // For "{id},{42}/{level},{7}" this stores id=42 and level=7. Pieces after the second in a
    // segment are ignored.
    for (std::string_view segment : engine::Text::Split(query, '/')) {
        std::vector<std::string_view> pieces = engine::Text::Split(segment, ',');
        std::string_view key = pieces.size() >= 2 ? TrimBraces(pieces[0]) : std::string_view();
        // The first value of a repeated key wins; once the map is full, every further segment
        // counts as skipped.
        if (key.empty() || _deepLinkParameters->size() >= MaxParameters || _deepLinkParameters->count(key)) {
            ++skipped;
            continue;
        }
        // Copies are needed, as the views point into url.
        _deepLinkParameters->emplace(std::string(key), std::string(TrimBraces(pieces[1])));
    }
    if (skipped > 0)
        QuillgateLogger::Log("DeepLinkManager",
                             engine::Text::Format("{0} segment(s) of the link skipped", skipped));
}

std::string DeepLinkManager::GetDeepLinkParameter(std::string_view key) {
    if (!_deepLinkParameters) return {};
    auto it = _deepLinkParameters->find(key);
    // An absent key and one stored with an empty value look the same to the caller.
    return it == _deepLinkParameters->end() ? std::string() : it->second;
}

// Detaches before forgetting the subscription, which is needed to remove the handler.
void DeepLinkManager::ResetStaticState() {
    engine::Application::DeepLinkActivated.Detach(_subscription);
    _subscription = {};
    _deepLinkParameters.reset();
    _inited = false;
}

} // namespace Tesselark::Quillgate
