/*
 * Serves reads from an in-memory table and records changes to it in a pending batch while a writer
 * runs. CommitFrame and Save move that batch to the writer and leave an empty one behind, so the
 * caller never touches a batch already handed over. Opening shuts down any earlier store, loads
 * the table, then starts the writer; Shutdown submits the last batch, waits, and clears
 * everything. All of it shares one State with no lock, so calls must stay on one thread.
 */
#include "engine/store/Store.h"

#include "engine/log/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteBackend.h"
#include "engine/store/StoreWriter.h"

#include <bit>
#include <type_traits>
#include <utility>

namespace engine {
namespace {

// MemoryOnly means opened without a back end: writes change the table and are dropped from
// recording without a warning, unlike Closed.
enum class Mode { Closed, MemoryOnly, Writing };

struct State {
    StoreTable Table;
    StoreBatch Pending; // this frame's writes, in order
    // Set exactly while Current is Writing; Start and Shutdown change the two together.
    std::unique_ptr<StoreWriter> Writer;
    Mode Current = Mode::Closed;
    bool WarnedClosed = false;
};

// Never destroyed: a process that exits without Shutdown must not join (or
// terminate on) a writer from a static destructor; that exit is then no worse
// than a kill.
State& S() {
    static State* state = new State();
    return *state;
}

// Queues one change for the writer, nullopt meaning a deletion; callers change the table first.
// Outside Writing nothing is queued, since no writer would take the batch and it would grow
// without end.
void Record(State& s, std::string_view key, std::optional<StoreValue> value) {
    if (s.Current == Mode::Writing) {
        s.Pending.Changes.push_back({std::string(key), std::move(value)});
    } else if (s.Current == Mode::Closed && !s.WarnedClosed) {
        s.WarnedClosed = true;
        Log::Warning("store: written to while closed; changes stay in memory and are not saved");
    }
}

// Same type and bits: rewriting a value with itself is not a change (and
// -0.0f is not 0.0f).
template <class T> bool Unchanged(const StoreValue& current, const T& value) {
    // Null when the key holds another type, so replacing int 1 with float 1.0f counts as a change.
    const T* same = std::get_if<T>(&current);
    if (!same) return false;
    // Comparing bits also makes a NaN equal to itself; with == it would be recorded again on each
    // rewrite.
    if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<std::uint32_t>(*same) == std::bit_cast<std::uint32_t>(value);
    else
        return *same == value;
}

template <class T> void Set(const char* what, std::string_view key, T value) {
    if (auto why = RefuseStoreKey(key)) {
        Log::Error("store: {0} refused ({1}); nothing changed", what, *why);
        return;
    }
    State& s = S();
    // One search serves both cases: it finds the key, or the place where emplace_hint can insert
    // it without searching again.
    auto it = s.Table.lower_bound(key);
    if (it != s.Table.end() && it->first == key) {
        if (Unchanged(it->second, value)) return;
        // Copied, not moved: the value is still needed for the batch below.
        it->second = value;
    } else {
        s.Table.emplace_hint(it, std::string(key), value);
    }
    Record(s, key, StoreValue(std::move(value)));
}

// The pointer leads into the table and lasts only until that entry is changed or erased, so the
// getters copy the value out at once.
template <class T> const T* Find(std::string_view key) {
    const StoreTable& table = S().Table;
    auto it = table.find(key);
    return it == table.end() ? nullptr : std::get_if<T>(&it->second);
}

// Expects the table to be loaded and no earlier writer to be running. A null back end selects
// MemoryOnly.
void Start(State& s, std::shared_ptr<StoreBackend> backend) {
    s.Pending = StoreBatch{};
    s.WarnedClosed = false;
    if (backend) {
        s.Writer = std::make_unique<StoreWriter>(std::move(backend));
        s.Current = Mode::Writing;
    } else {
        s.Current = Mode::MemoryOnly;
    }
}

struct Fnv {
    std::uint64_t Hash = 0xcbf29ce484222325ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            Hash ^= p[i];
            Hash *= 0x100000001b3ull;
        }
    }
    void U32(std::uint32_t v) {
        // Split by shifts, so the hash does not depend on the machine's byte order: 0x01020304 is
        // fed as 04 03 02 01.
        unsigned char le[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                               static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        Bytes(le, 4);
    }
};

} // namespace

void Store::SetInt(std::string_view key, int value) {
    Set("SetInt", key, value);
}
void Store::SetFloat(std::string_view key, float value) {
    Set("SetFloat", key, value);
}

void Store::SetString(std::string_view key, std::string value) {
    if (auto why = RefuseStoreText(value)) {
        // The key has not been checked yet, so it is printed only if it would be accepted; an
        // oversized or malformed key stays out of the log.
        Log::Error("store: SetString refused for \"{0}\" (value {1}); nothing changed",
                   RefuseStoreKey(key) ? std::string_view("<refused key>") : key, *why);
        return;
    }
    Set("SetString", key, std::move(value));
}

