/*
 * Holds keyframes and interpolates between them with cubic Hermite segments. Every way of changing
 * the keys keeps their times finite and strictly increasing, and Evaluate and SmoothTangents rely
 * on that for their searches and divisions. The factories build short curves through the same
 * constructor.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool Earlier(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // A key at a non-finite time has no place on the curve; it is dropped.
    keys.erase(
        std::remove_if(keys.begin(), keys.end(), [](const Keyframe& k) { return !std::isfinite(k.time); }),
        keys.end());
    // The stable sort keeps keys of equal time in the order given, so the first of them survives
    // the unique step. Keys (1, 5), (0, 2), (1, 9) become (0, 2), (1, 5).
    std::stable_sort(keys.begin(), keys.end(), Earlier);
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
    _keys = std::move(keys);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    const Keyframe& first = _keys.front();
    const Keyframe& last = _keys.back();
    if (!(time > first.time)) return first.value; // NaN lands here too
    if (time >= last.time) return last.value;

    // Time now lies strictly between the first and last keys, so next is neither the beginning nor
    // the end and has a key before it.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    // A non-finite tangent makes the segment a step: it holds the left value until the right key's
    // time.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    float dt = k1.time - k0.time;
    float s = (time - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so they are scaled by dt to fit s, which runs from 0
    // to 1.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

// Returns the index where the key landed, or -1 with the curve unchanged if the time is not finite
// or already taken.
int AnimationCurve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time)) return -1;
    auto at = std::lower_bound(_keys.begin(), _keys.end(), key, Earlier);
    if (at != _keys.end() && at->time == key.time) return -1;
    at = _keys.insert(at, key);
    return static_cast<int>(at - _keys.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= Length() || !std::isfinite(key.time)) return -1;
    // Checked before the erase, so a refused move loses no key. The index may change: with times
    // 0, 1, 2, moving key 0 to 1.5 returns 1.
    for (int i = 0; i < Length(); ++i)
        if (i != index && _keys[static_cast<std::size_t>(i)].time == key.time) return -1;
    _keys.erase(_keys.begin() + index);
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) return;
    _keys.erase(_keys.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    if (index < 0 || index >= Length()) return;
    auto i = static_cast<std::size_t>(index);
    Keyframe& k = _keys[i];
    auto slope = [](const Keyframe& a, const Keyframe& b) { return (b.value - a.value) / (b.time - a.time); };
    float tangent = 0.0f;
    if (_keys.size() == 1) {
        tangent = 0.0f;
    } else if (i == 0) {
        tangent = slope(k, _keys[1]);
    } else if (i + 1 == _keys.size()) {
        tangent = slope(_keys[i - 1], k);
    } else {
        float in = slope(_keys[i - 1], k), out = slope(k, _keys[i + 1]);
        // Weight 0 averages the two slopes, 1 takes only the incoming one and -1 only the outgoing
        // one. Slopes 2 and 4 with weight 0.5 give 1.5 + 1 = 2.5. End keys have one neighbour and
        // ignore the weight.
        tangent = (1.0f + weight) * 0.5f * in + (1.0f - weight) * 0.5f * out;
    }
    k.inTangent = k.outTangent = tangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero below, so the curve becomes the single value v0.
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v0}});
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, 0.0f, slope}, Keyframe{t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v0}});
    // Flat tangents ease both ends: from (0, 0) to (2, 10), time 0.5 gives s = 0.25, a weight of
    // 0.15625 and the value 1.5625.
    return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, value}});
    return AnimationCurve({Keyframe{t0, value, 0.0f, 0.0f}, Keyframe{t1, value, 0.0f, 0.0f}});
}

} // namespace engine
