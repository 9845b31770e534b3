#pragma once
// Where each real minigame plugs into the content: its template, how many
// levels it has, and a scripted player that plays its levels through
// injected touches (the tests and `heist --autoplay` use it). A kind with
// nothing registered plays its placeholder card.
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
#include <typeindex>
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
    // No kind names it: only `--minigame Name` plays it, alone under the
    // harness, and Kind is ignored. Its instances are known by ManagerType
    // (or, without one, by their root's name being Name).
    bool HarnessOnly = false;
    std::optional<std::type_index> ManagerType;
};

// Replaces what the kind had; the template is registered by name too.
void RegisterMiniGameContent(MiniGameContent content);
const MiniGameContent* FindMiniGameContent(Managers::MiniGameTypes kind);
// Takes the kind's content away, so it plays its placeholder card, and hands
// it back (tests put it back, or the next RegisterAll does).
std::optional<MiniGameContent> TakeMiniGameContent(Managers::MiniGameTypes kind);
// The harness-only content of this name.
const MiniGameContent* FindHarnessMiniGameContent(std::string_view name);
// The content a running instance plays: a harness-only one by its manager's type, else its kind's.
const MiniGameContent* FindMiniGameContentFor(const GameMechBehaviours::MiniGames::MiniGameManager& game);
// The names of the harness-only content, in order.
std::vector<std::string> HarnessMiniGameNames();
// The kind whose content goes by this name; none when no content does.
std::optional<Managers::MiniGameTypes> FindMiniGameKindNamed(std::string_view name);
// The kind's real template, else its placeholder.
engine::Template MiniGameTemplateOf(Managers::MiniGameTypes kind);
// Every real minigame's content; idempotent.
void RegisterAllMiniGameContent();

} // namespace heist::content
