#pragma once
// Offers the rate-us prompt after completed levels (won or lost) once the
// level number reaches the configured threshold; the prompt itself decides
// whether it shows.
#include "engine/core/Component.h"
#include "game/Managers/LevelCompletionParameters.h"

#include <string_view>

namespace Managers {

class RateUsManager : public engine::Component {
public:
    static constexpr std::string_view ShowAttemptsKey = "__RATEUSIOSATTEMPTCOUNT__";

    void Initialize();
    void OnLevelSessionCompleted(LevelCompletionParameters parameters);

    int _showAttempts() const;
    void Set_showAttempts(int value);

private:
    bool _initialized = false;
};

} // namespace Managers
