#pragma once
// Where each real minigame plugs into the content: its template, how many
// levels it has, and a scripted player that plays its levels through
// injected touches (the tests and `heist --autoplay` use it). A kind with
// nothing registered plays its placeholder card. A minigame of no kind
// (HarnessOnly) is on no level of the road: it plays alone under the
// minigame harness, by its name.
//
// A minigame's content registers itself from RegisterAllMiniGameContent,
// which RegisterAll calls before any scene is built.
#include "content/ScriptedPlayer.h"
#include "engine/core/Template.h"
#include "game/Managers/MiniGameTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace GameMechBehaviours::MiniGames {
class MiniGameManager;
}

namespace heist::content {

struct MiniGameContent {
    Managers::MiniGameTypes Kind{};
    // The minigame's own name when it differs from its kind's ("--minigame" takes either).
    std::string Name;
    engine::Template Template;
    // Its authored levels, minigame level indexes 0 .. LevelCount - 1.
    int LevelCount = 0;
    // A player for the running instance, out to win (or, with win false, to
    // fail the way a player can); null when it has no script for that.
    std::function<std::unique_ptr<ScriptedPlayer>(GameMechBehaviours::MiniGames::MiniGameManager& game,
                                                  bool win)>
        MakePlayer;
    // No kind of its own: played only by Name under the harness (`heist --minigame <Name>`); Kind unused.
    bool HarnessOnly = false;
};

// Replaces what the kind had; the template is registered by name too.
void RegisterMiniGameContent(MiniGameContent content);
const MiniGameContent* FindMiniGameContent(Managers::MiniGameTypes kind);
// The kind whose content goes by this name; none when no content does.
std::optional<Managers::MiniGameTypes> FindMiniGameKindNamed(std::string_view name);
// A harness-only minigame's content by its name; null when none goes by it.
const MiniGameContent* FindHarnessOnlyMiniGame(std::string_view name);
std::vector<std::string> HarnessOnlyMiniGameNames();
// The kind's real template, else its placeholder.
engine::Template MiniGameTemplateOf(Managers::MiniGameTypes kind);
// Every real minigame's content; idempotent.
void RegisterAllMiniGameContent();

} // namespace heist::content
