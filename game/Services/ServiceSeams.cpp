/*
 * Connects the game to the services by registering a settings object and a level reader. The
 * reader is passed as a function, so the session is looked up when it is called, not at
 * installation.
 */
#include "game/Services/ServiceSeams.h"

#include "game/Level/LevelIDs.h"
#include "game/Managers/LevelManager.h"
#include "game/Services/RemoteGameSettings.h"
#include "services/analytics/InGameAnalyticsProvider.h"

#include <memory>

namespace heist::game {
namespace {

using AnalyticBindings::InGameAnalyticsProvider;

// Gives no value without a valid session. A level id with no name is reported by its number, so
// the name field is not left empty.
std::optional<InGameAnalyticsProvider::LevelSession> RunningLevel() {
    auto* session = Managers::LevelManager::Session();
    if (!session || !session->IsValid()) return std::nullopt;
    auto id = session->CurrentLevelID();
    std::string_view name = GameMechBehaviours::Level::Enums::NameOf(id);
    return InGameAnalyticsProvider::LevelSession{session->CurrentLevelIndex(),
                                                 name.empty() ? std::to_string(int(id)) : std::string(name)};
}

} // namespace

void InstallServiceSeams() {
    ABTRConfig::GameSettingsSeam::Set(std::make_shared<RemoteGameSettings>());
    InGameAnalyticsProvider::SetGameSessionReader(RunningLevel);
}

} // namespace heist::game
