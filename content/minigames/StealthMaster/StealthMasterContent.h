#pragma once
namespace heist::content::stealthmaster {
// StealthMaster as the WobbleThief kind: its template, rooms and scripted player; idempotent.
void RegisterStealthMasterContent();
} // namespace heist::content::stealthmaster
