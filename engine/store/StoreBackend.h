#pragma once
// Where committed batches go: a SQLite file or a MemoryStore. Commit runs on
// the writer thread only, one call at a time.
#include "engine/store/StoreBatch.h"

#include <optional>
#include <string>

namespace engine {

class StoreBackend {
public:
    virtual ~StoreBackend() = default;
    // Applies the whole batch as one transaction, or nothing of it. Returns why
    // it failed, or nothing on success. A Durable batch is on stable storage
    // when this returns, together with everything committed before it.
    virtual std::optional<std::string> Commit(const StoreBatch& batch) = 0;
};

} // namespace engine
