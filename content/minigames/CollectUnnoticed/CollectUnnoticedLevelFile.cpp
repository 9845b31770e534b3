/*
 * Turns level JSON into checked plans. ParseLevel reads one text, LoadLevelFile applies it to a
 * file, and LoadLevelList applies that to a list of paths. Faults are gathered in a validator
 * instead of ending the parse, so one pass can report several.
 */
#include "content/minigames/CollectUnnoticed/CollectUnnoticedLevelFile.h"

#include "content/minigames/shared/LevelFiles.h"
#include "engine/extras/JsonValidator.h"

namespace heist::content::collectunnoticed {

namespace {

// The match is exact and case-sensitive: "can" is found, "Can" is not.
std::optional<ItemKind> KindNamed(const std::string& name) {
    static const std::pair<const char*, ItemKind> names[] = {{"can", ItemKind::Can},
                                                             {"box", ItemKind::Box},
                                                             {"bottle", ItemKind::Bottle},
                                                             {"apple", ItemKind::Apple},
                                                             {"watch", ItemKind::Watch}};
    for (auto& [n, k] : names)
        if (name == n) return k;
    return std::nullopt;
}

} // namespace

// Only text that is no usable JSON object ends the parse early. After that every field is read,
// whatever failed before it, and the plan is handed over only if the validator holds no error at
// all.
LevelParseResult ParseLevel(std::string_view text, std::string_view source) {
    LevelParseResult result;
    auto doc = art::ParseLevelObject(text, source, result.Errors);
    if (!doc) return result;
    engine::JsonValidator v{std::string(source)};
    LevelPlan level;
    level.Name = v.RequireString(*doc, "name", false);
    level.LookingDuration = float(v.RequireNumber(*doc, "lookingDuration", 0.0, 10.0));
    level.StartOverDelay = float(v.RequireNumber(*doc, "startOverDelay", 0.0, 30.0));
    level.Seed = std::uint32_t(v.RequireInt(*doc, "seed", 0));
    auto items = v.RequireArray(*doc, "items", 1);
    // No return here: the items are still read, so their own mistakes are reported too.
    if (items.size() > size_t(MaxItems)) v.Fail(*doc, "items", "at most 5 items fit on the counter");
    for (auto& item : items) {
        if (!item.IsObject()) {
            v.Fail(item, "an item is a JSON object");
            continue;
        }
        ItemPlan plan;
        std::string kind = v.RequireString(item, "kind", false);
        if (auto k = KindNamed(kind))
            plan.Kind = *k;
        else if (!kind.empty())
            v.Fail(item, "kind", "not one of can, box, bottle, apple, watch");
        // The bounds are the counter's half sizes: x from -2.2 to 2.2, z from -0.45 to 0.45.
        plan.X = float(v.RequireNumber(item, "x", -CounterHalfWidth, CounterHalfWidth));
        plan.Z = float(v.RequireNumber(item, "z", -CounterHalfDepth, CounterHalfDepth));
        level.Items.push_back(plan);
    }
    result.Errors = v.Errors();
    if (result.Errors.empty()) result.Level = std::move(level);
    return result;
}

LevelParseResult LoadLevelFile(const std::string& path) {
    return art::LoadLevelFile<LevelParseResult>(path, ParseLevel);
}

LevelListResult LoadLevelList(const std::vector<std::string>& paths) {
    return art::LoadLevelList<LevelListResult>(paths, LoadLevelFile);
}

} // namespace heist::content::collectunnoticed