int Store::GetInt(std::string_view key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float Store::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

bool Store::HasKey(std::string_view key) {
    return S().Table.contains(key);
}

void Store::DeleteKey(std::string_view key) {
    State& s = S();
    auto it = s.Table.find(key);
    // Deleting a missing key records nothing and so causes no commit.
    if (it == s.Table.end()) return;
    s.Table.erase(it);
    Record(s, key, std::nullopt);
}

void Store::DeleteAll() {
    State& s = S();
    s.Table.clear();
    // ClearFirst takes effect before Changes, so earlier changes in the batch no longer matter.
    // Set a, DeleteAll, Set b leaves ClearFirst and b alone.
    s.Pending.Changes.clear();
    if (s.Current == Mode::Writing) s.Pending.ClearFirst = true;
}

void Store::Save() {
    State& s = S();
    if (!s.Writer) return;
    // The flag alone makes the batch non-empty, so a Save without new changes still reaches the
    // back end and covers earlier commits.
    s.Pending.Durable = true;
    // Exchanged rather than just moved from: a move copies the bools, and Durable would stay set
    // for the next frame.
    s.Writer->Submit(std::exchange(s.Pending, StoreBatch{}));
}

void Store::CommitFrame() {
    State& s = S();
    if (!s.Writer) return;
    // An empty frame still goes when a commit failed: it carries the retry.
    if (s.Pending.Empty() && !s.Writer->Failing()) return;
    s.Writer->Submit(std::exchange(s.Pending, StoreBatch{}));
}

bool Store::OpenFile(const std::filesystem::path& path) {
    State& s = S();
    // Closing first gives the old writer its chance to commit before the table is loaded, which
    // matters when the same path is reopened.
    if (s.Current != Mode::Closed) Shutdown();
    std::shared_ptr<StoreBackend> backend = SqliteBackend::Open(path, s.Table);
    // Read before the move below empties the pointer.
    const bool ok = backend != nullptr;
    Start(s, std::move(backend));
    return ok;
}

std::shared_ptr<MemoryStore> Store::OpenMemory(std::shared_ptr<MemoryStore> disk) {
    State& s = S();
    if (s.Current != Mode::Closed) Shutdown();
    if (!disk) disk = std::make_shared<MemoryStore>();
    s.Table = disk->Persisted();
    // The writer and the caller share this one back end.
    Start(s, disk);
    return disk;
}

bool Store::IsOpen() {
    return S().Current != Mode::Closed;
}

bool Store::Shutdown(std::chrono::milliseconds wait) {
    State& s = S();
    // Stays true when there is no writer, as nothing is left to wait for.
    bool drained = true;
    if (s.Writer) {
        Save();
        // True says the last batch was tried, not that its commit succeeded.
        drained = s.Writer->Stop(wait);
        // Stop has already joined or detached the thread, so the destructor does not wait a second
        // time.
        s.Writer.reset();
    }
    s.Table.clear();
    s.Pending = StoreBatch{};
    s.Current = Mode::Closed;
    s.WarnedClosed = false;
    return drained;
}

// Covers submitted batches only; changes still in Pending need a CommitFrame or Save first.
bool Store::WaitForWriter(std::chrono::milliseconds wait) {
    State& s = S();
    return s.Writer ? s.Writer->WaitIdle(wait) : true;
}

StoreTable Store::Snapshot() {
    return S().Table;
}

std::vector<std::string> Store::Keys() {
    std::vector<std::string> keys;
    keys.reserve(S().Table.size());
    for (const auto& [key, value] : S().Table)
        keys.push_back(key);
    return keys;
}

std::uint64_t Store::StateHash() {
    Fnv h;
    for (const auto& [key, value] : S().Table) {
        h.U32(static_cast<std::uint32_t>(key.size()));
        h.Bytes(key.data(), key.size());
        // Without the type byte, int 0 and float 0.0f would hash alike, both being four zero
        // bytes. The length prefixes likewise keep key "ab" apart from key "a" followed by a "b".
        const auto type = static_cast<std::uint8_t>(TypeOf(value));
        h.Bytes(&type, 1);
        if (auto* i = std::get_if<int>(&value)) {
            h.U32(static_cast<std::uint32_t>(*i));
        } else if (auto* f = std::get_if<float>(&value)) {
            h.U32(std::bit_cast<std::uint32_t>(*f));
        } else {
            const auto& text = std::get<std::string>(value);
            h.U32(static_cast<std::uint32_t>(text.size()));
            h.Bytes(text.data(), text.size());
        }
    }
    return h.Hash;
}

} // namespace engine
