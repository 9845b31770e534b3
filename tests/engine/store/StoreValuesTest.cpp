// What a key holds: one type at a time, exact floats, refused input, the
// sorted key list and the state hash.
#include "StoreTestSupport.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine::testing_store {
namespace {

enum class Kind { Int, Float, String };
const char* Name(Kind k) {
    return k == Kind::Int ? "int" : k == Kind::Float ? "float" : "string";
}

// Stores a fixed value per type. GetSeesValue looks for these same values, so the two must be
// changed together.
void SetAs(Kind kind, const std::string& key) {
    switch (kind) {
    case Kind::Int:
        Store::SetInt(key, 42);
        break;
    case Kind::Float:
        Store::SetFloat(key, 2.5f);
        break;
    case Kind::String:
        Store::SetString(key, "loot");
        break;
    }
}

// Whether a get of `kind` sees the value SetAs stored, rather than the default.
bool GetSeesValue(Kind kind, const std::string& key) {
    // The defaults differ from the stored values, so the result tells the two apart. A third value
    // fails the check: reading the float 2.5 as an int and getting 2 would be a conversion, which
    // is neither a match nor the default.
    switch (kind) {
    case Kind::Int: {
        int v = Store::GetInt(key, -7);
        EXPECT_TRUE(v == 42 || v == -7) << v;
        return v == 42;
    }
    case Kind::Float: {
        float v = Store::GetFloat(key, -7.0f);
        EXPECT_TRUE(v == 2.5f || v == -7.0f) << v;
        return v == 2.5f;
    }
    case Kind::String: {
        std::string v = Store::GetString(key, "none");
        EXPECT_TRUE(v == "loot" || v == "none") << v;
        return v == "loot";
    }
    }
    // Reached only for a kind outside the three cases.
    return false;
}

const Kind kKinds[] = {Kind::Int, Kind::Float, Kind::String};

TEST_F(StoreTest, GetOfAnotherTypeGivesTheDefault) {
    Store::OpenMemory();
    for (Kind set : kKinds)
        for (Kind get : kKinds) {
            SCOPED_TRACE(std::string("set ") + Name(set) + ", get " + Name(get));
            // The key depends on the type set, not the one read, so it is written anew before each
            // of the three reads.
            const std::string key = std::string("k_") + Name(set);
            SetAs(set, key);
            EXPECT_EQ(GetSeesValue(get, key), set == get);
            // A get of the wrong type gives the default, but the key still exists; the mismatch
            // must not remove it.
            EXPECT_TRUE(Store::HasKey(key));
        }
    EXPECT_EQ(Store::GetInt("missing"), 0);
    EXPECT_EQ(Store::GetFloat("missing"), 0.0f);
    EXPECT_EQ(Store::GetString("missing"), "");
}

TEST_F(StoreTest, SetOfAnotherTypeReplacesTheValueAndSurvivesReopen) {
    for (Kind first : kKinds)
        for (Kind second : kKinds) {
            if (first == second) continue;
            SCOPED_TRACE(std::string(Name(first)) + " then " + Name(second));
            ASSERT_TRUE(Store::OpenFile(File()));
            // All pairs share one file, so the slot left by the previous pair has to go first.
            Store::DeleteAll();
            SetAs(first, "slot");
            // Commits the first type, so the second replaces a row already in the file rather than
            // a pending change.
            EndFrame();
            SetAs(second, "slot");
            ReopenFile();
            EXPECT_FALSE(GetSeesValue(first, "slot"));
            EXPECT_TRUE(GetSeesValue(second, "slot"));
            // A single entry shows that the key is not kept once per type.
            EXPECT_EQ(Store::Keys(), std::vector<std::string>{"slot"});
            Store::Shutdown(kHang);
        }
}

TEST_F(StoreTest, FloatsAndIntsRoundTripExactlyThroughAReopenedFile) {
    // SQLite turns a NaN bound as a floating-point number into NULL, so the NaN with a payload is
    // a value that plain number storage would lose.
    const float kFloats[] = {0.1f,
                             -0.0f,
                             0.0f,
                             std::numeric_limits<float>::denorm_min(),
                             -std::numeric_limits<float>::denorm_min() * 3,
                             std::numeric_limits<float>::min(),
                             3.4e38f,
                             std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::lowest(),
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             std::bit_cast<float>(0x7fc00123u), // NaN with a payload
                             1.0f / 3.0f};
    const int kInts[] = {0, -1, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};

    ASSERT_TRUE(Store::OpenFile(File()));
    for (std::size_t i = 0; i < std::size(kFloats); ++i)
        Store::SetFloat("f" + std::to_string(i), kFloats[i]);
    for (std::size_t i = 0; i < std::size(kInts); ++i)
        Store::SetInt("i" + std::to_string(i), kInts[i]);
    ReopenFile();
    for (std::size_t i = 0; i < std::size(kFloats); ++i) {
        SCOPED_TRACE("float " + std::to_string(i));
        // Compared as bits because == cannot do it: -0.0f equals 0.0f, and a NaN does not equal
        // itself. The default 99 is not among the values, so a lost key shows up.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(Store::GetFloat("f" + std::to_string(i), 99.0f)),
                  std::bit_cast<std::uint32_t>(kFloats[i]));
    }
    for (std::size_t i = 0; i < std::size(kInts); ++i)
        EXPECT_EQ(Store::GetInt("i" + std::to_string(i), 99), kInts[i]) << "int " << i;
}

