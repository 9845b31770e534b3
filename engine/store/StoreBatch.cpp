#include "engine/store/StoreBatch.h"

#include <string_view>
#include <unordered_set>

namespace engine {

void MergeBatches(StoreBatch& into, std::vector<StoreBatch>& next) {
    for (StoreBatch& batch : next) {
        if (batch.ClearFirst) {
            into.ClearFirst = true;
            into.Changes.clear();
        }
        into.Durable = into.Durable || batch.Durable;
        if (into.Changes.empty())
            into.Changes = std::move(batch.Changes);
        else
            for (auto& c : batch.Changes)
                into.Changes.push_back(std::move(c));
    }

    // Keep the last change of each key, in the order the last ones were made.
    // Marked first and moved after: the views in `seen` point into the keys.
    auto& changes = into.Changes;
    std::vector<bool> keep(changes.size(), false);
    {
        std::unordered_set<std::string_view> seen;
        seen.reserve(changes.size());
        for (std::size_t i = changes.size(); i-- > 0;)
            keep[i] = seen.insert(changes[i].Key).second;
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < changes.size(); ++i)
        if (keep[i]) {
            if (out != i) changes[out] = std::move(changes[i]);
            ++out;
        }
    changes.resize(out);
}

} // namespace engine
