/*
 * Keeps a single start time, set by the constructor and by LevelEnded, which Overdue compares with
 * the clock. Nothing here stops a run: the caller has to poll Overdue and act on it.
 */
#include "content/LevelWatchdog.h"

#include "engine/time/Time.h"
#include "game/Level/LevelIDs.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/MiniGameTypes.h"

#include <fmt/format.h>

namespace heist::content {

LevelWatchdog::LevelWatchdog(double limitSeconds)
    : _limit(limitSeconds), _since(engine::Time::UnscaledTimeAsDouble()) {}

void LevelWatchdog::LevelEnded() {
    _since = engine::Time::UnscaledTimeAsDouble();
}

bool LevelWatchdog::Overdue() const {
    // The comparison is strict: with a limit of 60, exactly 60 seconds is still in time.
    return _limit > 0 && engine::Time::UnscaledTimeAsDouble() - _since > _limit;
}

std::string LevelWatchdog::DescribeHungLevel() {
    auto* session = Managers::LevelManager::Session();
    // Stuck before any level began (the boot, the first load): level 0, no names.
    if (!session) return "hung level 0 - -";
    return fmt::format("hung level {} {} {}", session->LevelNumber(),
                       GameMechBehaviours::Level::Enums::NameOf(session->CurrentLevelID()),
                       Managers::NameOf(session->MiniGameType()));
}

} // namespace heist::content
