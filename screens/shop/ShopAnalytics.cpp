/*
 * Builds the parameters for a shop button event and sends it in two forms, the named event and
 * then the funnel event. SendWithFunnel reads the level tag from the running session for both.
 * Without a session the tag is empty and SessionMoney gives 0, so the events are still sent.
 */
#include "screens/shop/ShopAnalytics.h"

#include "game/Level/LevelIDs.h"
#include "game/Managers/LevelManager.h"
#include "game/Utilities/SaturatingMath.h"

namespace ShopMeta::Analytics {

namespace {
constexpr const char* FunnelEvent = "UI_Button_Meta_Funnel";

void Send(std::string_view name, QG_AnalyticsUtility::Parameters parameters) {
    QG_AnalyticsUtility::SendEventWithParameters(name, parameters, true, true);
}
} // namespace

std::string LevelIndexLevelTag() {
    auto* session = Managers::LevelManager::Session();
    if (!session) return std::string();
    return std::to_string(Utilities::LevelNumberOf(session->CurrentLevelIndex())) + " " +
           std::string(GameMechBehaviours::Level::Enums::NameOf(session->CurrentLevelID()));
}

int SessionMoney(bool heaven) {
    auto* session = Managers::LevelManager::Session();
    if (!session) return 0;
    return heaven ? session->Score() : session->SecondaryScore();
}

void SendWithFunnel(std::string_view name, bool heaven,
                    std::optional<std::pair<std::string_view, heist::sdk::AnalyticsValue>> own,
                    const std::string& funnelItemMoney) {
    int side = heaven ? 1 : 0;
    QG_AnalyticsUtility::Parameters event;
    event.Set("LevelIndex_LevelTag", LevelIndexLevelTag());
    event.Set("IsHeaven", side);
    // A caller without a value of its own passes nullopt, and the event then carries just the
    // level and the side.
    if (own) event.Set(own->first, std::move(own->second));
    Send(name, std::move(event));
    QG_AnalyticsUtility::Parameters funnel;
    funnel.Set("LevelIndex_LevelTag", LevelIndexLevelTag());
    // Joins name and side in one value: UI_Button_Meta_Enter on the heaven side becomes
    // "UI_Button_Meta_Enter 1".
    funnel.Set("EventName_IsHeaven", std::string(name) + " " + std::to_string(side));
    funnel.Set("ItemNo_CurrentMoney", funnelItemMoney);
    Send(FunnelEvent, std::move(funnel));
}

} // namespace ShopMeta::Analytics
