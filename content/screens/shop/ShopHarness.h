#pragma once
// `heist --minigame ShopHeaven` (or ShopHell): the main scene boots on a
// placeholder level and, once its first level runs, the side opens. With
// --autoplay the harness plays the room as a player would: it buys every
// card it can afford, upgrades bought cards with a video when one is ready,
// then closes the side, and the run ends once the room has closed. It
// stands in for the room camera: a flight to an item "ends" half a second
// after it was asked for.
#include "engine/core/Event.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ShopMeta {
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
    static constexpr int FlightFrames = 30;
    static constexpr int FramesBetweenTaps = 20;
    // How long a bought card waits for a video to load before the harness gives up on it.
    static constexpr int FramesWaitingForVideo = 8 * 60;

    ShopHarness(bool heaven, bool autoplay);
    ~ShopHarness();
    ShopHarness(const ShopHarness&) = delete;
    ShopHarness& operator=(const ShopHarness&) = delete;

    // After every frame.
    void Step();
    bool Opened() const { return _opened; }
    bool Closed() const { return _closed; }
    // The side's card states as saved digits, "" before the room opened.
    std::string CardDigits() const;

private:
    void PlayRoom(ShopMeta::ShopMetaManager& manager, ShopMeta::ShopMetaMinigame& side);

    bool _heaven;
    bool _autoplay;
    bool _opened = false;
    bool _closeAsked = false;
    bool _closed = false;
    int _flightFrames = -1;
    int _framesSinceTap = 0;
    int _framesWaitingForVideo = 0;
    std::vector<int> _videoTries;
    engine::Subscription _sequence;
    engine::Subscription _shopClosed;
};

} // namespace heist::content::screens::shop
