#pragma once
// Authored 1D curve: keys joined by cubic Hermite segments, held flat beyond
// the first and last key. One key is a constant; no keys evaluate to 0.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per unit time) arriving at and leaving the key. An infinite
    // tangent on either side of a segment makes it a step: it holds the left value.
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out)
        : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; of keys with equal times the first is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    float Evaluate(float time) const;

    // Index of the new key, or -1 (nothing changes) if a key at that time exists.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    // Replaces key index with key (re-sorted); returns its new index, or -1 if the index
    // is out of range or another key already sits at that time.
    int MoveKey(int index, const Keyframe& key);
    // Out-of-range index: nothing happens.
    void RemoveKey(int index);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    void SetKeys(std::vector<Keyframe> keys);
    int Length() const { return static_cast<int>(_keys.size()); }

    // Sets both tangents of a key to a blend of the slopes to its neighbours:
    // weight 0 is their mean, +1 the incoming slope only, -1 the outgoing only.
    // End keys take the slope of their one segment. Out-of-range index: nothing happens.
    void SmoothTangents(int index, float weight);

    // Straight line through (t0, v0) and (t1, v1); t0 == t1 gives the single key (t0, v0).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: smooth start and stop. t0 == t1 gives one key.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

private:
    std::vector<Keyframe> _keys;
};

} // namespace engine
