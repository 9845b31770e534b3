#pragma once
// Bounds the game time one level of an autoplay run may take: from the end of
// the last level (or the start) to the end of this one, popups and ads in
// between included, on unscaled time so a paused game still counts.
#include <optional>
#include <string>

namespace heist::content {

class LevelWatchdog {
public:
    // limitSeconds <= 0: never overdue.
    explicit LevelWatchdog(double limitSeconds);

    // The next level's time starts now.
    void LevelEnded();
    bool Overdue() const;
    // The line a hung level prints as: "hung level <number> <LevelID> <MiniGameType>".
    static std::string DescribeHungLevel();

private:
    double _limit;
    double _since;
};

} // namespace heist::content
