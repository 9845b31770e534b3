/*
 * Turns level JSON into a LevelPlan, gathering as many errors as it can in one pass instead of
 * stopping at the first. ParseLevel does the checking; the two loaders pass it, and each other, to
 * the shared file helpers.
 */
#include "content/minigames/CollectGarbage/CollectGarbageLevelFile.h"

#include "content/minigames/shared/LevelFiles.h"
#include "engine/extras/JsonValidator.h"

#include <cmath>

namespace heist::content::collectgarbage {

namespace {

std::optional<LootKind> KindNamed(const std::string& name) {
    static const std::pair<const char*, LootKind> names[] = {
        {"coin", LootKind::Coin}, {"gem", LootKind::Gem}, {"bag", LootKind::Bag}};
    for (auto& [n, k] : names)
        if (name == n) return k;
    return std::nullopt;
}

} // namespace

LevelParseResult ParseLevel(std::string_view text, std::string_view source) {
    LevelParseResult result;
    auto doc = art::ParseLevelObject(text, source, result.Errors);
    if (!doc) return result;
    engine::JsonValidator v{std::string(source)};
    LevelPlan level;
    level.Name = v.RequireString(*doc, "name", false);
    auto items = v.RequireArray(*doc, "items", 1);
    // The check goes on after this, so errors in the items are reported too. The 16 in the message
    // is plain text and must follow MaxItems.
    if (items.size() > size_t(MaxItems)) v.Fail(*doc, "items", "at most 16 items fit on the floor");
    for (auto& item : items) {
        if (!item.IsObject()) {
            v.Fail(item, "an item is a JSON object");
            // Only this entry is dropped; the ones after it are still checked.
            continue;
        }
        LootPlan plan;
        std::string kind = v.RequireString(item, "kind", false);
        if (auto k = KindNamed(kind))
            plan.Kind = *k;
        else if (!kind.empty())
            v.Fail(item, "kind", "not one of coin, gem, bag");
        plan.X = float(v.RequireNumber(item, "x", -LootHalfWidth, LootHalfWidth));
        plan.Z = float(v.RequireNumber(item, "z", LootNearZ, LootFarZ));
        for (auto& other : level.Items)
            if (std::hypot(other.X - plan.X, other.Z - plan.Z) < MinItemGap) {
                v.Fail(item, "lies on another item (closer than 0.7)");
                break;
            }
        level.Items.push_back(plan);
    }
    result.Errors = v.Errors();
    // One error is enough to withhold the whole level, so a caller never gets a partly valid plan.
    if (result.Errors.empty()) result.Level = std::move(level);
    return result;
}

LevelParseResult LoadLevelFile(const std::string& path) {
    return art::LoadLevelFile<LevelParseResult>(path, ParseLevel);
}

LevelListResult LoadLevelList(const std::vector<std::string>& paths) {
    return art::LoadLevelList<LevelListResult>(paths, LoadLevelFile);
}

} // namespace heist::content::collectgarbage
