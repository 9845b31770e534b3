/*
 * Holds the game's settings as process-wide static values and parses the text that gives the level
 * order. LevelOrderParser passes a text to ParseLevelOrderText, which reads each token into a
 * level id, a front number and an end number; the three orders are replaced only if the whole text
 * is good. LevelOrderParse sends the built-in tokens down the same path when no order is set, so
 * until it or a setter runs the orders are empty. The static definitions and ResetToDefaults spell
 * out the same defaults and have to be changed together.
 */
#include "game/Config/GameConfig.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Managers::Data::BackSlotTypes;
using Managers::Data::BeltSlotTypes;
using Managers::Data::FaceSlotTypes;
using Managers::Data::FeetSlotTypes;
using Managers::Data::HandSlotTypes;
using Managers::Data::HeadSlotTypes;
using Managers::Data::NeckSlotTypes;

// A token is an optional front number, a level name and an optional end number: "3Pa" is front 3
// and name "Pa". No token in this table has an end number, so the end order built from it holds -1
// throughout.
const std::vector<std::string>& BuiltInLevelOrder() {
    // clang-format off
    static const std::vector<std::string> tokens = {
        "Ca",  "Ja",  "Fa",  "3Pa", "Ra",  "Va",  "La",   "1AEa", "Za",   "ADa", "4Ka", "Ha",  "Sa",
        "6Na", "ABa", "Ba",  "2Ab", "Tc",  "Ea",  "3Gb",  "Ia",   "5Qa",  "Xa",  "Va",  "1Ma", "Jb",
        "Oa",  "4ACa", "Da", "Ua",  "Uk",  "Ur",  "2Ya",  "Wa",   "Wb",   "AFa", "AGa", "Lb",  "AAa",
        "Ca",  "Ja",  "Fb",  "1Pa", "Rb",  "Va",  "La",   "3AEa", "Zb",   "ADa", "4Kb", "Ha",  "Sb",
        "ABa", "Bb",  "5Ac", "Ta",  "Ea",  "Gc",  "Ia",   "1Qa",  "Xb",   "Va",  "Ma",  "Jb",  "ACa",
        "Ub",  "Uo",  "Us",  "4Ya", "Wd",  "AFa", "3AGa", "Lb",
    };
    // clang-format on
    return tokens;
}

// The std::less<> comparator lets find take a string_view without building a std::string first.
const std::map<std::string, std::string, std::less<>>& Descriptions() {
    static const std::map<std::string, std::string, std::less<>> table = {
        {"A", ""},
        {"B", "Solve The Pipes"},
        {"C", ""},
        {"D", "Lock The Pick!"},
        {"E", "Hack The Cameras!"},
        {"F", ""},
        {"G", "Escape From Cops"},
        {"H", ""},
        {"I", "Unlock The Phone!"},
        {"J", "Steal All Items Without Getting Caught"},
        {"K", "Cut The Glass"},
        {"L", ""},
        {"M", ""},
        {"N", "Loose The Cops"},
        {"O", "Cut The Cables!"},
        {"P", ""},
        {"Q", "Escape From Dog"},
        {"R", "Detect Fake or Real!"},
        {"S", ""},
        {"T", ""},
        {"U", ""},
        {"V", "Make It Rich!"},
        {"W", ""},
        {"X", ""},
        {"Y", "Steal With Drone!"},
        {"Z", "Blow Up The Safe"},
        {"AA", "Unlock It!"},
        {"AB", ""},
        {"AC", "Pass The Obstacles!"},
        {"AD", "Real Or Fake?"},
        {"AE", ""},
        {"AF", ""},
        {"AG", "Aim The Dynamite"},
    };
    return table;
}

// The last entry really is the three-letter text: it matches no game letter code.
std::vector<std::string> DefaultPrimaryMoneyBubbleGames() {
    return {"AG", "AF", "J", "R", "V", "AE", "AD", "K", "H", "S",
            "N",  "B",  "E", "G", "X", "M",  "O",  "D", "U", "AAa"};
}

