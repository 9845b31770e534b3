#pragma once
// Wires the ad layer for a run: the simulated network from the game's ad
// configuration and the `--ad-fill` / `--ad-script` flags (ad cards on
// screen when there is a window), and the ad manager with the platform ad
// units and further networks, installed as the services SDK's ad manager.
// Call before the services SDK initialises. QuillgateUtilityManager::Ensure()
// then puts the pacing and outcome relay on a surviving object (the boot
// scene does it, before the first level loads).
#include <cstdint>
#include <string>

namespace heist::content::ads {

struct AdLayerOptions {
    double AdFill = -1;   // negative: the network's default
    std::string AdScript; // empty: none
    uint32_t Seed = 1;
    bool Window = false; // the ad cards and banner strip
};

// Empty when the layer is installed; otherwise the error (a bad script), and nothing changed.
std::string InstallAdLayer(const AdLayerOptions& options);

// For runs that skip the boot scene (the test harness, tools): brings the
// installed ad layer up as the services SDK's start-up and the first apply of
// remote configuration do: the Android ad units, the default request gaps
// and switch, a restart on a routine runner that survives scene loads, and
// the pacing and outcome relay. False when no ad layer is installed.
bool StartAdLayerWithoutBoot();

} // namespace heist::content::ads
