/*
 * Turns JSON text into an AdScript, or into a message that says where the text is wrong. Parse
 * hands the document to Read, which goes through the top-level keys and passes the two answer
 * tables down through Table, Entries and AnswerOf. Each level extends the path it was given, and
 * the first problem throws Bad, which Parse turns into an error result. A script with a mistake is
 * therefore rejected whole, not read in part.
 */
#include "sdks/mediation/AdScript.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace heist::sdk::mediation {
namespace {

using Json = nlohmann::json;

// An answer must be listed here to be accepted: AnswerOf searches these arrays, and Choices prints
// them in this order in error messages.
constexpr RequestAnswer RequestAnswers[] = {RequestAnswer::Fill,   RequestAnswer::NoFill,
                                            RequestAnswer::Error,  RequestAnswer::Throw,
                                            RequestAnswer::Silent, RequestAnswer::Expire};
constexpr ShowAnswer ShowAnswers[] = {ShowAnswer::Watch, ShowAnswer::Close, ShowAnswer::Fail,
                                      ShowAnswer::Throw};

// A parse step's failure: where, and what was wrong.
struct Bad {
    std::string Text;
};

// Joins the names with ", "; for the show answers it gives "watch, close, fail, throw".
template <class E, size_t N> std::string Choices(const E (&all)[N]) {
    std::string out;
    for (size_t i = 0; i < N; ++i)
        out += (i ? ", " : "") + std::string(AnswerName(all[i]));
    return out;
}

// Matches against AnswerName instead of a second table of texts, so the accepted spellings and
// those listed in errors cannot drift apart. The match is exact, including case.
template <class E, size_t N> E AnswerOf(const Json& value, const std::string& where, const E (&all)[N]) {
    if (!value.is_string()) throw Bad{where + " must be an answer text (" + Choices(all) + ")"};
    std::string text = value.get<std::string>();
    for (E e : all)
        if (AnswerName(e) == text) return e;
    throw Bad{where + ": unknown answer \"" + text + "\" (expected one of " + Choices(all) + ")"};
}

float Seconds(const Json& value, const std::string& where) {
    if (!value.is_number()) throw Bad{where + " must be a number of seconds"};
    double v = value.get<double>();
    // Checked as a double before narrowing to float. Both ends are allowed, so zero is a valid
    // time.
    if (!std::isfinite(v) || v < 0 || v > 1e6) throw Bad{where + " must be from 0 to 1000000 seconds"};
    return float(v);
}

// Reads one list in order. An item is either a bare answer text or an object with an "answer" and
// optional times, so "watch" and {"answer": "watch"} give the same entry. An empty list gives an
// empty vector.
template <class Entry, class E, size_t N>
std::vector<Entry> Entries(const Json& list, const std::string& where, const E (&all)[N]) {
    if (!list.is_array()) throw Bad{where + " must be a list of answers"};
    std::vector<Entry> out;
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        std::string at = where + "[" + std::to_string(i) + "]";
        // Times the script leaves out keep the defaults of the entry type.
        Entry entry;
        if (item.is_string()) {
            entry.Answer = AnswerOf(item, at, all);
        } else if (item.is_object()) {
            // Checked ahead of the loop, which sees only the keys that are present and would let a
            // missing answer pass as the default.
            if (!item.contains("answer")) throw Bad{at + " needs an \"answer\""};
            for (auto& [key, value] : item.items()) {
                if (key == "answer")
                    entry.Answer = AnswerOf(value, at + ".answer", all);
                else if (key == "seconds")
                    entry.Seconds = Seconds(value, at + ".seconds");
                else if constexpr (requires { entry.ExpireSeconds; }) {
                    // Compiled only for an entry type that has an ExpireSeconds field; for other
                    // types the same key is rejected as unknown.
                    if (key == "expireSeconds")
                        entry.ExpireSeconds = Seconds(value, at + ".expireSeconds");
                    else
                        throw Bad{at + ": unknown key \"" + key +
                                  "\" (expected answer, seconds, expireSeconds)"};
                } else {
                    throw Bad{at + ": unknown key \"" + key + "\" (expected answer, seconds)"};
                }
            }
        } else {
            throw Bad{at + " must be an answer text or an object with an \"answer\""};
        }
        out.push_back(entry);
    }
    return out;
}

template <class Entry, class E, size_t N>
std::map<std::string, std::vector<Entry>> Table(const Json& value, const std::string& where,
                                                const E (&all)[N]) {
    if (!value.is_object())
        throw Bad{where + " must be an object of lists, keyed by ad unit id, by format (banner, "
                          "interstitial, rewarded) or \"all\""};
    std::map<std::string, std::vector<Entry>> out;
    for (auto& [key, list] : value.items()) {
        if (key.empty()) throw Bad{where + " has an empty key"};
        // Builds the path used in messages: a bad time in the third rewarded show is reported at
        // "shows.rewarded[2].seconds". The key is checked only for being empty, so a misspelt ad
        // unit id is not noticed here.
        out[key] = Entries<Entry>(list, where + "." + key, all);
    }
    return out;
}

