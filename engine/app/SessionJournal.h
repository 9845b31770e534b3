#pragma once
// --record and --replay on the command line. A journal's header carries what
// shapes the run besides its frames: seed, screen, calendar start,
// reachability, and the run's own flags (autoplay and its level goal, the
// simulated ad network's fill and script, a minigame run, the remote
// configuration source) and the store as it was when the recording began, so
// `--replay F` alone plays the recorded run again. A replay runs on a memory
// store: it never writes to the player's saves.
#include "engine/app/CommandLine.h"

#include <string>

namespace engine {

class SessionJournal {
public:
    // Before Host::Start. Replaying: the journal is read, and the options and
    // flags become the recorded ones. False, with the reason in error, when
    // the journal cannot be read.
    static bool Prepare(CommandLine& cl, std::string& error);
    // After Host::Start, before the first frame. Recording: the journal is
    // opened with the flags and the store as it is now. Replaying: the store
    // becomes the recorded one. False, with the reason in error, when the
    // journal cannot be written or its store does not parse.
    static bool Begin(const CommandLine& cl, std::string& error);

    // The store as one header text, and back (false, store untouched, on bad text).
    static std::string EncodeStore();
    static bool LoadStore(const std::string& text);
};

} // namespace engine
