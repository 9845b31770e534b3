#pragma once
// Registers DroneRobbery with the content: its types, its room template, its
// one layout and its scripted player. Idempotent.
namespace heist::content::dronerobbery {

void RegisterDroneRobberyContent();

} // namespace heist::content::dronerobbery
