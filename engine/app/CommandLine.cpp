/*
 * Turns the argument list into a CommandLine in one left-to-right pass, followed by checks across
 * options. Each option that takes a value gets it through one helper, which accepts both "--name
 * value" and "--name=value", and then checks its range or form. The first problem ends the parse
 * with Error set, so the other fields then hold only what was read before it. Settings that depend
 * on each other, such as clock and renderer, are settled after the loop, which makes the order of
 * the options irrelevant to them.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

// The whole string must be a number within min and max, both included. Empty text, "12x", a
// leading space or plus sign, and a number too large for 64 bits all give nullopt.
std::optional<int64_t> ParseCount(const std::string& s, int64_t min, int64_t max) {
    int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < min || v > max) return std::nullopt;
    return v;
}

// Splits at the first x, so "720x1280" gives 720 and 1280, while "720x1280x2" fails because
// "1280x2" is not a number. On failure w and h keep their old values.
bool ParseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    auto a = ParseCount(s.substr(0, x), 16, 8192), b = ParseCount(s.substr(x + 1), 16, 8192);
    if (!a || !b) return false;
    w = int(*a);
    h = int(*b);
    return true;
}

} // namespace

// This text is written by hand and nothing ties it to Parse: an option, default or limit changed
// there must be changed here too.
const char* CommandLine::Usage() {
    return "usage: heist [options]\n"
           "  --help               this text\n"
           "  --headless           no window: null renderer, stepped clock at 1/60 s\n"
           "  --frames N           stop after N frames\n"
           "  --seed N             seed of the game's random stream (default 1)\n"
           "  --data-dir DIR       where the saved data and logs live (default: the user's data folder, "
           "heist/)\n"
           "  --print-state        at exit, print 'state: <hex>', a hash of every saved key and value\n"
           "  --render=KIND        window, offscreen or null\n"
           "  --size WxH           render size in pixels (default 720x1280)\n"
           "  --screenshot FILE    render the last frame offscreen to a PNG and exit\n"
           "  --offline            report no network\n"
           "  --deeplink URL       start as if opened by this link\n"
           "  --record FILE        journal every touch, the seed, the clock steps, the run's flags,\n"
           "                       the store it starts from and what the network and files answer\n"
           "  --replay FILE        play a journal back with no other input (memory store, no network)\n"
           "  --events             print the last run's analytics events and exit\n"
           "  --autoplay           play by itself (with --levels N: N levels, then stop)\n"
           "  --levels N           how many levels --autoplay plays\n"
           "  --minigame NAME      play that minigame's levels alone (--level K picks one)\n"
           "                       (Boxing: the boxing sandbox, which is in no level)\n"
           "  --level K            with --minigame: the level to play\n"
           "  --remote-config URL  fetch remote configuration from this address (or file://path)\n"
           "  --country-service URL  ask this country lookup service (repeat for the next ones)\n"
           "  --exit-on-first-level  exit right after the first minigame's first frame; prints\n"
           "                       'first-level <LevelID> <MiniGameType>'\n"
           "  --level-timeout S    with --autoplay: a level that takes over S game seconds prints\n"
           "                       'hung level <number> <LevelID> <MiniGameType>' and exits with status 3\n"
           "  --ad-fill RATE       the simulated ad network fills this fraction of loads (seeded)\n"
           "  --ad-script FILE     script the simulated ad network's answers exactly\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine c;
    // Returns a copy of what was parsed so far with the error filled in, so a branch can end the
    // parse in one statement.
    auto fail = [&](std::string message) {
        c.Error = std::move(message);
        return c;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        std::string value;
        bool inlineValue = false;
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = a.substr(eq + 1);
            a = a.substr(0, eq);
            inlineValue = true;
        }
        // Fetches the option's value, or sets Error and returns false, after which the caller
        // returns c as it is. An inline value wins even when empty, as in "--data-dir=", so
        // options that need text test for that themselves. Otherwise the next argument is taken
        // whatever it looks like, even if it starts with "--", and i moves past it.
        auto next = [&](const char* what) -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                c.Error = a + " needs " + what;
                return false;
            }
            value = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h")
            c.Help = true;
        else if (a == "--headless")
            c.Headless = true;
        else if (a == "--print-state")
            c.PrintState = true;
        else if (a == "--offline")
            c.Host.Offline = true;
        else if (a == "--events")
            c.Events = true;
        else if (a == "--autoplay")
            c.Autoplay = true;
        else if (a == "--exit-on-first-level")
            c.ExitOnFirstLevel = true;
        else if (a == "--ad-fill") {
            if (!next("a rate from 0 to 1")) return c;
            char* end = nullptr;
            double rate = std::strtod(value.c_str(), &end);
            // The end pointer must reach the end of the text, so "0.5x" is refused. The range test
            // is written as a negation so that NaN, for which every comparison is false, is
            // refused as well.
            if (value.empty() || end != value.c_str() + value.size() || !(rate >= 0 && rate <= 1))
                return fail("--ad-fill takes a rate from 0 to 1, not \"" + value + "\"");
            c.AdFill = rate;
        } else if (a == "--ad-script") {
            if (!next("a file")) return c;
            if (value.empty()) return fail("--ad-script needs a file");
            c.AdScript = value;
        } else if (a == "--remote-config") {
            if (!next("an address")) return c;
            // A file:// address names a local file, read as the fetch's answer.
            if (value.rfind("file://", 0) == 0) {
                std::string path = value.substr(7);
                std::error_code ec;
                // The overload with an error code reports failure by returning false instead of
                // throwing, which keeps Parse free of exceptions here.
                if (path.empty() || !std::filesystem::is_regular_file(path, ec))
                    return fail("--remote-config: no readable file at \"" + value + "\"");
                c.RemoteConfig = path;
            } else if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) {
                return fail("--remote-config takes an http://, https:// or file:// address, not \"" + value +
                            "\"");
            } else {
                c.RemoteConfig = value;
            }
        } else if (a == "--country-service") {
            if (!next("an address")) return c;
            if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0)
                return fail("--country-service takes an http:// or https:// address, not \"" + value + "\"");
            // Repeats add to the list in the order given, whereas for the other options with a
            // value the last one wins.
            c.CountryServices.push_back(value);
        } else if (a == "--level-timeout") {
            if (!next("a number of seconds")) return c;
            char* end = nullptr;
            double seconds = std::strtod(value.c_str(), &end);
            // Zero is refused because only a value above 0 counts as a limit in the checks after
            // the loop. The upper bound also shuts out infinity, which strtod accepts.
            if (value.empty() || end != value.c_str() + value.size() || !(seconds > 0 && seconds <= 1e6))
                return fail("--level-timeout takes seconds above 0 (at most 1000000), not \"" + value + "\"");
            c.LevelTimeout = seconds;
        } else if (a == "--levels") {
            if (!next("a number")) return c;
            auto n = ParseCount(value, 1, 1000000);
            if (!n) return fail("--levels needs a whole number from 1 to 1000000, not \"" + value + "\"");
            c.Levels = int(*n);
        } else if (a == "--minigame") {
            if (!next("a minigame name")) return c;
            if (value.empty()) return fail("--minigame needs a minigame name");
            c.MiniGame = value;
        } else if (a == "--level") {
            if (!next("a number")) return c;
            // Zero is a valid level here. Not given is -1, which is why the check after the loop
            // tests for 0 or more.
            auto n = ParseCount(value, 0, 1000000);
            if (!n) return fail("--level needs a whole number, not \"" + value + "\"");
            c.Level = int(*n);
        } else if (a == "--frames") {
            if (!next("a number")) return c;
            // The 1 is widened before the shift, since shifting a 32-bit int by 40 is undefined.
            // Zero is allowed and runs no frame; the default of -1 means no limit in Host::Run.
            auto n = ParseCount(value, 0, int64_t(1) << 40);
            if (!n) return fail("--frames needs a whole number of frames, not \"" + value + "\"");
            c.Frames = *n;
        } else if (a == "--seed") {
            if (!next("a number")) return c;
            // The upper limit is the largest 32-bit unsigned value, so the cast below loses
            // nothing.
            auto n = ParseCount(value, 0, 0xFFFFFFFFll);
            if (!n) return fail("--seed needs a whole number from 0 to 4294967295, not \"" + value + "\"");
            c.Host.Seed = uint32_t(*n);
        } else if (a == "--data-dir") {
            if (!next("a folder")) return c;
            // Host::Start reads an empty DataDir as not given and would use the default folder
            // without a word.
            if (value.empty()) return fail("--data-dir needs a folder");
            c.Host.DataDir = value;
        } else if (a == "--render") {
            if (!next("window, offscreen or null")) return c;
            // Checked here because Host::Start falls back to the null renderer for a name it
            // cannot parse, which would hide a typing mistake.
            if (value != "window" && value != "offscreen" && value != "null")
                return fail("--render takes window, offscreen or null, not \"" + value + "\"");
            c.Host.RenderBackend = value;
        } else if (a == "--size") {
            if (!next("WxH")) return c;
            if (!ParseSize(value, c.Host.Width, c.Host.Height))
                return fail("--size takes WxH with sides from 16 to 8192, not \"" + value + "\"");
        } else if (a == "--screenshot") {
            if (!next("a file")) return c;
            if (value.empty()) return fail("--screenshot needs a file");
            c.Screenshot = value;
        } else if (a == "--deeplink") {
            if (!next("a link")) return c;
            c.Host.DeepLink = value;
        } else if (a == "--record") {
            if (!next("a file")) return c;
            c.Record = value;
        } else if (a == "--replay") {
            if (!next("a file")) return c;
            c.Replay = value;
        } else {
            // Quotes the argument as typed, including any "=value" part already cut from a.
            return fail("unknown option \"" + args[i] + "\"");
        }
    }
    // From here on the checks compare options with each other, so they wait until the whole line
    // has been read.
    if (!c.Record.empty() && !c.Replay.empty()) return fail("--record and --replay cannot be used together");
    if (c.Headless) {
        c.Host.Clock = ClockKind::Stepped;
        // Only a window is replaced, so "--headless --render=offscreen" still renders offscreen.
        if (c.Host.RenderBackend == "window") c.Host.RenderBackend = "null";
    }
    // Has to follow the headless step, and overrides any chosen renderer: with "--headless
    // --screenshot a.png" a window backend first becomes null and then offscreen, while the clock
    // stays stepped.
    if (!c.Screenshot.empty() && c.Host.RenderBackend != "offscreen") c.Host.RenderBackend = "offscreen";
    // With the stepped clock Host::Run does not pace frames to the target rate, so a replay runs
    // as fast as it can.
    if (!c.Replay.empty()) c.Host.Clock = ClockKind::Stepped;
    // Levels, Level and LevelTimeout start at -1, so these tests tell an option that was given
    // from one left out.
    if (c.Levels >= 0 && !c.Autoplay) return fail("--levels goes with --autoplay");
    if (c.LevelTimeout > 0 && !c.Autoplay) return fail("--level-timeout goes with --autoplay");
    if (c.LevelTimeout > 0 && !c.MiniGame.empty())
        return fail("--level-timeout bounds the level road's levels, not --minigame runs");
    if (c.Level >= 0 && c.MiniGame.empty()) return fail("--level goes with --minigame");
    return c;
}

} // namespace engine
