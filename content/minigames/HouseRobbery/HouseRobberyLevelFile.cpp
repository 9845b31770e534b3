/*
 * Turns room files into checked room plans. Text goes through ParseRoom, which gathers faults
 * across both lists instead of stopping at the first, and yields a plan only if there were none.
 * The file and list loaders wrap that step, and the cached list of rooms is built from the fixed
 * file order.
 */
#include "content/minigames/HouseRobbery/HouseRobberyLevelFile.h"

#include "content/minigames/shared/LevelFiles.h"
#include "engine/extras/JsonValidator.h"

#include <utility>

namespace heist::content::houserobbery {

namespace {

// The kind names a level file may use. The messages in ParseRoom spell out the same names by hand,
// so a new entry means editing both.
constexpr std::pair<const char*, ValuableKind> ValuableNames[] = {
    {"tv", ValuableKind::Tv},     {"painting", ValuableKind::Painting}, {"vase", ValuableKind::Vase},
    {"cash", ValuableKind::Cash}, {"laptop", ValuableKind::Laptop},     {"jewels", ValuableKind::Jewels}};
constexpr std::pair<const char*, FurnitureKind> FurnitureNames[] = {{"table", FurnitureKind::Table},
                                                                    {"cabinet", FurnitureKind::Cabinet},
                                                                    {"stand", FurnitureKind::Stand},
                                                                    {"sofa", FurnitureKind::Sofa},
                                                                    {"bed", FurnitureKind::Bed}};

} // namespace

int RoomPlan::TotalWeight() const {
    int total = 0;
    for (auto& v : Valuables)
        total += v.Weight;
    return total;
}

RoomParseResult ParseRoom(std::string_view text, std::string_view source, float maxWeight) {
    RoomParseResult result;
    auto doc = art::ParseLevelObject(text, source, result.Errors);
    if (!doc) return result;
    engine::JsonValidator v{std::string(source)};
    RoomPlan room;
    room.Name = v.RequireString(*doc, "name", false);
    auto valuables = v.RequireArray(*doc, "valuables", 1);
    // The 6 in the message is typed out, so it has to change together with MaxValuables.
    if (valuables.size() > size_t(MaxValuables))
        v.Fail(*doc, "valuables", "at most 6 valuables fit in a room");
    for (auto& item : valuables) {
        if (!item.IsObject()) {
            v.Fail(item, "a valuable is a JSON object");
            // Skips the field checks for this entry but goes on with the rest, so one run reports
            // the faults of later entries too.
            continue;
        }
        ValuablePlan plan;
        std::string kind = v.RequireString(item, "kind", false);
        // An unknown name leaves the default kind in the plan. That does no harm: the failure
        // recorded here keeps the whole room from being returned.
        if (auto k = art::KindNamed(ValuableNames, kind))
            plan.Kind = *k;
        else if (!kind.empty())
            v.Fail(item, "kind", "not one of tv, painting, vase, cash, laptop, jewels");
        plan.Reward = v.RequireInt(item, "reward", 1, 1000000);
        plan.Weight = v.RequireInt(item, "weight", 1, 1000);
        plan.X = float(v.RequireNumber(item, "x", -RoomHalfWidth, RoomHalfWidth));
        plan.Y = float(v.RequireNumber(item, "y", 0.0, RoomHeight));
        plan.Z = float(v.RequireNumber(item, "z", 1.0, RoomDepth));
        room.Valuables.push_back(plan);
    }
    for (auto& item : v.RequireArray(*doc, "furniture")) {
        if (!item.IsObject()) {
            v.Fail(item, "a piece of furniture is a JSON object");
            continue;
        }
        FurniturePlan plan;
        std::string kind = v.RequireString(item, "kind", false);
        if (auto k = art::KindNamed(FurnitureNames, kind))
            plan.Kind = *k;
        else if (!kind.empty())
            v.Fail(item, "kind", "not one of table, cabinet, stand, sofa, bed");
        plan.X = float(v.RequireNumber(item, "x", -RoomHalfWidth, RoomHalfWidth));
        plan.Z = float(v.RequireNumber(item, "z", 0.0, RoomDepth));
        plan.W = float(v.RequireNumber(item, "w", 0.1, RoomHalfWidth * 2));
        plan.H = float(v.RequireNumber(item, "h", 0.1, RoomHeight));
        plan.D = float(v.RequireNumber(item, "d", 0.1, RoomDepth));
        room.Furniture.push_back(plan);
    }
    // Weighs the room only when the rest passed, since a failed field would make the sum
    // meaningless. With a limit of 10, weights 4, 3 and 2 give 9 and are refused, while 4, 3 and 3
    // give exactly 10 and pass. Six valuables of at most 1000 each keep the sum far from overflow.
    if (v.Ok() && float(room.TotalWeight()) < maxWeight)
        v.Fail(*doc, "valuables",
               "weigh " + std::to_string(room.TotalWeight()) + " together, under the bag's limit of " +
                   std::to_string(int(maxWeight)) + ": the room could never be finished");
    result.Errors = v.Errors();
    if (result.Errors.empty()) result.Level = std::move(room);
    return result;
}

RoomParseResult LoadRoomFile(const std::string& path) {
    // The lambda is needed because a function pointer drops default arguments; through it, rooms
    // read from files are always checked against BagLimit.
    return art::LoadLevelFile<RoomParseResult>(
        path, [](std::string_view text, std::string_view source) { return ParseRoom(text, source); });
}

RoomListResult LoadRoomList(const std::vector<std::string>& paths) {
    return art::LoadLevelList<RoomListResult>(paths, LoadRoomFile);
}

const std::vector<std::string>& RoomFiles() {
    static const std::vector<std::string> files = {"minigames/HouseRobbery/levels/LivingRoom.json",
                                                   "minigames/HouseRobbery/levels/Bedroom.json"};
    return files;
}

const std::vector<RoomPlan>& Rooms() {
    // Loaded on the first call and kept for the rest of the run, so later edits to the files go
    // unnoticed and references to the list stay valid.
    static const std::vector<RoomPlan> rooms =
        art::LoadAuthoredLevels<RoomListResult>("HouseRobbery", RoomFiles(), LoadRoomFile);
    return rooms;
}

} // namespace heist::content::houserobbery
