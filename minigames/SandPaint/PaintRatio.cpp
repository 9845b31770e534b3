/*
 * Compares a change counter's reading with a target and raises OnPaintEnd once the target is
 * reached. The constructor turns the trend into a callable that is true while painting goes on,
 * and Tick raises the event when it returns false. Nothing latches the result, so later Ticks
 * raise it again while the target stays met.
 */
#include "minigames/SandPaint/PaintRatio.h"

namespace MiniGame::SandPaint::Scripts {

PaintRatio::PaintRatio(float target, engine::Ref<engine::ChangeCounter> counter, Trend trend, float error)
    : RemainingPaint(target), Counter(std::move(counter)), Error(error) {
    // The lambdas capture this, so a copied or moved object would still test the original. Keep
    // the object at one address.
    if (trend == Trend::Descending)
        _onTrending = [this] { return DescendingTrend(); };
    else
        _onTrending = [this] { return AscendingTrend(); };
}

float PaintRatio::Ratio() const {
    auto* counter = Counter.Get();
    return counter ? counter->Ratio() : 0.0f;
}

bool PaintRatio::IsCountZero() const {
    auto* counter = Counter.Get();
    return !counter || counter->ChangedCount() == 0;
}

bool PaintRatio::AscendingTrend() const {
    return Ratio() < RemainingPaint;
}
bool PaintRatio::DescendingTrend() const {
    return Ratio() > RemainingPaint;
}
// With a target of 0.9 and an Error of 0.05 this turns false at about 0.85.
bool PaintRatio::AscendingApproximateTrend() const {
    return Ratio() < RemainingPaint - Error;
}
bool PaintRatio::DescendingApproximateTrend() const {
    return Ratio() > RemainingPaint - Error;
}

void PaintRatio::Tick() {
    // A reading of 0 already lies below a descending target, so without this guard the first Tick
    // could report the end before any change was measured.
    if (IsCountZero()) return;
    if (!_onTrending()) CheckForPaintingEnd();
}

PaintCounter::PaintCounter(float targetCount, engine::Ref<engine::ChangeCounter> counter, Trend trend)
    : RemainingPaint(targetCount), Counter(std::move(counter)) {
    if (trend == Trend::Ascending) _onTrending = [this] { return AscendingTrend(); };
    if (trend == Trend::Descending) _onTrending = [this] { return DescendingTrend(); };
}

float PaintCounter::Count() const {
    auto* counter = Counter.Get();
    return counter ? float(counter->ChangedCount()) : 0.0f;
}

bool PaintCounter::IsCountZero() const {
    return Count() == 0.0f;
}
bool PaintCounter::AscendingTrend() const {
    return RemainingPaint > Count();
}
bool PaintCounter::DescendingTrend() const {
    return RemainingPaint < Count();
}

void PaintCounter::Tick() {
    // A trend value outside both cases leaves the callable empty, and calling it would throw.
    if (IsCountZero() || !_onTrending) return;
    if (!_onTrending()) CheckForPaintingEnd();
}

} // namespace MiniGame::SandPaint::Scripts
