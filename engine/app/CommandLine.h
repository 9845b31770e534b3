#pragma once
// The flags of `heist`. Parsing never exits or throws: a bad flag comes back
// as an error text, and the caller prints it with the usage.
#include "engine/app/Host.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CommandLine {
    HostOptions Host;
    bool Help = false;
    bool Headless = false;
    int64_t Frames = -1;
    bool PrintState = false;
    std::string Screenshot;
    std::string Record;
    std::string Replay;
    bool Events = false;
    bool Autoplay = false;
    int Levels = -1;      // with --autoplay: how many levels to play
    std::string MiniGame; // run one minigame's levels alone
    int Level = -1;       // with --minigame: which of its levels
    std::string
        RemoteConfig; // remote configuration address (else $HEIST_REMOTE_CONFIG, else the bundled file)
    // Country lookup addresses in the lookup's order (repeatable flag);
    // the services SDK checks them (https, or http to loopback).
    std::vector<std::string> CountryServices;
    bool ExitOnFirstLevel = false;
    double LevelTimeout =
        -1;               // game seconds a level may take before the run reports it hung (negative: no bound)
    double AdFill = -1;   // simulated ad network fill rate 0..1 (negative: its default)
    std::string AdScript; // scripted ad network answers (JSON file)
    std::string Error;    // empty when the line parsed

    static CommandLine Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

} // namespace engine
