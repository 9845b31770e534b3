#pragma once
namespace heist::content::houserobbery {
// HouseRobbery's templates, rooms and scripted player; idempotent.
void RegisterHouseRobberyContent();
} // namespace heist::content::houserobbery
