// heist: plays the game in a window, or headless with the stepped clock.
#include "app/DemoScene.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Host.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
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

    if (!Host::Start(cl.Host)) return 1;
    heist::app::RegisterDemoScene();
    SceneManager::LoadSceneNow(heist::app::DemoSceneName);

    // A headless run with no frame limit plays ten seconds of game, then stops.
    int64_t frames = cl.Frames;
    if (frames < 0 && cl.Host.Clock == ClockKind::Stepped) frames = 600;
    Host::Run(frames);

    std::string state;
    if (cl.PrintState) {
        char hex[32];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Store::StateHash()));
        state = hex;
    }
    Host::Stop();
    if (cl.PrintState) std::printf("state: %s\n", state.c_str());
    return 0;
}