TEST_F(StoreTest, RefusedInputIsLoggedAndChangesNothing) {
    struct Case {
        const char* Name;
        std::string Key;
        std::string Value; // set as a string unless AsInt/AsFloat
        int As = 0;        // 0 string, 1 int, 2 float
    };
    // One byte above the limit, while the edge test below uses exactly the limit, so the two fix
    // the boundary from both sides.
    const std::string kOversize(StoreMaxTextBytes + 1, 'x');
    // The malformed bytes each break a different UTF-8 rule. C0 AF spells the slash 2F in two
    // bytes, ED A0 80 gives U+D800, F4 90 80 80 gives U+110000, and E2 82 is a three-byte form
    // without its third byte.
    const Case kCases[] = {
        {"empty key, string", "", "v"},
        {"empty key, int", "", "", 1},
        {"empty key, float", "", "", 2},
        {"string one byte over 1 MiB", "kept", kOversize},
        {"key one byte over 1 MiB", kOversize, "v"},
        {"lone continuation byte", "kept", "ab\x80"},
        {"overlong slash", "kept", "\xC0\xAF"},
        {"overlong three-byte form", "kept", "\xE0\x80\xAF"},
        {"UTF-16 surrogate", "kept", "\xED\xA0\x80"},
        {"past U+10FFFF", "kept", "\xF4\x90\x80\x80"},
        {"truncated sequence", "kept", "gold \xE2\x82"},
        {"invalid lead byte", "kept", "\xFF"},
        {"bad UTF-8 in the key", "k\xC3", "v", 0},
        {"bad UTF-8 in an int's key", "k\xC3", "", 1},
    };
    auto disk = Store::OpenMemory();
    Store::SetString("kept", "before");
    // Makes the one commit that the count at the end expects.
    EndFrame();
    const std::uint64_t before = Store::StateHash();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Name);
        LogCapture capture;
        if (c.As == 1)
            Store::SetInt(c.Key, 5);
        else if (c.As == 2)
            Store::SetFloat(c.Key, 5.0f);
        else
            Store::SetString(c.Key, c.Value);
        auto records = capture.Records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].Level, LogLevel::Error);
        EXPECT_NE(records[0].Text.find("refused"), std::string::npos) << records[0].Text;
        // An unchanged hash covers the whole state, so neither a new key nor an altered value can
        // go unnoticed.
        EXPECT_EQ(Store::StateHash(), before);
        EXPECT_EQ(Store::GetString("kept"), "before");
    }
    // Ends a frame after all the refusals. With nothing pending it must not commit, so the count
    // stays at 1.
    EndFrame();
    EXPECT_EQ(disk->Commits(), 1) << "a refused write must not reach the disk";
}

TEST_F(StoreTest, EdgeTextIsAcceptedAndRoundTripsThroughTheFile) {
    const std::string kCases[] = {
        std::string(StoreMaxTextBytes, 'y'),      // exactly the limit
        std::string("a\0b", 3),                   // NUL is valid UTF-8
        "\xF0\x9F\x92\xB0 \xC3\xA4 \xE2\x82\xAC", // four-, two- and three-byte forms
        "\xF4\x8F\xBF\xBF",                       // U+10FFFF
        "",
    };
    ASSERT_TRUE(Store::OpenFile(File()));
    {
        LogCapture capture;
        for (std::size_t i = 0; i < std::size(kCases); ++i)
            Store::SetString("s" + std::to_string(i), kCases[i]);
        EXPECT_TRUE(capture.Records().empty());
    }
    // Keys have the same limit as values and are checked here at exactly that length.
    Store::SetString(std::string(StoreMaxTextBytes, 'k'), "long key");
    ReopenFile();
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        // Needed for the empty string, which must exist as a stored value and not merely read like
        // an absent key.
        EXPECT_TRUE(Store::HasKey("s" + std::to_string(i)));
        EXPECT_EQ(Store::GetString("s" + std::to_string(i), "missing"), kCases[i]);
    }
    EXPECT_EQ(Store::GetString(std::string(StoreMaxTextBytes, 'k')), "long key");
}

