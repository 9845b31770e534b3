#pragma once
// The ad defaults of remote configuration: what the ad keys fall back to when
// the remote values leave them out. One instance per process, made on first use.
#include <vector>

namespace ABTRConfig {

class RCDefaultValues {
public:
    struct Data {
        std::vector<int> InterstitalRequestGaps{6, 16, 36, 61};
        std::vector<int> RewardedRequestGaps{6, 16, 36, 61};
        int InterstitialShowGap = 30;
        bool IsMopubEnabled = true;
    };

    static RCDefaultValues* Instance();

    const std::vector<int>& InterstitialRequestGaps() const { return _data.InterstitalRequestGaps; }
    const std::vector<int>& RewardedRequestGaps() const { return _data.RewardedRequestGaps; }
    // Written by the applier, read by the ad facade's interstitial pacing.
    int InterstitialShowGap() const { return _data.InterstitialShowGap; }
    void SetInterstitialShowGap(int seconds) { _data.InterstitialShowGap = seconds; }
    bool IsMopubEnabled() const { return _data.IsMopubEnabled; }

    Data _data;

    static void ResetStaticState();
};

} // namespace ABTRConfig
