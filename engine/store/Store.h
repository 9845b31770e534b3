#pragma once
// The engine's persistent key-value store. Game code sees only the static
// facade: a key holds one int, float or string; reads come from memory; writes
// change memory at once and reach the back end through a writer thread.
//
// Main thread only. The frame loop calls CommitFrame once at the end of each
// frame, which hands that frame's writes to the writer as one batch committed
// as one transaction: a killed process loses at most the frames the writer had
// not finished, in practice the last one (a commit takes far less than a frame).
// Save asks for a commit that also survives power loss. Quit calls Shutdown.
//
// Refused input (an empty key, a key or string over 1 MiB, bad UTF-8) is logged
// and changes nothing. Before Open and after Shutdown the store is closed and
// empty; what is written then stays in memory only, with one warning.
#include "engine/store/StoreValue.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class MemoryStore;

class Store {
public:
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string value);

    // A missing key, or one that holds another type, gives the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Hands the writes so far to the writer now, as a durable (power-loss safe)
    // commit that also covers every commit before it. Never waits for the disk.
    static void Save();

    // Engine side: choose a back end before the first frame. Either closes a
    // store already open, then loads the whole table. OpenFile returns false
    // when no database could be had at all (the store then runs in memory
    // only); an unreadable file is moved aside, see SqliteBackend.h.
    static bool OpenFile(const std::filesystem::path& path);
    // `disk` reopens what an earlier OpenMemory committed; null starts empty.
    // Returns the back end, for fault injection and to look at what landed.
    static std::shared_ptr<MemoryStore> OpenMemory(std::shared_ptr<MemoryStore> disk = nullptr);
    static bool IsOpen();

    static void CommitFrame();
    // Quit: Save, wait up to `wait` for the writer to finish, close. False if
    // the writer was still busy (it then finishes on its own).
    static bool Shutdown(std::chrono::milliseconds wait = std::chrono::seconds(2));
    // Waits until every batch handed over so far has been tried. For tests and
    // tools; the game never needs it.
    static bool WaitForWriter(std::chrono::milliseconds wait);

    // Every key, in ascending unsigned byte order.
    static std::vector<std::string> Keys();
    // Every key with its value (a journal keeps the store it started from).
    static StoreTable Snapshot();

    // 64-bit FNV-1a (offset basis 0xcbf29ce484222325, prime 0x100000001b3) over,
    // for each key in Keys() order:
    //   u32 key length, key bytes, u8 type (1 int, 2 float, 3 string), then
    //   int: 4 bytes two's complement | float: 4 bytes IEEE-754 binary32 bits |
    //   string: u32 length, bytes;
    // every u32 little-endian. An empty store hashes to the offset basis.
    static std::uint64_t StateHash();
};

} // namespace engine
