#pragma once
// One argument of Text::Format, captured by value (strings by view: an argument
// lives only for the call). The set of constructors is the set of types Format
// accepts; anything else is a compile error rather than a guess.
#include "engine/text/DateTime.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class TextArg {
public:
    enum class Kind : uint8_t { None, Signed, Unsigned, Float, Double, Bool, String, Date };

    TextArg() = default;

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) TextArg(T value)
        : _size(static_cast<uint8_t>(sizeof(T))) {
        if constexpr (std::is_signed_v<T>) {
            _kind = Kind::Signed;
            _signed = value;
        } else {
            _kind = Kind::Unsigned;
            _unsigned = value;
        }
    }
    TextArg(bool value) : _kind(Kind::Bool), _bool(value) {}
    TextArg(float value) : _kind(Kind::Float), _float(value) {}
    TextArg(double value) : _kind(Kind::Double), _double(value) {}
    // A character is text, not a number.
    TextArg(char value) : _kind(Kind::String), _char(value), _string(&_char, 1) {}
    // A null C string formats as empty text.
    TextArg(const char* value)
        : _kind(Kind::String), _string(value ? std::string_view(value) : std::string_view()) {}
    TextArg(std::string_view value) : _kind(Kind::String), _string(value) {}
    TextArg(const std::string& value) : _kind(Kind::String), _string(value) {}
    TextArg(const DateTime& value) : _kind(Kind::Date), _date(value) {}

    // The view of a char argument points into the argument itself.
    TextArg(const TextArg&) = delete;
    TextArg& operator=(const TextArg&) = delete;

    Kind GetKind() const { return _kind; }
    int64_t Signed() const { return _signed; }
    uint64_t Unsigned() const { return _unsigned; }
    // Width in bytes of the integer the caller passed: hex of a negative number
    // shows the two's complement of that width.
    int Size() const { return _size; }
    float Float() const { return _float; }
    double Double() const { return _double; }
    bool Bool() const { return _bool; }
    std::string_view String() const { return _string; }
    const DateTime& Date() const { return _date; }

private:
    Kind _kind = Kind::None;
    uint8_t _size = 0;
    union {
        int64_t _signed = 0;
        uint64_t _unsigned;
        float _float;
        double _double;
        bool _bool;
        char _char;
        DateTime _date;
    };
    std::string_view _string;
};

} // namespace engine
