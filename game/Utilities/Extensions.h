#pragma once
// The game's toolbox of generic operations on lists, queues and texts: random
// picks (from the engine's one seeded stream, so a recorded seed replays),
// conversions between int, enum and text lists, and a few small helpers.
// Empty lists are answered with a logged error and the element's empty value,
// never a crash; texts that are not numbers are skipped by the conversions.
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Utilities {

class Extensions {
public:
    template <class T> using WeightFunction = std::function<float(const T&)>;

    // An index chosen with the weights (Algorithms of the weighted pick): a
    // uniform one when every weight is 0; -1 for an empty list.
    template <class T>
    static int PickRandomIndexWithProbability(const std::vector<T>& itemList,
                                              const WeightFunction<T>& weight) {
        if (itemList.empty()) return -1;
        if (!weight) return engine::Random::Range(0, int(itemList.size()));
        float total = 0.0f;
        for (const T& item : itemList)
            total += SaneWeight(weight(item));
        if (!(total > 0.0f)) return engine::Random::Range(0, int(itemList.size()));
        double threshold = double(total) * double(engine::Random::Value());
        double running = 0.0;
        for (size_t i = 0; i < itemList.size(); ++i) {
            running += double(SaneWeight(weight(itemList[i])));
            if (running >= threshold) return int(i);
        }
        return int(itemList.size()) - 1;
    }

    // An element, weighted when a weight function is given, removed when asked.
    template <class T>
    static T PickRandom(std::vector<T>& itemList, bool shouldItemBeRemoved = false,
                        const WeightFunction<T>& probabilityGetterFunction = {}) {
        if (itemList.empty()) {
            engine::Log::Error("PickRandom() --> There is no item in the list!");
            return T{};
        }
        int index = probabilityGetterFunction
                        ? PickRandomIndexWithProbability(itemList, probabilityGetterFunction)
                        : engine::Random::Range(0, int(itemList.size()));
        T item = itemList[size_t(index)];
        if (shouldItemBeRemoved) itemList.erase(itemList.begin() + index);
        return item;
    }

    // When tempList is empty: all of originalList, then the first occurrence of
    // each excluded item removed.
    template <class T>
    static void RefillNoneRepeatingListIfItIsEmpty(const std::vector<T>& originalList,
                                                   std::vector<T>& tempList,
                                                   const std::vector<T>& excludedItemsForRefill = {}) {
        if (!tempList.empty()) return;
        tempList.insert(tempList.end(), originalList.begin(), originalList.end());
        for (const T& excluded : excludedItemsForRefill) {
            auto it = std::find(tempList.begin(), tempList.end(), excluded);
            if (it != tempList.end()) tempList.erase(it);
        }
    }

    // A shuffle bag: no entry repeats until tempList has run empty.
    template <class T>
    static T PickRandomNoRepeat(const std::vector<T>& originalList, std::vector<T>& tempList,
                                const std::vector<T>& excludedItemsForRefill = {}) {
        RefillNoneRepeatingListIfItIsEmpty(originalList, tempList, excludedItemsForRefill);
        return PickRandom(tempList, true);
    }

    // min(elementsCount, count) distinct entries in random order.
    template <class T>
    static std::vector<T> GetRandomElements(const std::vector<T>& list, int elementsCount) {
        std::vector<std::pair<std::pair<uint64_t, uint64_t>, size_t>> keyed;
        keyed.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            keyed.push_back({RandomIdentifier(), i});
        std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
        size_t n = elementsCount > 0 ? std::min(size_t(elementsCount), list.size()) : 0;
        std::vector<T> out;
        out.reserve(n);
        for (size_t i = 0; i < n; ++i)
            out.push_back(list[keyed[i].second]);
        return out;
    }

    // The first element with the smallest function value.
    template <class T, class F> static T Min(const std::vector<T>& itemList, F filterFunction) {
        if (itemList.empty()) {
            engine::Log::Error("Min --> There is no item in the list!");
            return T{};
        }
        size_t best = 0;
        auto bestValue = filterFunction(itemList[0]);
        for (size_t i = 1; i < itemList.size(); ++i) {
            auto v = filterFunction(itemList[i]);
            if (v < bestValue) {
                best = i;
                bestValue = v;
            }
        }
        return itemList[best];
    }

    // Entries that are the same object as item: lists of objects hold them by
    // pointer or Ref, so this is identity.
    template <class T> static int CheckCountOfItem(const std::vector<T>& itemList, const T& item) {
        return int(
            std::count_if(itemList.begin(), itemList.end(), [&](const T& x) { return CompareTwo(x, item); }));
    }
    template <class T> static bool CompareTwo(const T& x, const T& y) { return x == y; }

    // The count is taken once, at the start.
    template <class T, class F> static void DoForAll(std::vector<T>& list, F action) {
        size_t n = list.size();
        for (size_t i = 0; i < n && i < list.size(); ++i)
            action(list[i]);
    }

    template <class T, class Seq> static void AddRange(std::deque<T>& queue, const Seq& items) {
        for (const auto& item : items)
            queue.push_back(item);
    }
    // The queue becomes items followed by its former contents.
    template <class T> static void PutFront(std::deque<T>& queue, const std::vector<T>& items) {
        queue.insert(queue.begin(), items.begin(), items.end());
    }
    template <class T> static void PutFront(std::deque<T>& queue, const T& item) { queue.push_front(item); }

    // Each entry read as a decimal integer; empty entries and entries that are
    // not integers (or do not fit an int) are skipped.
    static std::vector<int> ParseStringListValuesToInts(const std::vector<std::string>& list);
    // Each entry read as a decimal number in the invariant format; entries that
    // are not numbers are skipped.
    static std::vector<float> ParseStringListValuesToFloats(const std::vector<std::string>& list);
    // One enumeration value per integer, whatever its value.
    template <class E> static std::vector<E> ConvertIntegerListValuesToEnum(const std::vector<int>& list) {
        std::vector<E> out;
        out.reserve(list.size());
        for (int v : list)
            out.push_back(E(v));
        return out;
    }
    template <class E> static std::vector<int> ConvertListValuesToInt(const std::vector<E>& list) {
        std::vector<int> out;
        out.reserve(list.size());
        for (E v : list)
            out.push_back(int(v));
        return out;
    }

    static int CountOf(std::string_view str, char target);
    // A letter code (A..Z, AA.., bijective base 26) plus amount: Z + 1 = AA.
    // An amount of 0 or less, or a text with anything but A..Z, comes back unchanged.
    static std::string UpperCaseAlphabeticAddition(std::string_view sourceString, int amount);
    static engine::Vector3 XY_TO_XZ(const engine::Vector2& v) { return engine::Vector3(v.x, 0.0f, v.y); }
    // World position to zero; rotation and scale untouched.
    static void ResetTransformExtension(engine::Transform* transform);

    // One decimal integer, the whole text; nothing for anything else.
    static std::optional<int> TryParseInt(std::string_view text);
    static std::optional<float> TryParseFloat(std::string_view text);

private:
    static float SaneWeight(float w) { return w > 0.0f && w < 3.0e38f ? w : 0.0f; }
    static std::pair<uint64_t, uint64_t> RandomIdentifier();
};

} // namespace Utilities
