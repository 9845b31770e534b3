#pragma once
// Registers ThiefRunner's components by name (idempotent).
void RegisterThiefRunnerTypes();