// Position in the list is the index GetRewardedItemAtLevel takes. The static definition and
// ResetToDefaults both call this function, so they cannot drift apart.
std::vector<GameConfig::RewardedItem> DefaultRewardedItemUnlockOrder() {
    return {HandSlotTypes::Boxing,       HeadSlotTypes::Fighter, FeetSlotTypes::Boxing,
            BackSlotTypes::Cape,         BeltSlotTypes::Boxing,  FaceSlotTypes::SunGlasses,
            NeckSlotTypes::PearlNecklace};
}

// Compares whole strings and case, so "A" does not match an entry "AG".
bool Contains(const std::vector<std::string>& list, std::string_view text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// A plain range test does not depend on the locale and, unlike std::isdigit, is well defined for
// negative char values.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a run of digits at `i`; -1 when there is none; nullopt when the run is
// too long to be a micro-game number.
std::optional<int> ReadNumber(std::string_view token, size_t& i) {
    // On return i stands just past the digits, or where it was if there were none, so the caller
    // can read on from there. A written 0 gives 0, which stays distinct from the -1 for no number.
    size_t start = i;
    while (i < token.size() && IsDigit(token[i]))
        ++i;
    size_t digits = i - start;
    if (digits == 0) return -1;
    // The limit of 9 digits keeps the result at or below 999999999, which fits a 32-bit int; a
    // tenth digit could overflow the sum below. Leading zeros count towards the limit.
    if (digits > GameConfig::MaxMicroGameNumberDigits) return std::nullopt;
    int value = 0;
    for (size_t k = start; k < i; ++k)
        value = value * 10 + (token[k] - '0');
    return value;
}

} // namespace

std::vector<GameConfig::LevelIDs> GameConfig::_levelOrder;
std::vector<int> GameConfig::_frontMicroGameOrder;
std::vector<int> GameConfig::_endMicroGameOrder;
std::vector<std::string> GameConfig::_gamesHavingPrimaryMoneyBubble = DefaultPrimaryMoneyBubbleGames();
std::vector<std::string> GameConfig::_gamesHavingSecondaryMoneyBubble;
std::vector<std::string> GameConfig::_gamesHavingKeyBubble;
std::vector<std::string> GameConfig::_gamesHavingToolset;
std::vector<std::string> GameConfig::_gamesHavingTutorialHand = {"Q", "T"};
bool GameConfig::_canShowKeySlotsOverlay = false;
bool GameConfig::_canShowSagaMap = false;
// -1 is also what the setter stores when it is given level 0.
int GameConfig::_showHeavenShopMetaAfterLevel = -1;
int GameConfig::_showHellShopMetaAfterLevel = -1;
int GameConfig::_moneyScore = 10;
int GameConfig::_normalChestMinScore = 50;
int GameConfig::_normalChestMaxScore = 500;
int GameConfig::_megaChestMinScore = 750;
int GameConfig::_megaChestMaxScore = 1500;
float GameConfig::_sensitivity = 7.0f;
float GameConfig::_adShowWithADelayAmount = 0.0f;
int GameConfig::_wheelTurnChance = 1;
bool GameConfig::_isDescriptionsActive = false;
int GameConfig::_rateUsShowInEachXCall = 9999;
int GameConfig::_showRateUsAfterLevel = 9999;
int GameConfig::_firstRequiredLevelCompleteAmountToGetReward = 4;
float GameConfig::_requiredAmountGrowthRate = 1.5f;
bool GameConfig::_useSkipFailScreen = false;
bool GameConfig::_useDelayForFail = false;
std::vector<GameConfig::RewardedItem> GameConfig::_rewardedItemUnlockOrder = DefaultRewardedItemUnlockOrder();
// Matched by index with the cost list below: Corgi costs 500 and Akita 1500. The two have separate
// setters, so replacing one means checking the other.
std::vector<GameConfig::CompanionTypes> GameConfig::_companionUnlockOrder = {CompanionTypes::Corgi,
                                                                             CompanionTypes::Akita};
std::vector<int> GameConfig::_companionUnlockCost = {500, 1500};
std::map<GameConfig::MiniGameTypes, std::map<std::string, std::string>> GameConfig::_miniGameConfigs;

// ---- Level order ----

