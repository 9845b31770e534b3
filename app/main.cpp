// heist: plays the game in a window, or headless with the stepped clock.
#include "app/ExitTeardown.h"
#include "content/HeistContent.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Host.h"
#include "engine/app/SessionJournal.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Journal.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/store/Store.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace engine;

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine cl = CommandLine::Parse(args);
    if (!cl.Error.empty()) {
        std::fprintf(stderr, "heist: %s\n%s", cl.Error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (cl.Help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }

    // A replay takes its options and flags from its journal; a recording writes them there.
    if (std::string error; !SessionJournal::Prepare(cl, error)) {
        if (cl.Replay.empty())
            std::fprintf(stderr, "heist: %s\n", error.c_str());
        else
            std::fprintf(stderr, "heist: cannot replay %s: %s\n", cl.Replay.c_str(), error.c_str());
        return 1;
    }

    if (!Host::Start(cl.Host)) return 1;
    if (std::string error; !SessionJournal::Begin(cl, error)) {
        std::fprintf(stderr, "heist: %s\n", error.c_str());
        Host::Stop();
        return 1;
    }
    // The main scene (or --minigame NAME alone), --autoplay and the frame limits.
    heist::content::RegisterAll();
    int status = heist::content::RunGame(cl);
    if (!cl.Screenshot.empty()) {
        RenderResult shot = Renderer::Screenshot(cl.Screenshot);
        if (shot) {
            std::printf("screenshot: %s\n", cl.Screenshot.c_str());
        } else {
            std::fprintf(stderr, "heist: screenshot failed: %s\n", shot.Error.c_str());
            status = 1;
        }
    }

    std::string state;
    if (cl.PrintState) {
        char hex[32];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Store::StateHash()));
        state = hex;
    }
    Journal::Stop();
    if (auto mismatch = Journal::FirstMismatch()) {
        std::fprintf(stderr, "heist: replay diverged at frame %d (expected %s, got %s)\n", mismatch->Frame,
                     mismatch->Expected.c_str(), mismatch->Actual.c_str());
        status = 1;
    }
    // Scenes, runners and routines go in the quit sequence, the services after
    // them, all before static destruction.
    Host::Stop();
    heist::app::TearDownBeforeExit();
    if (cl.PrintState) std::printf("state: %s\n", state.c_str());
    return status;
}
