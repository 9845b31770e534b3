#pragma once
namespace heist::content::cableconnection {
// Registers CableConnection with the content: its types, its template, its
// two levels and its scripted player; idempotent.
void RegisterCableConnectionContent();
} // namespace heist::content::cableconnection
