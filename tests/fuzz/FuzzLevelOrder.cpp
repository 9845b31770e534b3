// A level-order text replaces the three orders with lists of one length, one
// entry per token, or is refused with nothing changed.
#include "game/Config/GameConfig.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    heist::fuzz::QuietLog();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    GameConfig::ResetToDefaults();
    // An order set before, so a refusal that changed something shows.
    HEIST_FUZZ_CHECK(GameConfig::LevelOrderParser(R"("3Ca","Zz2","AHa")"));
    auto levels = GameConfig::LevelOrder();
    auto front = GameConfig::FrontMicroGameOrder();
    auto end = GameConfig::EndMicroGameOrder();

    bool applied = GameConfig::LevelOrderParser(text);
    auto parsed = GameConfig::ParseLevelOrderText(text);
    HEIST_FUZZ_CHECK(applied == parsed.has_value());
    if (!applied) {
        HEIST_FUZZ_CHECK(GameConfig::LevelOrder() == levels);
        HEIST_FUZZ_CHECK(GameConfig::FrontMicroGameOrder() == front);
        HEIST_FUZZ_CHECK(GameConfig::EndMicroGameOrder() == end);
        return 0;
    }
    size_t tokens = GameConfig::CSVToStringArray(text).size();
    HEIST_FUZZ_CHECK(GameConfig::LevelOrder().size() == tokens);
    HEIST_FUZZ_CHECK(GameConfig::FrontMicroGameOrder().size() == tokens);
    HEIST_FUZZ_CHECK(GameConfig::EndMicroGameOrder().size() == tokens);
    for (int n : GameConfig::FrontMicroGameOrder())
        HEIST_FUZZ_CHECK(n >= -1);
    for (int n : GameConfig::EndMicroGameOrder())
        HEIST_FUZZ_CHECK(n >= -1);
    return 0;
}