std::vector<GameConfig::LevelIDs> GameConfig::LevelOrder() {
    return _levelOrder;
}
std::vector<int> GameConfig::FrontMicroGameOrder() {
    return _frontMicroGameOrder;
}
std::vector<int> GameConfig::EndMicroGameOrder() {
    return _endMicroGameOrder;
}

// -1 is also the stored value for a token without a front number, so a caller cannot tell that
// case from a position outside the order. The negative test must come before the cast, which would
// turn -1 into a huge index.
int GameConfig::FrontMicroGameAt(int tokenIndex) {
    if (tokenIndex < 0 || size_t(tokenIndex) >= _frontMicroGameOrder.size()) return -1;
    return _frontMicroGameOrder[size_t(tokenIndex)];
}

int GameConfig::EndMicroGameAt(int tokenIndex) {
    if (tokenIndex < 0 || size_t(tokenIndex) >= _endMicroGameOrder.size()) return -1;
    return _endMicroGameOrder[size_t(tokenIndex)];
}

const std::vector<std::string>& GameConfig::LocalLevelOrderArray() {
    return BuiltInLevelOrder();
}

// Takes "Ca","3Pa" to Ca","3Pa by dropping the outer quotes, then splits at the quote-comma-quote
// in between to get Ca and 3Pa. Text with bare commas, such as Ca,Ja, stays one piece, and so does
// a separator with a space in it.
std::vector<std::string> GameConfig::CSVToStringArray(std::string_view text) {
    size_t first = 0, last = text.size();
    // The test of first against last stops both loops from crossing when the text is nothing but
    // quotes; the body is then empty.
    while (first < last && text[first] == '"')
        ++first;
    while (last > first && text[last - 1] == '"')
        --last;
    std::string_view body = text.substr(first, last - first);
    std::vector<std::string> pieces;
    size_t start = 0;
    // The rest after the last separator is added before leaving the loop, so the result has at
    // least one piece, even for an empty text.
    for (;;) {
        size_t at = body.find(STRINGSEPERATOR, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(body.substr(start));
            break;
        }
        pieces.emplace_back(body.substr(start, at - start));
        start = at + STRINGSEPERATOR.size();
    }
    return pieces;
}

std::optional<GameConfig::ParsedLevelOrder> GameConfig::ParseLevelOrderText(std::string_view text) {
    // The length is checked before splitting, so an oversized text costs no allocations.
    if (text.empty() || text.size() > MaxLevelOrderTextLength) return std::nullopt;
    std::vector<std::string> tokens = CSVToStringArray(text);
    ParsedLevelOrder out;
    out.Levels.reserve(tokens.size());
    out.Front.reserve(tokens.size());
    out.End.reserve(tokens.size());
    for (const std::string& token : tokens) {
        size_t i = 0;
        std::optional<int> front = ReadNumber(token, i);
        if (!front) return std::nullopt;
        size_t nameStart = i;
        // The name runs up to the next digit, whatever characters it holds. For "3Pa2x" the front
        // number is 3, the name "Pa" and the end number 2, and the "x" is dropped.
        while (i < token.size() && !IsDigit(token[i]))
            ++i;
        auto id = GameMechBehaviours::Level::Enums::ParseLevelID(
            std::string_view(token).substr(nameStart, i - nameStart));
        if (!id) return std::nullopt;
        // Whatever follows the end number's digits is ignored.
        std::optional<int> end = ReadNumber(token, i);
        if (!end) return std::nullopt;
        // Nothing is added until all three parts of the token are good, so the vectors stay equal
        // in length and share one index.
        out.Levels.push_back(*id);
        out.Front.push_back(*front);
        out.End.push_back(*end);
    }
    return out;
}

bool GameConfig::LevelOrderParser(std::string_view levelOrderCSV) {
    // ParseLevelOrderText also returns nothing for an empty text, so without this test an empty
    // text would be logged as a mismatch.
    if (levelOrderCSV.empty()) return false;
    auto parsed = ParseLevelOrderText(levelOrderCSV);
    if (!parsed) {
        engine::Log::Error(LevelOrderMismatchError);
        return false;
    }
    // The stored orders are first touched here, after the whole text has parsed, so a bad token
    // near the end leaves the previous orders complete.
    SetLevelOrder(parsed->Levels);
    SetFrontMicroGameOrder(parsed->Front);
    SetEndMicroGameOrder(parsed->End);
    return true;
}

