/*
 * Builds the parameters shared by the room's button events and sends them; callers may add their
 * own values in between.
 */
#include "screens/MetaMiniGames/ChestOpening/ChestRoomAnalytics.h"

#include "game/Level/LevelIDs.h"
#include "game/Managers/LevelManager.h"
#include "game/Utilities/SaturatingMath.h"

#include <string>

namespace GameMechBehaviours::MetaMiniGames::ChestOpening {

QG_AnalyticsUtility::Parameters ChestRoomEventParameters() {
    QG_AnalyticsUtility::Parameters parameters;
    // With no running session the set comes back empty, so the event still goes out, without level
    // data.
    if (auto* session = Managers::LevelManager::Session()) {
        parameters.Set("LevelIndex", Utilities::LevelNumberOf(session->CurrentLevelIndex()));
        parameters.Set("LevelTag", std::string(Level::Enums::NameOf(session->CurrentLevelID())));
    }
    return parameters;
}

void SendChestRoomEvent(std::string_view eventName, QG_AnalyticsUtility::Parameters& parameters) {
    QG_AnalyticsUtility::SendEventWithParameters(eventName, parameters, true, true);
}

} // namespace GameMechBehaviours::MetaMiniGames::ChestOpening
