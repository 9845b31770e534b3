#pragma once
// Levels on placeholder cards (a tap wins) for the tests of the level flow and
// the screens, whatever content the kinds have: their content is taken away
// until the next harness registers it again. Call after the harness is up and
// before it boots.
#include "content/LevelRecords.h"
#include "content/MiniGameContent.h"
#include "game/Config/GameConfig.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace heist::testing {

// The order's kinds play their cards; then the order is set (false, and
// nothing set, when it does not parse).
inline bool UsePlaceholderCards(const std::string& order) {
    if (auto parsed = GameConfig::ParseLevelOrderText(order))
        for (auto id : parsed->Levels)
            if (auto kind = heist::content::KindOfLevel(id)) heist::content::TakeMiniGameContent(*kind);
    return GameConfig::LevelOrderParser(order);
}

// The built-in level road on cards, without its micro games.
inline void UsePlaceholderRoad() {
    std::string text;
    for (const auto& token : GameConfig::LocalLevelOrderArray()) {
        auto parsed = GameConfig::ParseLevelOrderText("\"" + token + "\"");
        if (!parsed || parsed->Levels.empty()) continue;
        // The level alone: a token may also name the micro game before it.
        std::string id(GameMechBehaviours::Level::Enums::NameOf(parsed->Levels.front()));
        text += (text.empty() ? "\"" : ",\"") + id + "\"";
    }
    ASSERT_TRUE(UsePlaceholderCards(text));
}

// For one test, the kind plays its card; its content comes back when the test
// ends. Make it after the harness (which registers all content) and before it boots.
class ScopedPlaceholderContent {
public:
    explicit ScopedPlaceholderContent(Managers::MiniGameTypes kind)
        : _saved(heist::content::TakeMiniGameContent(kind)) {}
    ~ScopedPlaceholderContent() {
        if (_saved) heist::content::RegisterMiniGameContent(std::move(*_saved));
    }
    ScopedPlaceholderContent(const ScopedPlaceholderContent&) = delete;
    ScopedPlaceholderContent& operator=(const ScopedPlaceholderContent&) = delete;

private:
    std::optional<heist::content::MiniGameContent> _saved;
};

} // namespace heist::testing
