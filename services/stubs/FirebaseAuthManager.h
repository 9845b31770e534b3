/*
 * Keeps sign-in state in static members shared by the whole process; the class itself only sets
 * the flag and clears the user, so User() holds no value.
 */
#pragma once
// Firebase authentication: initialised, otherwise unused (nothing signs in).
#include "engine/core/Event.h"

#include <optional>
#include <string>

namespace Tesselark::Quillgate::Production {

struct FirebaseUser {
    std::string UserId;
};

class FirebaseAuthManager {
public:
    static bool IsInited() { return _isInited; }
    static const std::optional<FirebaseUser>& User() { return _user; }
    static void Initialize() { _isInited = true; }
    // Nothing raises it.
    static inline engine::Event<const FirebaseUser&> AuthenticationResulted;
    // Statics outlive every object, so the flag, the user and the event's handlers are all dropped
    // together.
    static void ResetStaticState() {
        _isInited = false;
        _user.reset();
        AuthenticationResulted.Clear();
    }

private:
    static inline bool _isInited = false;
    static inline std::optional<FirebaseUser> _user;
};

} // namespace Tesselark::Quillgate::Production
