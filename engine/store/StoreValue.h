#pragma once
// One stored value: an int, a float or a UTF-8 string. A key holds exactly one
// of them; the variant's alternative is the key's type.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The numbers are part of the file format and of Store::StateHash: never renumber.
enum class StoreType : std::uint8_t { Int = 1, Float = 2, String = 3 };

using StoreValue = std::variant<int, float, std::string>;

// Keys in ascending unsigned byte order, the order SQLite's BINARY collation
// and StateHash use.
using StoreTable = std::map<std::string, StoreValue, std::less<>>;

// Keys and string values: at most 1 MiB of UTF-8. Keys are also non-empty.
inline constexpr std::size_t StoreMaxTextBytes = std::size_t{1} << 20;

// Why `text` cannot be stored as a string value, or nothing when it can.
std::optional<std::string> RefuseStoreText(std::string_view text);
// The same for a key.
std::optional<std::string> RefuseStoreKey(std::string_view key);

StoreType TypeOf(const StoreValue& value);

} // namespace engine