// Starts from a default AdScript and overwrites only what the document names, so {} is a valid
// script. Unknown keys are errors, which keeps a typing mistake from silently leaving a default in
// force.
AdScript Read(const Json& root) {
    if (!root.is_object()) throw Bad{"the script must be a JSON object"};
    AdScript s;
    for (auto& [key, value] : root.items()) {
        if (key == "fillRate") {
            if (!value.is_number()) throw Bad{"fillRate must be a number from 0 to 1"};
            double rate = value.get<double>();
            // Written as a negated range test so that a value which compares false with
            // everything, such as NaN, is refused too.
            if (!(rate >= 0 && rate <= 1)) throw Bad{"fillRate must be from 0 to 1"};
            s.FillRate = float(rate);
        } else if (key == "seed") {
            // The type test comes first because the reads after it need a number. A value too
            // large for int64_t turns negative when read, so 18446744073709551615 becomes -1 and
            // fails the lower bound.
            if (!value.is_number_integer() || value.get<int64_t>() < 0 ||
                value.get<int64_t>() > int64_t(std::numeric_limits<uint32_t>::max()))
                throw Bad{"seed must be a whole number from 0 to 4294967295"};
            s.Seed = uint32_t(value.get<int64_t>());
        } else if (key == "loop") {
            if (!value.is_boolean()) throw Bad{"loop must be true or false"};
            s.Loop = value.get<bool>();
        } else if (key == "loadSeconds")
            s.LoadSeconds = Seconds(value, key);
        else if (key == "expireSeconds")
            s.ExpireSeconds = Seconds(value, key);
        else if (key == "rewardedSeconds")
            s.RewardedSeconds = Seconds(value, key);
        else if (key == "interstitialSeconds")
            s.InterstitialSeconds = Seconds(value, key);
        else if (key == "closeSeconds")
            s.CloseSeconds = Seconds(value, key);
        else if (key == "bannerRefreshSeconds")
            s.BannerRefreshSeconds = Seconds(value, key);
        else if (key == "requests")
            s.Requests = Table<ScriptedRequest>(value, key, RequestAnswers);
        else if (key == "shows")
            s.Shows = Table<ScriptedShow>(value, key, ShowAnswers);
        else
            throw Bad{"unknown key \"" + key +
                      "\" (expected fillRate, seed, loop, loadSeconds, expireSeconds, rewardedSeconds, "
                      "interstitialSeconds, closeSeconds, bannerRefreshSeconds, requests, shows)"};
    }
    return s;
}

} // namespace

// These texts are also the script's vocabulary, since AnswerOf compares against them: changing one
// changes which scripts are accepted.
std::string_view AnswerName(RequestAnswer answer) {
    switch (answer) {
    case RequestAnswer::Fill:
        return "fill";
    case RequestAnswer::NoFill:
        return "nofill";
    case RequestAnswer::Error:
        return "error";
    case RequestAnswer::Throw:
        return "throw";
    case RequestAnswer::Silent:
        return "silent";
    case RequestAnswer::Expire:
        return "expire";
    }
    // Reached only by a value outside the named enumerators.
    return "fill";
}

std::string_view AnswerName(ShowAnswer answer) {
    switch (answer) {
    case ShowAnswer::Watch:
        return "watch";
    case ShowAnswer::Close:
        return "close";
    case ShowAnswer::Fail:
        return "fail";
    case ShowAnswer::Throw:
        return "throw";
    }
    return "watch";
}

// Syntax errors and content errors are caught apart so that the message tells them apart; empty
// text counts as invalid JSON. The second JSON catch covers library exceptions raised while Read
// converts values, so they also come back as an error result.
AdScriptResult AdScript::Parse(std::string_view json) {
    Json root;
    try {
        root = Json::parse(json.begin(), json.end());
    } catch (const Json::exception& e) {
        return {std::nullopt, std::string("ad script is not valid JSON: ") + e.what()};
    }
    try {
        return {Read(root), {}};
    } catch (const Bad& bad) {
        return {std::nullopt, "ad script: " + bad.Text};
    } catch (const Json::exception& e) {
        return {std::nullopt, std::string("ad script: ") + e.what()};
    }
}

AdScriptResult AdScript::Load(const std::string& path) {
    // Binary mode passes the bytes to the parser without line-ending translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "cannot read the ad script \"" + path + "\""};
    std::ostringstream text;
    text << in.rdbuf();
    AdScriptResult result = Parse(text.str());
    // Puts the path in front of the parser's message, so the text names the file first and then
    // the place inside it.
    if (!result.Ok()) result.Error = "\"" + path + "\": " + result.Error;
    return result;
}

} // namespace heist::sdk::mediation
