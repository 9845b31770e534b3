/*
 * Carries a run's settings and its saved store through a journal's header, so that a recorded run
 * can be played again. Both directions take the same two steps: Prepare settles the command line,
 * and Begin deals with the store later. When recording, Prepare fixes the calendar and Begin
 * writes the flags and the encoded store into the header. When replaying, Prepare reads the header
 * back and parks the store text in a file-level string, which Begin then loads. Prepare must
 * therefore run before Begin.
 */
#include "engine/app/SessionJournal.h"

#include "engine/input/Journal.h"
#include "engine/store/Store.h"
#include "engine/store/StoreValue.h"
#include "engine/text/Text.h"
#include "engine/time/Clock.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// Keys and strings go through here so that a ';' or '=' inside them can't be taken for a separator
// in the store text. The loop variable is unsigned because a negative char would index outside the
// digit table.
std::string Hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// Undoes Hex and takes just what Hex writes: an odd length, an upper-case digit or another
// character gives nullopt. Empty text gives an empty string, not a failure, so an empty stored
// string survives the trip. For example "4a" is 4 * 16 + 10 = 74, the letter J.
std::optional<std::string> Unhex(std::string_view hex) {
    if (hex.size() % 2) return std::nullopt;
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = value(hex[i]), lo = value(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(char(hi * 16 + lo));
    }
    return out;
}

// Seventeen significant digits are enough for a double to read back as the same value; 0.1 becomes
// 0.10000000000000001. Fewer digits could make the replay differ slightly from the recording.
std::string ExactText(double value) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", value);
    return buf;
}

// The key names must match those in ReadRunFlags, since a key spelt differently there would be
// passed over without an error. The calendar and the store are added separately by Begin.
void WriteRunFlags(const CommandLine& cl, std::map<std::string, std::string>& config) {
    config["offline"] = cl.Host.Offline ? "1" : "0";
    config["autoplay"] = cl.Autoplay ? "1" : "0";
    config["levels"] = std::to_string(cl.Levels);
    config["ad-fill"] = ExactText(cl.AdFill);
    config["ad-script"] = cl.AdScript;
    config["minigame"] = cl.MiniGame;
    config["level"] = std::to_string(cl.Level);
    config["remote-config"] = cl.RemoteConfig;
    config["exit-on-first-level"] = cl.ExitOnFirstLevel ? "1" : "0";
    config["level-timeout"] = ExactText(cl.LevelTimeout);
}

// Journals written before the run flags were kept lack them: those keep the
// replay's own command line.
void ReadRunFlags(const std::map<std::string, std::string>& config, CommandLine& cl) {
    // Null means the key is absent, and the field then keeps its value. A key that is present with
    // empty text does overwrite a string field, while a number that fails to parse leaves its
    // field alone.
    auto text = [&](const char* key) -> const std::string* {
        auto it = config.find(key);
        return it == config.end() ? nullptr : &it->second;
    };
    if (auto* v = text("offline")) cl.Host.Offline = *v == "1";
    if (auto* v = text("utc"))
        if (auto seconds = Text::TryParseInt64(*v)) cl.Host.UtcBaseUnixSeconds = *seconds;
    if (auto* v = text("autoplay")) cl.Autoplay = *v == "1";
    if (auto* v = text("levels"))
        if (auto n = Text::TryParseInt32(*v)) cl.Levels = *n;
    if (auto* v = text("ad-fill"))
        if (auto rate = Text::TryParseDouble(*v)) cl.AdFill = *rate;
    if (auto* v = text("ad-script")) cl.AdScript = *v;
    if (auto* v = text("minigame")) cl.MiniGame = *v;
    if (auto* v = text("level"))
        if (auto n = Text::TryParseInt32(*v)) cl.Level = *n;
    if (auto* v = text("remote-config")) cl.RemoteConfig = *v;
    if (auto* v = text("exit-on-first-level")) cl.ExitOnFirstLevel = *v == "1";
    if (auto* v = text("level-timeout"))
        if (auto seconds = Text::TryParseDouble(*v)) cl.LevelTimeout = *seconds;
}

// Handed from Prepare to Begin during a replay. Empty when the header has no store entry or the
// recorded store had no keys; Begin then loads nothing.
std::string g_recordedStore;

} // namespace

bool SessionJournal::Prepare(CommandLine& cl, std::string& error) {
    if (!cl.Replay.empty()) {
        // The replay drives the run from its journal: its seed, screen and flags, no network.
        auto header = Journal::StartReplay(cl.Replay, &error);
        // Nothing in cl has changed yet, so a failed read leaves the command line as it was given.
        if (!header) return false;
        cl.Host.Seed = header->Seed;
        // Both sizes are taken or neither, so a recorded width never meets a height from this
        // command line.
        if (header->ScreenWidth > 0 && header->ScreenHeight > 0) {
            cl.Host.Width = header->ScreenWidth;
            cl.Host.Height = header->ScreenHeight;
        }
        // Has to come before the touch choice below, which must see the recorded Autoplay.
        ReadRunFlags(header->Config, cl);
        auto store = header->Config.find("store");
        g_recordedStore = store == header->Config.end() ? std::string() : store->second;
        // Begin empties the store before filling it, so a file store here would lose the player's
        // saves.
        cl.Host.Store = StoreKind::Memory;
        // Autoplay plays again and makes its own touches; the journal's would come twice.
        Journal::SetReplayTouches(!cl.Autoplay);
        return true;
    }
    // The calendar is fixed now, so the header can carry it.
    if (!cl.Record.empty()) cl.Host.UtcBaseUnixSeconds = Clock::UtcNowUnixSeconds();
    return true;
}

