#pragma once
// One office: the thieves, the owner and the watch. Each frame until the
// level ends: a look at a stealing thief starts the grace countdown and
// raises the owner's sign; letting go (or the owner turning back) within
// _lookingDuration clears it, staying longer busts the thief. A win or a bust
// ends the watch.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "minigames/StealData/StealDataVariant.h"

#include <vector>

class StealData_Gameplay;
class StealData_Owner;
class StealData_Thief;

class StealData_Level : public engine::Component {
public:
    static constexpr const char* NoThiefError = "{0}: the level has no thief; nothing to play";

    StealData_Level() : StealData_Level(StealDataVariant::DataBar()) {}

    void InitLevel(StealData_Gameplay* gameplay);
    // The selected skin's thief (first set) or the authored one (diamond set).
    void SetThief();
    void Warning();
    void Safe();
    void ThiefWin();
    void ThiefBusted();
    void StartGame() {}

    bool IsOwnerLooking() const { return isOwnerLooking; }
    bool IsThiefStealing() const { return _isThiefStealing; }
    // Busts at once when the owner already looks.
    void SetThiefStealing(bool stealing);
    void ClearThiefStealing() { _isThiefStealing = false; }
    void StopWatching() { _levelEnd = true; }
    bool IsLevelEnded() const { return _levelEnd; }
    bool IsCountingDown() const { return _countDownStarts; }
    float CountDown() const { return _countDown; }
    StealData_Thief* Thief() const;
    StealData_Owner* Owner() const;

    void Update() override;

    // ---- Template data ----
    float _lookingDuration = 0.4f;
    std::vector<engine::Ref<StealData_Thief>> _thiefs;
    engine::Ref<StealData_Owner> _owner;
    // The diamond set's single thief; the first set's chosen one.
    engine::Ref<StealData_Thief> _thief;

protected:
    explicit StealData_Level(const StealDataVariant& variant) : _variant(variant) {}

private:
    void Attach(StealData_Thief* thief);
    void Detach(StealData_Thief* thief);

    const StealDataVariant& _variant;
    engine::Ref<StealData_Gameplay> _gameplay;
    bool isOwnerLooking = false;
    float _countDown = 0;
    bool _countDownStarts = false;
    bool _levelEnd = false;
    bool _isThiefStealing = false;
};
