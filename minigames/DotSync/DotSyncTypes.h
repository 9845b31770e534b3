#pragma once
// Registers DotSync's components with the type registry (by full name); idempotent.
namespace DotSync {

void RegisterDotSyncTypes();

} // namespace DotSync
