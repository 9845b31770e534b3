#pragma once
// The built-in level road without the levels of minigames that have their
// own content: tests of the level flow and the screens play the placeholder
// card (a tap wins), which those do not show. Call after the harness is up.
#include "content/LevelRecords.h"
#include "content/MiniGameContent.h"
#include "content/placeholder/PlaceholderTemplates.h"
#include "game/Config/GameConfig.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace heist::testing {

inline void UsePlaceholderRoad() {
    std::string text;
    for (const auto& token : GameConfig::LocalLevelOrderArray()) {
        auto parsed = GameConfig::ParseLevelOrderText("\"" + token + "\"");
        if (!parsed || parsed->Levels.empty()) continue;
        auto kind = heist::content::KindOfLevel(parsed->Levels.front());
        if (kind && heist::content::FindMiniGameContent(*kind)) continue;
        // The level alone: a token may also name the micro game before it.
        std::string id(GameMechBehaviours::Level::Enums::NameOf(parsed->Levels.front()));
        text += (text.empty() ? "\"" : ",\"") + id + "\"";
    }
    ASSERT_TRUE(GameConfig::LevelOrderParser(text));
}

// For one test, the kind plays its placeholder card (a tap wins) even when it
// has content of its own; its content comes back when the test ends. Make it
// after the harness (which registers all content) and before it boots.
class ScopedPlaceholderContent {
public:
    explicit ScopedPlaceholderContent(Managers::MiniGameTypes kind) {
        const auto* content = heist::content::FindMiniGameContent(kind);
        if (!content) return; // it plays its card already
        _saved = *content;
        heist::content::MiniGameContent card;
        card.Kind = kind;
        card.Template = heist::content::MakePlaceholderTemplate(kind);
        heist::content::RegisterMiniGameContent(std::move(card));
    }
    ~ScopedPlaceholderContent() {
        if (_saved) heist::content::RegisterMiniGameContent(std::move(*_saved));
    }
    ScopedPlaceholderContent(const ScopedPlaceholderContent&) = delete;
    ScopedPlaceholderContent& operator=(const ScopedPlaceholderContent&) = delete;

private:
    std::optional<heist::content::MiniGameContent> _saved;
};

} // namespace heist::testing
