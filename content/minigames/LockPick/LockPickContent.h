#pragma once
// Registers LockPick and WindowLockPick with the content: their types, their
// templates, their level counts and the scripted player. Idempotent.
namespace heist::content::lockpick {

void RegisterLockPickContent();

} // namespace heist::content::lockpick