// The hash's byte layout, built by hand as Store.h documents it.
struct Bytes {
    std::string Data;
    // Appends the lowest byte first whatever the machine's byte order: 0x3FC00000 becomes 00 00 C0
    // 3F.
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            Data.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void Text(const std::string& s) {
        // The length counts bytes, not characters, and keeps neighbouring texts apart: without it
        // "ab" then "c" would give the same bytes as "a" then "bc".
        U32(static_cast<std::uint32_t>(s.size()));
        Data += s;
    }
    std::uint64_t Fnv1a() const {
        std::uint64_t h = 0xcbf29ce484222325ull;
        // The loop variable must be unsigned. A signed char holding C3 would be sign-extended and
        // flip the upper bits of the hash as well.
        for (unsigned char c : Data)
            h = (h ^ c) * 0x100000001b3ull;
        return h;
    }
};

TEST_F(StoreTest, StateHashFollowsTheDocumentedLayout) {
    Store::OpenMemory();
    // An empty store feeds in no bytes, so the hash is the FNV-1a starting value.
    EXPECT_EQ(Store::StateHash(), 0xcbf29ce484222325ull);
    Store::SetString("c", "h\xC3\xA9");
    Store::SetInt("b", -2);
    Store::SetFloat("a", 1.5f);

    // Entries go in by sorted key, although they were set in the order c, b, a. Each is the key, a
    // type byte and the value: 1.5f has the bits 3FC00000, -2 is FFFFFFFE in two's complement, and
    // the string is three bytes long.
    Bytes expected;
    expected.Text("a");
    expected.Data.push_back(2);
    expected.U32(0x3FC00000u);
    expected.Text("b");
    expected.Data.push_back(1);
    expected.U32(0xFFFFFFFEu);
    expected.Text("c");
    expected.Data.push_back(3);
    expected.Text("h\xC3\xA9");
    EXPECT_EQ(Store::StateHash(), expected.Fnv1a());
}

TEST_F(StoreTest, StateHashDependsOnContentNotOnHistory) {
    auto first = [] {
        Store::SetInt("coins", 10);
        Store::SetString("name", "Robin");
        Store::SetFloat("volume", 0.5f);
    };
    // Reaches the same contents as first by a detour: another order, a value overwritten and a key
    // that comes and goes.
    auto second = [] {
        Store::SetFloat("volume", 0.25f);
        Store::SetString("temp", "x");
        Store::SetString("name", "Robin");
        Store::SetInt("coins", 10);
        Store::DeleteKey("temp");
        Store::SetFloat("volume", 0.5f);
    };
    Store::OpenMemory();
    first();
    const std::uint64_t a = Store::StateHash();
    Store::OpenMemory();
    second();
    EXPECT_EQ(Store::StateHash(), a);

    ASSERT_TRUE(Store::OpenFile(File()));
    second();
    ReopenFile();
    EXPECT_EQ(Store::StateHash(), a) << "the hash must survive a reopen";

    struct Change {
        const char* Name;
        void (*Apply)();
    };
    // Each change is applied to the contents made by first: coins goes from int 10 to float 10,
    // and volume from 0.5 to -0. The added key holds an empty string, so only its name, type and
    // zero length can alter the hash.
    const Change kChanges[] = {
        {"int 0 becomes float 0", [] { Store::SetFloat("coins", 10.0f); }},
        {"+0 becomes -0", [] { Store::SetFloat("volume", -0.0f); }},
        {"string gains a byte", [] { Store::SetString("name", "Robin "); }},
        {"key removed", [] { Store::DeleteKey("name"); }},
        {"key added", [] { Store::SetString("z", ""); }},
    };
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.Name);
        // Starts again from an empty store, so that one change does not add to the one before.
        Store::OpenMemory();
        first();
        c.Apply();
        EXPECT_NE(Store::StateHash(), a);
    }
}

TEST_F(StoreTest, KeysAreSortedByUnsignedBytes) {
    Store::OpenMemory();
    for (const char* key : {"\xC3\xA4", "b", "B", "a", "aa", "A1"})
        Store::SetInt(key, 1);
    // Compared as signed chars, the key starting with C3 would be negative and come first; as
    // unsigned bytes it comes last. Capitals precede small letters, and a prefix such as a
    // precedes aa.
    EXPECT_EQ(Store::Keys(), (std::vector<std::string>{"A1", "B", "a", "aa", "b", "\xC3\xA4"}));
}

} // namespace
} // namespace engine::testing_store
