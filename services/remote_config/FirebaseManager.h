#pragma once
// The Firebase dependency check and its status, shared by remote
// configuration and the Firebase analytics handler. Whoever asks first starts
// the check; it ends once, on the main thread.
#include "engine/core/Event.h"

#include <string_view>

namespace Tesselark::Quillgate::Production {

enum class FirebaseInitializeStatus { None = 0, Initializing = 1, Initialized = 2, InitializeError = 3 };
enum class FirebaseLogLevel { Verbose = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Assert = 5 };

class FirebaseManager {
public:
    static FirebaseInitializeStatus InitializeStatus() { return _status; }
    // Raised once, when the check ends.
    static inline engine::Event<FirebaseInitializeStatus> OnInitializeFinish;

    static FirebaseLogLevel LogLevel();
    static void SetLogLevel(FirebaseLogLevel level);
    static void Log(std::string_view /*text*/) {}

    // Only while the status is None: starts the check.
    static void Initialize();

    static void ResetStaticState();

private:
    static inline FirebaseInitializeStatus _status = FirebaseInitializeStatus::None;
    static inline uint64_t _generation = 0;
};

} // namespace Tesselark::Quillgate::Production
