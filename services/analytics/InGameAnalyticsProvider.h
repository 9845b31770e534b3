#pragma once
// Where the analytics tracing learns where the player is: the running level
// (index as played and its id's name), the level of the last ad opportunity,
// and the user-interface control under the newest touch, found through the
// engine's pointer records (press target, else last press target) and named
// "Parent/Control". Between touches the last control found is remembered,
// as "[CachedTrack(Down)]..." from a touch begin and "[CachedTrack(Up)]..."
// from a touch end ("[NO_CLICKS_YET]" before the first). Static, main thread
// only, lives for the process.
#include "sdks/analytics/AnalyticsParameters.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class PointerEventData;
} // namespace engine

namespace AnalyticBindings {

class InGameAnalyticsProvider {
public:
    using Parameters = heist::sdk::AnalyticsParameters;

    static constexpr std::string_view NoClicksYet = "[NO_CLICKS_YET]";
    static constexpr std::string_view CachedDownPrefix = "[CachedTrack(Down)]";
    static constexpr std::string_view CachedUpPrefix = "[CachedTrack(Up)]";

    // Once per process: hooks the touch watcher's events and remembers the
    // running level as the last opportunity's, when one runs.
    static void Initialize();
    static bool IsInitialized();

    // "TriggerAction" (when a control name is known), "LevelIndex" (when a
    // level runs), "PrevOppLevelIndex" (always, -1 before the first ad
    // opportunity), "LevelTag" (when a level runs), in this order.
    static Parameters GetGameProgressTracingParameters();
    // At every ad opportunity, after its own events.
    static void UpdateLastLevelIndex();

    // The game-facing hooks: each calls back at most once.
    static void GetCurrentLevelIndex(const std::function<void(int)>& callback);
    static void GetCurrentLevelTag(const std::function<void(std::string)>& callback);
    // Not implemented by the game: never calls back (warns once per process).
    static void GetAdditionalAnalytics(const std::function<void(Parameters)>& callback);

    static void OnTouchDownTracked(int touchCount);
    static void OnTouchUpTracked(int touchCount);

    static int LastLevelIndex();
    static const std::string& ManuallyTrackedName();

    // The control a pointer names: from the candidate upward, the nearest
    // object with a button, else with a click, down or up handler, as
    // "Parent/Control" (the control alone at a root); empty when none.
    static std::string ControlName(engine::GameObject* candidate);

    // The running level as the tracing reads it.
    struct LevelSession {
        int CurrentLevelIndex = 0;
        std::string LevelTag;
    };
    // Where the game says which level runs; it installs this once (kept by
    // ResetStaticState). Without one no level runs.
    static void SetGameSessionReader(std::function<std::optional<LevelSession>()> reader);
    // Read instead of the game's (tests); empty, and after ResetStaticState: the game's.
    static void SetSessionReader(std::function<std::optional<LevelSession>()> reader);

    static void ResetStaticState();
};

} // namespace AnalyticBindings
