#pragma once
// The shop's button events: each carries the level ("12 Ca") and the side
// (1 heaven, 0 hell), and is followed by the funnel event that names it.
#include "services/QG_AnalyticsUtility.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ShopMeta::Analytics {

// The level number, a space and the level's tag: "12 Ca"; "" without a session.
std::string LevelIndexLevelTag();
// The side's money in the running session: Score on the heaven side, SecondaryScore on the hell side.
int SessionMoney(bool heaven);
// `name` with "LevelIndex_LevelTag", "IsHeaven" and the optional own value,
// then "UI_Button_Meta_Funnel" with "EventName_IsHeaven" and "ItemNo_CurrentMoney".
void SendWithFunnel(std::string_view name, bool heaven,
                    std::optional<std::pair<std::string_view, heist::sdk::AnalyticsValue>> own,
                    const std::string& funnelItemMoney);

} // namespace ShopMeta::Analytics