void GameConfig::LevelOrderParse() {
    // Only the level order is tested. If it was set on its own through SetLevelOrder, this returns
    // without filling the front and end orders.
    if (!_levelOrder.empty()) return;
    std::string text;
    // Rebuilds the quoted form that CSVToStringArray splits. The comma goes in only once the text
    // has content, so the text starts with a quote and not a comma.
    for (const std::string& token : BuiltInLevelOrder()) {
        if (!text.empty()) text += ',';
        text += '"';
        text += token;
        text += '"';
    }
    LevelOrderParser(text);
}

// ---- Per-game lists ----

std::vector<std::string> GameConfig::GamesHavingPrimaryMoneyBubble() {
    return _gamesHavingPrimaryMoneyBubble;
}
std::vector<std::string> GameConfig::GamesHavingSecondaryMoneyBubble() {
    return _gamesHavingSecondaryMoneyBubble;
}
std::vector<std::string> GameConfig::GamesHavingKeyBubble() {
    return _gamesHavingKeyBubble;
}
std::vector<std::string> GameConfig::GamesHavingToolset() {
    return _gamesHavingToolset;
}
std::vector<std::string> GameConfig::GamesHavingTutorialHand() {
    return _gamesHavingTutorialHand;
}

bool GameConfig::CanGameShowPrimaryMoneyBubble(std::string_view g) {
    return Contains(_gamesHavingPrimaryMoneyBubble, g);
}
// This list, the key bubble list and the toolset list start empty, so their queries answer false
// until a setter fills them.
bool GameConfig::CanGameShowSecondaryMoneyBubble(std::string_view g) {
    return Contains(_gamesHavingSecondaryMoneyBubble, g);
}
bool GameConfig::CanGameShowCollectableKeys(std::string_view g) {
    return Contains(_gamesHavingKeyBubble, g);
}
bool GameConfig::CanGameShowToolset(std::string_view g) {
    return Contains(_gamesHavingToolset, g);
}
bool GameConfig::CanGameTutorialHand(std::string_view g) {
    return Contains(_gamesHavingTutorialHand, g);
}

// The keys are letter codes without the lower-case suffix of level names: "G" is found but "Gc" is
// not, so the caller has to pass the bare code.
std::string GameConfig::GetMiniGameDescription(std::string_view miniGameLabel) {
    auto& table = Descriptions();
    auto it = table.find(miniGameLabel);
    return it == table.end() ? std::string() : it->second;
}

// ---- Queries ----

std::map<std::string, std::string>* GameConfig::GetMiniGameConfig(MiniGameTypes type) {
    auto it = _miniGameConfigs.find(type);
    return it == _miniGameConfigs.end() ? nullptr : &it->second;
}

// Adds the truncated growth to the first amount. With the defaults, level 1 gives 4 + 1 = 5, level
// 2 gives 4 + 3 = 7, and level 3 gives 4 + 4 = 8, because 4.5 is cut to 4.
int GameConfig::GetCurrentRequiredLevelCompleteAmountForReward(int currentRewardLevel) {
    float growth = _requiredAmountGrowthRate * float(currentRewardLevel);
    // Truncation toward zero; a product outside int (or NaN) would be undefined, so clamp it.
    double limit = double(std::numeric_limits<int>::max());
    // An infinite or NaN growth counts as 0, leaving just the first amount. The clamp works in
    // double because float cannot hold the largest 32-bit int exactly.
    double extra = std::isfinite(growth) ? std::clamp(double(std::trunc(growth)), -limit, limit) : 0.0;
    // Both terms can be near the int limit, so the sum is clamped again before the cast.
    double sum = std::clamp(double(_firstRequiredLevelCompleteAmountToGetReward) + extra, -limit, limit);
    return int(sum);
}

std::optional<GameConfig::RewardedItem> GameConfig::GetRewardedItemAtLevel(int index) {
    if (index < 0 || size_t(index) >= _rewardedItemUnlockOrder.size()) return std::nullopt;
    return _rewardedItemUnlockOrder[size_t(index)];
}

