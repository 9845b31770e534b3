#pragma once
// Registers Climb's components by name, with the outcomes scene data binds (idempotent).
void RegisterClimbTypes();
