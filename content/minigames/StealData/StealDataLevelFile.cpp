/*
 * Turns level JSON into checked LevelPlan values. ParseLevel does the work on text, and the file
 * and list loaders pass it, or each other, to the shared helpers.
 */
#include "content/minigames/StealData/StealDataLevelFile.h"

#include "content/minigames/shared/LevelFiles.h"
#include "engine/extras/JsonValidator.h"

namespace heist::content::stealdata {

// Text that does not yield an object returns early with the helper's errors. After that every
// field is read before the errors are looked at, so one pass can report several bad fields, and a
// single one withholds the level.
LevelParseResult ParseLevel(std::string_view text, std::string_view source) {
    LevelParseResult result;
    auto doc = art::ParseLevelObject(text, source, result.Errors);
    if (!doc) return result;
    engine::JsonValidator v{std::string(source)};
    LevelPlan level;
    level.Name = v.RequireString(*doc, "name", false);
    level.Units = v.RequireInt(*doc, "units", 1, MaxUnits);
    // A unit of no time would end the level at the first touch; one of minutes never.
    level.UnitSeconds = float(v.RequireNumber(*doc, "unitSeconds", 0.05, 30.0));
    level.LookingDuration = float(v.RequireNumber(*doc, "lookingDuration", 0.0, 10.0));
    level.MinSafeDelay = float(v.RequireNumber(*doc, "minSafeDelay", 0.0, 30.0));
    level.MinWarningDelay = float(v.RequireNumber(*doc, "minWarningDelay", 0.0, 30.0));
    // The minimum of 0 keeps a negative seed from wrapping to a huge unsigned number.
    level.Seed = std::uint32_t(v.RequireInt(*doc, "seed", 0));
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

} // namespace heist::content::stealdata
