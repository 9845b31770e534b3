// heist: plays the game in a window, or headless with the stepped clock.
#include "content/HeistContent.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Host.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Journal.h"
#include "engine/log/Log.h"
#include "engine/text/Text.h"
#include "engine/time/Clock.h"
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

    // A replay drives the run from its journal: its seed and screen, no network.
    if (!cl.Replay.empty()) {
        std::string error;
        auto header = Journal::StartReplay(cl.Replay, &error);
        if (!header) {
            std::fprintf(stderr, "heist: cannot replay %s: %s\n", cl.Replay.c_str(), error.c_str());
            return 1;
        }
        cl.Host.Seed = header->Seed;
        if (header->ScreenWidth > 0 && header->ScreenHeight > 0) {
            cl.Host.Width = header->ScreenWidth;
            cl.Host.Height = header->ScreenHeight;
        }
        // Reachability as recorded: the ad layer and services act on it.
        if (auto offline = header->Config.find("offline"); offline != header->Config.end())
            cl.Host.Offline = offline->second == "1";
        if (auto utc = header->Config.find("utc"); utc != header->Config.end())
            if (auto seconds = Text::TryParseInt64(utc->second)) cl.Host.UtcBaseUnixSeconds = *seconds;
    } else if (!cl.Record.empty()) {
        JournalHeader header;
        cl.Host.UtcBaseUnixSeconds = Clock::UtcNowUnixSeconds();
        header.Config["utc"] = std::to_string(cl.Host.UtcBaseUnixSeconds);
        header.Config["offline"] = cl.Host.Offline ? "1" : "0";
        header.Seed = cl.Host.Seed;
        header.ScreenWidth = cl.Host.Width;
        header.ScreenHeight = cl.Host.Height;
        if (!Journal::StartRecording(cl.Record, header)) {
            std::fprintf(stderr, "heist: cannot record to %s\n", cl.Record.c_str());
            return 1;
        }
    }

    if (!Host::Start(cl.Host)) return 1;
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
    Host::Stop();
    if (cl.PrintState) std::printf("state: %s\n", state.c_str());
    return status;
}
