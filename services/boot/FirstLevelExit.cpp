#include "services/boot/FirstLevelExit.h"

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/routines/Routine.h"
#include "services/boot/QuillgateInitializer.h"

namespace heist::services {
namespace {

engine::Routine QuitAfterThisFrame() {
    // Begun while the main scene loads (end of a frame), so this is the end of
    // the next one: the first frame the minigame plays.
    co_await engine::Wait::EndOfFrame();
    engine::Log::Info("first minigame frame done; quitting (--exit-on-first-level)");
    FirstLevelExit::FirstLevelFrameEnded.Raise();
    engine::Application::Quit();
}

} // namespace

void FirstLevelExit::Awake() {
    QuillgateModule::Scripts::QuillgateInitializer::MainSceneLoaded.Attach(
        this, &FirstLevelExit::OnMainSceneLoaded);
}

void FirstLevelExit::OnMainSceneLoaded() {
    StartRoutine(QuitAfterThisFrame());
}

} // namespace heist::services