// A replay takes precedence when both paths are set. With neither set there is nothing to do, and
// the result is true.
bool SessionJournal::Begin(const CommandLine& cl, std::string& error) {
    if (!cl.Replay.empty()) {
        if (!g_recordedStore.empty() && !LoadStore(g_recordedStore)) {
            error = "the journal's store does not parse";
            return false;
        }
        return true;
    }
    if (!cl.Record.empty()) {
        JournalHeader header;
        header.Config["utc"] = std::to_string(cl.Host.UtcBaseUnixSeconds);
        WriteRunFlags(cl, header.Config);
        header.Config["store"] = EncodeStore();
        header.Seed = cl.Host.Seed;
        header.ScreenWidth = cl.Host.Width;
        header.ScreenHeight = cl.Host.Height;
        if (!Journal::StartRecording(cl.Record, header)) {
            error = "cannot record to " + cl.Record;
            return false;
        }
    }
    return true;
}

// One entry a key: "<type><key hex>=<value>", ';' between entries; ints in
// decimal, floats as their bits in hex, strings in hex.
std::string SessionJournal::EncodeStore() {
    std::string out;
    for (const auto& [key, value] : Store::Snapshot()) {
        if (!out.empty()) out += ';';
        if (auto* i = std::get_if<int>(&value)) {
            out += "i" + Hex(key) + "=" + std::to_string(*i);
        } else if (auto* f = std::get_if<float>(&value)) {
            // The bit pattern keeps the float exact, and zero padding gives the eight digits
            // LoadStore insists on: 1.0f is written as 3f800000.
            char bits[16];
            std::snprintf(bits, sizeof bits, "%08x", std::bit_cast<uint32_t>(*f));
            out += "f" + Hex(key) + "=" + bits;
        } else {
            out += "s" + Hex(key) + "=" + Hex(std::get<std::string>(value));
        }
    }
    // An int 5 under "hp" and a string "AB" under "n" give "i6870=5;s6e=4142", if the snapshot
    // lists them in that order. An empty store gives empty text.
    return out;
}

// Works in three passes: split the text into entries, parse each value by its type letter, then
// replace the store. Empty text is valid and leaves the store empty.
bool SessionJournal::LoadStore(const std::string& text) {
    struct Entry {
        char Type;
        std::string Key;
        std::string Value;
    };
    std::vector<Entry> entries;
    std::string_view rest = text;
    while (!rest.empty()) {
        size_t end = rest.find(';');
        std::string_view item = rest.substr(0, end);
        // Without a further ';' the item was the whole remainder, and emptying rest ends the loop.
        // One trailing ';' is accepted for the same reason.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        size_t eq = item.find('=');
        if (item.size() < 2 || eq == std::string_view::npos) return false;
        auto key = Unhex(item.substr(1, eq - 1));
        if (!key || key->empty()) return false;
        entries.push_back(Entry{item[0], *key, std::string(item.substr(eq + 1))});
    }
    // Checked whole before anything changes.
    struct Parsed {
        std::string Key;
        StoreValue Value;
    };
    std::vector<Parsed> parsed;
    for (auto& e : entries) {
        if (e.Type == 'i') {
            auto v = Text::TryParseInt32(e.Value);
            if (!v) return false;
            parsed.push_back({e.Key, *v});
        } else if (e.Type == 'f') {
            uint32_t bits = 0;
            // The length is checked as well because sscanf would be content with fewer digits.
            if (e.Value.size() != 8 || std::sscanf(e.Value.c_str(), "%8x", &bits) != 1) return false;
            parsed.push_back({e.Key, std::bit_cast<float>(bits)});
        } else if (e.Type == 's') {
            auto v = Unhex(e.Value);
            if (!v) return false;
            parsed.push_back({e.Key, *v});
        } else {
            return false;
        }
    }
    // Clearing first makes the store equal to the recorded one; otherwise keys missing from the
    // text would linger beside it.
    Store::DeleteAll();
    for (auto& p : parsed) {
        if (auto* i = std::get_if<int>(&p.Value))
            Store::SetInt(p.Key, *i);
        else if (auto* f = std::get_if<float>(&p.Value))
            Store::SetFloat(p.Key, *f);
        else
            Store::SetString(p.Key, std::get<std::string>(p.Value));
    }
    return true;
}

} // namespace engine
