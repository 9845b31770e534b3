/*
 * Runs the Firebase dependency check and keeps its outcome in a process-wide status. The
 * continuation sets the final status before raising OnInitializeFinish, so handlers that read
 * InitializeStatus see the result. ResetStaticState raises the generation, which makes a check
 * still under way end without touching the new state.
 */
#include "services/remote_config/FirebaseManager.h"

#include "engine/log/Log.h"
#include "sdks/firebase/FirebaseApp.h"

namespace Tesselark::Quillgate::Production {

namespace fb = heist::sdk::firebase;

FirebaseLogLevel FirebaseManager::LogLevel() {
    // Converts by number, so FirebaseLogLevel and the SDK's enum have to keep the same values.
    return FirebaseLogLevel(int(fb::FirebaseApp::GetLogLevel()));
}
void FirebaseManager::SetLogLevel(FirebaseLogLevel level) {
    fb::FirebaseApp::SetLogLevel(fb::LogLevel(int(level)));
}

void FirebaseManager::Initialize() {
    // A failed check is not repeated either: InitializeError stays until ResetStaticState brings
    // the status back to None.
    if (_status != FirebaseInitializeStatus::None) return;
    _status = FirebaseInitializeStatus::Initializing;
    uint64_t generation = _generation;
    fb::FirebaseApp::CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
        [generation](const heist::sdk::Task<fb::DependencyStatus>& task) {
            if (generation != _generation) return;
            // A check that faulted resolved nothing either.
            fb::DependencyStatus status =
                task.IsCompletedSuccessfully() ? task.Result() : fb::DependencyStatus::UnavailableOther;
            if (status == fb::DependencyStatus::Available) {
                _status = FirebaseInitializeStatus::Initialized;
            } else {
                engine::Log::Warning("FirebaseManager -> Could not resolve all Firebase dependencies: {0}",
                                     fb::DependencyStatusName(status));
                _status = FirebaseInitializeStatus::InitializeError;
            }
            OnInitializeFinish.Raise(_status);
        });
}

void FirebaseManager::ResetStaticState() {
    ++_generation;
    _status = FirebaseInitializeStatus::None;
    OnInitializeFinish.Clear();
}

} // namespace Tesselark::Quillgate::Production
