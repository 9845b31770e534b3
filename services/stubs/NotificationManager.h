#pragma once
// The notification service. The game only initialises it; remote
// configuration's deadline waits for its Initialized report.
#include "engine/core/Event.h"

#include <functional>

namespace Tesselark::Quillgate::Production {

class NotificationManager {
public:
    static bool IsInitialized() { return _isInitialized; }
    static void Initialize();
    // Stores the handler; when the service is already initialised it also runs it at once.
    static engine::Subscription SubscribeInitialized(std::function<void()> handler);
    static void UnsubscribeInitialized(engine::Subscription subscription);
    // A fresh process.
    static void ResetStaticState();

private:
    static inline bool _isInitialized = false;
    static inline engine::Event<> _initialized;
};

} // namespace Tesselark::Quillgate::Production
