// A config server's answer body through the remote-configuration back end:
// refused whole with a reason, or read as at most MaxEntries text values that
// the store's copy reads back unchanged, whose typed readings answer or
// decline (never a non-finite number), and whose level order applies to a
// fresh GameConfig all or nothing; a second apply changes nothing.
#include "game/Config/GameConfig.h"
#include "sdks/firebase/RemoteConfig.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fb = heist::sdk::firebase;

struct Orders {
    std::vector<GameConfig::LevelIDs> Levels;
    std::vector<int> Front, End;
    bool operator==(const Orders&) const = default;
};

Orders Read() {
    return {GameConfig::LevelOrder(), GameConfig::FrontMicroGameOrder(), GameConfig::EndMicroGameOrder()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    heist::fuzz::QuietLog();
    std::string_view body(reinterpret_cast<const char*>(data), size);
    std::string why;
    auto doc = fb::ParseConfigDocument(body, &why);
    if (!doc) {
        HEIST_FUZZ_CHECK(!why.empty());
        return 0;
    }
    HEIST_FUZZ_CHECK(body.size() <= fb::MaxDocumentBytes);
    HEIST_FUZZ_CHECK(doc->size() <= fb::MaxEntries);
    // What the store keeps reads back as the same document.
    auto again = fb::ParseConfigDocument(fb::WriteConfigDocument(*doc));
    HEIST_FUZZ_CHECK(again && *again == *doc);

    for (auto& [key, text] : *doc) {
        HEIST_FUZZ_CHECK(key.size() <= fb::MaxKeyBytes);
        fb::ConfigValue value{text, fb::ValueSource::RemoteValue};
        (void)value.BooleanValue();
        (void)value.LongValue();
        if (auto d = value.DoubleValue()) HEIST_FUZZ_CHECK(std::isfinite(*d));
    }

    GameConfig::ResetToDefaults();
    const Orders before = Read();
    auto order = doc->find("LevelOrder");
    bool applied = order != doc->end() && GameConfig::LevelOrderParser(order->second);
    const Orders once = Read();
    HEIST_FUZZ_CHECK(once.Levels.size() == once.Front.size() && once.Levels.size() == once.End.size());
    if (!applied) HEIST_FUZZ_CHECK(once == before);
    if (order != doc->end()) {
        GameConfig::LevelOrderParser(order->second);
        HEIST_FUZZ_CHECK(Read() == once);
    }
    GameConfig::ResetToDefaults();
    return 0;
}
