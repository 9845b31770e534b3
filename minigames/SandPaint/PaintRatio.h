#pragma once
// Watches a change counter until it passes a target: the painted ratio
// (PaintRatio) or the changed-texel count (PaintCounter), rising or falling
// towards it. A counter that has measured nothing yet (count 0) never
// reports.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/extras/ChangeCounter.h"

#include <functional>

namespace MiniGame::SandPaint::Scripts {

enum class Trend : int { Ascending = 0, Descending = 1 };

class PaintRatio {
public:
    PaintRatio(float target, engine::Ref<engine::ChangeCounter> counter, Trend trend, float error);

    float RemainingPaint;
    engine::Ref<engine::ChangeCounter> Counter;
    float Error;
    engine::Event<> OnPaintEnd;
    engine::Event<> OnPaintApproximateEnd;

    void Tick();
    void CheckForPaintingEnd() { OnPaintEnd.Raise(); }
    void CheckForApproximateEnd() { OnPaintApproximateEnd.Raise(); }
    bool IsCountZero() const;

    // True while still painting.
    bool AscendingTrend() const;
    bool DescendingTrend() const;
    bool AscendingApproximateTrend() const;
    bool DescendingApproximateTrend() const;

private:
    float Ratio() const;
    std::function<bool()> _onTrending;
};

class PaintCounter {
public:
    PaintCounter(float targetCount, engine::Ref<engine::ChangeCounter> counter, Trend trend);

    float RemainingPaint;
    engine::Ref<engine::ChangeCounter> Counter;
    engine::Event<> OnPaintEnd;

    void Tick();
    void CheckForPaintingEnd() { OnPaintEnd.Raise(); }
    bool IsCountZero() const;
    bool AscendingTrend() const;
    bool DescendingTrend() const;

private:
    float Count() const;
    std::function<bool()> _onTrending;
};

} // namespace MiniGame::SandPaint::Scripts
