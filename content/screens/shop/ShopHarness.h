#pragma once
// `heist --minigame ShopHeaven` (or ShopHell): the main scene boots on a
// placeholder level and the side's entry buttons show over it, that side's
// gate forced on for this run only (the game's own gates stay shut). Here,
// and only here, the buttons' ShopOpening opens the side and ShopClosing
// closes it. With --autoplay the harness plays as a player would: it taps
// the entry button, pans and pinches the room, opens the chest when a video
// is ready, buys every card it can afford and upgrades bought cards with a
// video when one is ready, then leaves by the back button; the run ends
// once the room has closed.
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ShopMeta {
class ShopMetaButtonsController;
class ShopMetaManager;
class ShopMetaMinigame;
} // namespace ShopMeta

namespace heist::content::screens::shop {

inline constexpr std::string_view HeavenRunName = "ShopHeaven";
inline constexpr std::string_view HellRunName = "ShopHell";

// True for ShopHeaven, false for ShopHell, nothing for any other name.
std::optional<bool> ShopRunSide(std::string_view name);

class ShopHarness {
public:
    static constexpr int FramesBetweenTaps = 20;
    // How long the player looks at the entry button, and at the room, before acting.
    static constexpr int FramesBeforeEntering = 90;
    static constexpr int FramesBeforePlaying = 60;
    // How long a chest or a bought card waits for a video to load before the harness gives up on it.
    static constexpr int FramesWaitingForVideo = 8 * 60;
    static constexpr int GestureFrames = 24;

    ShopHarness(bool heaven, bool autoplay);
    ~ShopHarness();
    ShopHarness(const ShopHarness&) = delete;
    ShopHarness& operator=(const ShopHarness&) = delete;

    // After every frame.
    void Step();
    bool Opened() const { return _opened; }
    bool Closed() const { return _closed; }
    bool ChestOpened() const { return _chestOpened; }
    // The side's card states as saved digits, "" before the room opened.
    std::string CardDigits() const;

    enum class Phase { Boot, AtEntry, Entering, Pan, Pinch, Chest, Buy, Leaving, Done };
    Phase CurrentPhase() const { return _phase; }

private:
    void SetUp(ShopMeta::ShopMetaManager& manager);
    void Pan();
    void Pinch();
    void PlayChest(ShopMeta::ShopMetaMinigame& side);
    // True once nothing is left to buy or upgrade.
    bool PlayCards(ShopMeta::ShopMetaMinigame& side);
    void Leave(ShopMeta::ShopMetaButtonsController& buttons);
    void Next(Phase phase);

    bool _heaven;
    bool _autoplay;
    Phase _phase = Phase::Boot;
    bool _opened = false;
    bool _closed = false;
    bool _chestOpened = false;
    int _frames = 0;
    int _framesSinceTap = 0;
    int _framesWaitingForVideo = 0;
    int _chestTries = 0;
    engine::Vector2 _chestTap;
    std::vector<int> _videoTries;
    engine::Subscription _shopOpened;
    engine::Subscription _shopClosed;
    engine::Subscription _chest;
    engine::Subscription _opening;
    engine::Subscription _closing;
};

} // namespace heist::content::screens::shop
