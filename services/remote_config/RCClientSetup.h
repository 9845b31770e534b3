#pragma once
// Applies remote values: the game-configuration keys into the game's settings (only
// while the apply is not an app-resume apply), the ad keys into the ad layer
// at every apply, the report after every apply but the start-up one, and a
// restart of the ad layer last. Absent keys keep or fall back as listed in
// the .cpp; values are read through ABTRConfig::RCManager's typed getters.
//
// Request gaps are outside input: a gap below MinimumRequestGapSeconds (a bad
// list item reads as 0) is raised to it, since a zero gap would re-request in
// a tight loop. A negative show gap keeps the current one.
#include <string>
#include <vector>

namespace ABTRConfig {

class RCClientSetup {
public:
    static constexpr int MinimumRequestGapSeconds = 1;
    // Longest item text a parse-error line quotes in full.
    static constexpr size_t MaxLoggedItemBytes = 256;

    void ApplyConfiguration(bool isStartupApply, bool isAppResumeApply);
    void ApplySettingsOnApplicationStart();
    void ApplySettingsOnApplicationResumed() {}

    // The "MGConfigs" entries, one "Type|key_value:key_value" item each.
    static void ApplyMiniGameConfigs(const std::string& value);
    // A gap list with every gap at least MinimumRequestGapSeconds; logs when it raised one.
    static std::vector<int> FlooredGaps(std::vector<int> gaps, const char* key);

private:
    void ApplyAdSettings();
    void ReportAppliedConfiguration();
};

} // namespace ABTRConfig
