/*
 * Builds the parameters shared by bubble events from the running level session and sends them
 * under a given event name.
 */
#include "screens/Overlays/Floating3DItemOverlayUIElements/BubbleAnalytics.h"

#include "game/Level/LevelIDs.h"
#include "game/Managers/LevelManager.h"
#include "game/Utilities/SaturatingMath.h"

#include <string>

namespace UI::Overlays::Floating3DItemOverlayUIElements {

QG_AnalyticsUtility::Parameters BubbleEventParameters() {
    QG_AnalyticsUtility::Parameters parameters;
    // Without a session the parameters come back empty, so a caller must not count on either key
    // being there.
    if (auto* session = Managers::LevelManager::Session()) {
        parameters.Set("Level", Utilities::LevelNumberOf(session->CurrentLevelIndex()));
        parameters.Set("LevelTag",
                       std::string(GameMechBehaviours::Level::Enums::NameOf(session->CurrentLevelID())));
    }
    return parameters;
}

// Callers can add their own values to the parameters before passing them here.
void SendBubbleEvent(std::string_view eventName, QG_AnalyticsUtility::Parameters& parameters) {
    QG_AnalyticsUtility::SendEventWithParameters(eventName, parameters, true, true);
}

} // namespace UI::Overlays::Floating3DItemOverlayUIElements
