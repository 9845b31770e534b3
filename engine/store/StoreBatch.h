#pragma once
// What the main thread hands the writer at the end of a frame. Immutable once
// handed over: the writer thread only reads it.
#include "engine/store/StoreValue.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct StoreChange {
    std::string Key;
    std::optional<StoreValue> Value; // empty: the key was deleted
};

struct StoreBatch {
    bool ClearFirst = false; // DeleteAll happened; Changes came after it
    bool Durable = false;    // Save asked for a commit that survives power loss
    std::vector<StoreChange> Changes;

    bool Empty() const { return !ClearFirst && !Durable && Changes.empty(); }
};

// Folds `next`, in order, into `into` as if all had run one after the other; a
// later change to a key replaces an earlier one, so a key appears once. Linear
// in the total size, however many batches piled up.
void MergeBatches(StoreBatch& into, std::vector<StoreBatch>& next);

} // namespace engine
