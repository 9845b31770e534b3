/*
 * Gathers the running session's level fields and sends button events with them. The name-only
 * overload sends just those; a caller with fields of its own starts from LevelButtonParameters,
 * adds to it and uses the other overload, which adds nothing itself.
 */
#include "screens/Popups/ButtonAnalytics.h"

#include "game/Level/LevelIDs.h"
#include "game/Managers/LevelManager.h"

#include <string>

namespace UI::Popups {

QG_AnalyticsUtility::Parameters LevelButtonParameters() {
    QG_AnalyticsUtility::Parameters parameters;
    if (auto* session = Managers::LevelManager::Session()) {
        parameters.Set("LevelIndex", session->LevelNumber());
        parameters.Set("LevelTag",
                       std::string(GameMechBehaviours::Level::Enums::NameOf(session->CurrentLevelID())));
    }
    return parameters;
}

void SendLevelButtonEvent(std::string_view eventName) {
    SendLevelButtonEvent(eventName, LevelButtonParameters());
}

void SendLevelButtonEvent(std::string_view eventName, QG_AnalyticsUtility::Parameters parameters) {
    QG_AnalyticsUtility::SendEventWithParameters(eventName, parameters, true, true);
}

} // namespace UI::Popups
