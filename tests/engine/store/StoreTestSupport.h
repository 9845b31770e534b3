#pragma once
// Shared by the store tests: a private temp directory per test (tests run in
// parallel) and a fixture that never leaves a store open for the next test.
#include "engine/log/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace engine::testing_store {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Bounds for waits that only guard against a hang; never a speed claim.
inline constexpr std::chrono::milliseconds kHang = std::chrono::seconds(20);

using heist::testing::TempDir;

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every captured line, for failure messages.
inline std::string Texts(const LogCapture& capture) {
    std::string out;
    for (const auto& r : capture.Records())
        out += "\n  " + r.Text;
    return out;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(_dir.Path().empty()) << "mkdtemp failed"; }
    void TearDown() override { Store::Shutdown(kHang); }
    fs::path File() const { return _dir.Path() / "store.db"; }
    // Closes (with the quit-time Save) and opens the same file again.
    void ReopenFile() {
        ASSERT_TRUE(Store::Shutdown(kHang));
        ASSERT_TRUE(Store::OpenFile(File()));
    }
    // One frame's end, waiting for the commit so a test reads what landed.
    static void EndFrame() {
        Store::CommitFrame();
        ASSERT_TRUE(Store::WaitForWriter(kHang));
    }

    TempDir _dir;
};

} // namespace engine::testing_store
