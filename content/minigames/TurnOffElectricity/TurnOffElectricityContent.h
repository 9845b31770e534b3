#pragma once
// Registers TurnOffElectricity with the content: its types, its template,
// its one level and its scripted player. Idempotent.
namespace heist::content::turnoffelectricity {

void RegisterTurnOffElectricityContent();

} // namespace heist::content::turnoffelectricity
