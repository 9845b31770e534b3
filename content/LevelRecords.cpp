/*
 * Turns level ids into records and back into minigame kinds. An id packs both parts into one
 * number: the hundreds give the kind, the last two digits the level. The built-in order is read
 * first and keeps its sequence, then registered minigames add the levels it left out, so the
 * minigame registry has to be filled before the list is built.
 */
#include "content/LevelRecords.h"

#include "content/MiniGameContent.h"
#include "game/Config/GameConfig.h"

#include <set>

namespace heist::content {

using GameMechBehaviours::Level::LevelData;
using GameMechBehaviours::Level::Enums::LevelIDs;

// An id of 305 would give 305 / 100 - 1 = kind 2. The result is checked too, since a defined id
// can still point outside the kinds.
std::optional<Managers::MiniGameTypes> KindOfLevel(LevelIDs id) {
    if (!GameMechBehaviours::Level::Enums::IsDefined(id)) return std::nullopt;
    auto kind = Managers::MiniGameTypes(int(id) / 100 - 1);
    if (!Managers::IsDefined(kind)) return std::nullopt;
    return kind;
}

std::vector<LevelData> BuiltInLevelRecords() {
    std::vector<LevelData> records;
    std::set<int> seen;
    auto parsed = GameConfig::ParseLevelOrderText([] {
        std::string text;
        for (auto& token : GameConfig::LocalLevelOrderArray())
            text += (text.empty() ? "\"" : ",\"") + token + "\"";
        return text;
    }());
    // An order that does not parse gives an empty list, without the registered minigames' levels
    // either.
    if (!parsed) return records;
    for (LevelIDs id : parsed->Levels) {
        // A repeated id keeps its first place in the order.
        if (!seen.insert(int(id)).second) continue;
        auto kind = KindOfLevel(id);
        if (!kind) continue;
        std::string name(GameMechBehaviours::Level::Enums::NameOf(id));
        records.emplace_back(name, id, *kind, int(id) % 100);
    }
    // Every authored level of a real minigame has its record too, so a level
    // order that names one (remote configuration) finds it.
    for (int k = 0; k < Managers::MiniGameTypeCount; ++k) {
        const MiniGameContent* content = FindMiniGameContent(Managers::MiniGameTypes(k));
        if (!content) continue;
        for (int level = 0; level < content->LevelCount; ++level) {
            // The reverse of KindOfLevel: kind 2, level 5 gives (2 + 1) * 100 + 5 = 305.
            auto id = LevelIDs((k + 1) * 100 + level);
            if (!GameMechBehaviours::Level::Enums::IsDefined(id) || !seen.insert(int(id)).second) continue;
            std::string name(GameMechBehaviours::Level::Enums::NameOf(id));
            records.emplace_back(name, id, content->Kind, level);
        }
    }
    return records;
}

} // namespace heist::content
