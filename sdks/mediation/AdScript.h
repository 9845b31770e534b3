#pragma once
// An exact script for the simulated network, usually read from the JSON file
// given to `--ad-script`:
//
//   {
//     "fillRate": 0.5,          unscripted requests fill this fraction (0..1)
//     "seed": 7,                the network's random stream
//     "loop": false,            lists start over once used up (else: fill rate)
//     "loadSeconds": 0.5,       "expireSeconds": 0,        "rewardedSeconds": 5,
//     "interstitialSeconds": 3, "closeSeconds": 2,         "bannerRefreshSeconds": 30,
//     "requests": {             per ad unit id, or per format: "banner", "interstitial", "rewarded"
//       "rewarded": ["fill", "nofill", "error", "throw", "silent",
//                    "expire", {"answer": "expire", "seconds": 1, "expireSeconds": 4}]
//     },
//     "shows": {
//       "rewarded": ["watch", "close", "fail", "throw", {"answer": "close", "seconds": 1}]
//     }
//   }
//
// Every key is optional. A request takes the next entry of its ad unit's
// list, else of its format's list, else of the "all" list (one list, one
// turn, for every unit and format), else rolls the fill rate. Request
// answers: fill; nofill ("no ads found"); error (any other failure); throw
// (the request call itself throws); silent (never answered; a later request
// of the unit is answered afresh); expire (fills,
// then expires). Show answers: watch (to the end: a rewarded video earns its
// reward), close (closed early), fail (a rewarded video fails to play), throw
// (the show call throws). Entries may carry their own "seconds" (how long the
// answer or the show takes) and, for expire, "expireSeconds".
//
// Parsing never throws: a bad script comes back as an error naming the place.
#include "sdks/mediation/MoPubTypes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::sdk::mediation {

// The requests and shows key whose list every ad unit and format shares.
inline constexpr std::string_view AllAdsKey = "all";

enum class RequestAnswer { Fill, NoFill, Error, Throw, Silent, Expire };
enum class ShowAnswer { Watch, Close, Fail, Throw };

std::string_view AnswerName(RequestAnswer answer);
std::string_view AnswerName(ShowAnswer answer);

struct ScriptedRequest {
    RequestAnswer Answer = RequestAnswer::Fill;
    std::optional<float> Seconds;
    std::optional<float> ExpireSeconds;
};

struct ScriptedShow {
    ShowAnswer Answer = ShowAnswer::Watch;
    std::optional<float> Seconds;
};

struct AdScriptResult;

struct AdScript {
    std::optional<float> FillRate;
    std::optional<uint32_t> Seed;
    bool Loop = false;
    std::optional<float> LoadSeconds;
    std::optional<float> ExpireSeconds;
    std::optional<float> RewardedSeconds;
    std::optional<float> InterstitialSeconds;
    std::optional<float> CloseSeconds;
    std::optional<float> BannerRefreshSeconds;
    // Keyed by ad unit id or by format name.
    std::map<std::string, std::vector<ScriptedRequest>> Requests;
    std::map<std::string, std::vector<ScriptedShow>> Shows;

    static AdScriptResult Parse(std::string_view json);
    static AdScriptResult Load(const std::string& path);
};

struct AdScriptResult {
    std::optional<AdScript> Script;
    std::string Error;
    bool Ok() const { return Script.has_value(); }
};

} // namespace heist::sdk::mediation