std::optional<GameConfig::CompanionTypes> GameConfig::GetCompanionAtIndex(int index) {
    if (index < 0 || size_t(index) >= _companionUnlockOrder.size()) return std::nullopt;
    return _companionUnlockOrder[size_t(index)];
}

int GameConfig::GetCompanionCostAtIndex(int index) {
    if (index < 0 || size_t(index) >= _companionUnlockCost.size()) return -1;
    return _companionUnlockCost[size_t(index)];
}

// ---- Setters ----

void GameConfig::SetLevelOrder(const std::vector<LevelIDs>& levelOrder) {
    _levelOrder = levelOrder;
}
void GameConfig::SetFrontMicroGameOrder(const std::vector<int>& order) {
    _frontMicroGameOrder = order;
}
void GameConfig::SetEndMicroGameOrder(const std::vector<int>& order) {
    _endMicroGameOrder = order;
}
void GameConfig::SetPrimaryMoneyBubbleGames(const std::vector<std::string>& items) {
    _gamesHavingPrimaryMoneyBubble = items;
}
void GameConfig::SetSecondaryMoneyBubbleGames(const std::vector<std::string>& items) {
    _gamesHavingSecondaryMoneyBubble = items;
}
void GameConfig::SetKeyUsingGames(const std::vector<std::string>& items) {
    _gamesHavingKeyBubble = items;
}
void GameConfig::SetToolsetUsingGames(const std::vector<std::string>& items) {
    _gamesHavingToolset = items;
}
void GameConfig::SetTutorialHandGames(const std::vector<std::string>& items) {
    _gamesHavingTutorialHand = items;
}

// The type's map is created on first use, after which GetMiniGameConfig stops returning null for
// it; an existing key is overwritten.
void GameConfig::SetMiniGameConfig(MiniGameTypes type, const std::string& key, const std::string& value) {
    _miniGameConfigs[type][key] = value;
}

void GameConfig::SetSensitivity(float sensitivity) {
    if (sensitivity == _sensitivity) return;
    // Stored before the event is raised, so a listener that reads Sensitivity() gets the new
    // value.
    _sensitivity = sensitivity;
    SensitivityChanged.Raise();
}

void GameConfig::ResetToDefaults() {
    // An empty level order also lets the next LevelOrderParse load the built-in one again.
    _levelOrder.clear();
    _frontMicroGameOrder.clear();
    _endMicroGameOrder.clear();
    _gamesHavingPrimaryMoneyBubble = DefaultPrimaryMoneyBubbleGames();
    _gamesHavingSecondaryMoneyBubble.clear();
    _gamesHavingKeyBubble.clear();
    _gamesHavingToolset.clear();
    _gamesHavingTutorialHand = {"Q", "T"};
    _canShowKeySlotsOverlay = false;
    _canShowSagaMap = false;
    _showHeavenShopMetaAfterLevel = -1;
    _showHellShopMetaAfterLevel = -1;
    _moneyScore = 10;
    _normalChestMinScore = 50;
    _normalChestMaxScore = 500;
    _megaChestMinScore = 750;
    _megaChestMaxScore = 1500;
    // Written directly and not through SetSensitivity, so going back to the default raises no
    // event.
    _sensitivity = 7.0f;
    _adShowWithADelayAmount = 0.0f;
    _wheelTurnChance = 1;
    _isDescriptionsActive = false;
    _rateUsShowInEachXCall = 9999;
    _showRateUsAfterLevel = 9999;
    _firstRequiredLevelCompleteAmountToGetReward = 4;
    _requiredAmountGrowthRate = 1.5f;
    _useSkipFailScreen = false;
    _useDelayForFail = false;
    _rewardedItemUnlockOrder = DefaultRewardedItemUnlockOrder();
    _companionUnlockOrder = {CompanionTypes::Corgi, CompanionTypes::Akita};
    _companionUnlockCost = {500, 1500};
    _miniGameConfigs.clear();
    // The listeners go as well, so code that wants later changes has to subscribe again after a
    // reset.
    SensitivityChanged.Clear();
}
