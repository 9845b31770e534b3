#pragma once
// Registers both sets' components under their names (the owners' and
// thieves' animation events reach them by name). Idempotent.
void RegisterStealDataTypes();
