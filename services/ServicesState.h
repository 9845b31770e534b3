#pragma once
// The services SDK's process-wide state, back to what a fresh process has:
// for tests, and for playing "the next run" inside one test process. The
// store is left alone (a next run finds what the last one saved).
namespace heist::services {

void ResetServicesState();

} // namespace heist::services
