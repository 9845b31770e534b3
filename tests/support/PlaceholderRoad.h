#pragma once
// The built-in level road without the levels of minigames that have their
// own content: tests of the level flow and the screens play the placeholder
// card (a tap wins), which those do not show. Call after the harness is up.
#include "content/LevelRecords.h"
#include "content/MiniGameContent.h"
#include "game/Config/GameConfig.h"

#include <gtest/gtest.h>

#include <string>

namespace heist::testing {

inline void UsePlaceholderRoad() {
    std::string text;
    for (const auto& token : GameConfig::LocalLevelOrderArray()) {
        auto parsed = GameConfig::ParseLevelOrderText("\"" + token + "\"");
        if (!parsed || parsed->Levels.empty()) continue;
        auto kind = heist::content::KindOfLevel(parsed->Levels.front());
        if (kind && heist::content::FindMiniGameContent(*kind)) continue;
        text += (text.empty() ? "\"" : ",\"") + token + "\"";
    }
    ASSERT_TRUE(GameConfig::LevelOrderParser(text));
}

// The built-in level road as it is, but with its first level played by a
// placeholder card when that level's minigame has its own content: tests of
// the boot, the HUD and the popups tap or hold that card. "Fa" plays a kind
// that has no minigame of its own. Call after the harness is up.
inline constexpr const char* PlaceholderFirstLevel = "Fa";

inline void UsePlaceholderFirstLevel() {
    std::string text;
    for (const auto& token : GameConfig::LocalLevelOrderArray()) {
        std::string t = token;
        if (text.empty()) {
            auto parsed = GameConfig::ParseLevelOrderText("\"" + token + "\"");
            auto kind = parsed && !parsed->Levels.empty()
                            ? heist::content::KindOfLevel(parsed->Levels.front())
                            : std::nullopt;
            if (kind && heist::content::FindMiniGameContent(*kind)) t = PlaceholderFirstLevel;
        }
        text += (text.empty() ? "\"" : ",\"") + t + "\"";
    }
    ASSERT_TRUE(GameConfig::LevelOrderParser(text));
}

} // namespace heist::testing
