/*
 * Expands patterns such as "{0,6:F2}" and turns numbers into text. FormatArgs copies literal text,
 * parses each item and passes its argument to AppendFormatted, which picks a routine by kind; the
 * ToString overloads enter below that. Most numeric formats go through a Decimal in a fixed order:
 * load the digits, round them, shift the exponent for percent, then print, because the printing
 * routines expect rounded digits. A bad number format falls back to the default form, whereas a
 * bad pattern returns the pattern itself with a marker. The only state kept between calls is the
 * set of warnings already given, guarded by a mutex.
 */
#include "engine/log/Log.h"
#include "engine/text/Text.h"
#include "engine/text/TextInternal.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <unordered_set>

// Numbers go through std::to_chars only: it never looks at the C locale, and
// its fixed and scientific modes with a precision are exact (Ryu), which is
// what the half-away-from-zero rounding below is built on.

namespace engine {
namespace text_internal {

// Repeats are recognised by key, not by message. Once the set is full, new keys are no longer
// logged either.
void WarnOnce(std::string_view key, std::string_view message) {
    // A cap keeps a stream of generated patterns from growing the set forever.
    static constexpr size_t MaxRemembered = 1024;
    static std::mutex mutex;
    static std::unordered_set<std::string> seen;
    {
        std::lock_guard lock(mutex);
        if (seen.size() >= MaxRemembered) return;
        if (!seen.emplace(key).second) return;
    }
    // Logged after the lock is released, so a slow log does not hold up other threads that come
    // here to warn.
    Log::Warning(message);
}

} // namespace text_internal

namespace {

using text_internal::WarnOnce;

// The buffers of the rounding loaders are sized with this limit in mind, so raising it means
// checking them too.
constexpr int MaxPrecision = 99;
// Longest exact expansion of a double: 767 significant digits.
constexpr int MaxDigits = 800;

// An unsigned decimal 0.d1d2...dn * 10^Exponent with no trailing zero digit;
// Count == 0 is zero.
struct Decimal {
    // Kept apart from the digits, which hold the magnitude. It may be set on a zero; AppendSign
    // then prints nothing.
    bool Negative = false;
    int Count = 0;
    // Position of the decimal point relative to the first digit: 123.45 is "12345" with 3, and
    // 0.00123 is "123" with -2.
    int Exponent = 0;
    // Left uninitialised: only the first Count characters mean something, and there is no
    // terminator.
    char Digits[MaxDigits];

    bool IsZero() const { return Count == 0; }
};

// The value does not change, as Exponent counts from the front: "100" with exponent 3 becomes "1"
// with exponent 3. Zero ends up in one form, which IsZero relies on.
void TrimTrailingZeros(Decimal& d) {
    while (d.Count > 0 && d.Digits[d.Count - 1] == '0')
        --d.Count;
    if (d.Count == 0) d.Exponent = 0;
}

// Loads "123.456" (no sign).
void LoadFixed(Decimal& d, const char* begin, const char* end) {
    d.Count = 0;
    d.Exponent = 0;
    bool point = false;
    bool leading = true;
    for (const char* p = begin; p != end; ++p) {
        if (*p == '.') {
            point = true;
            continue;
        }
        // Digits before the point raise the exponent, and a leading zero lowers it. In "0.00123"
        // the first zero cancels out and the two after the point give -2.
        if (!point) ++d.Exponent;
        if (leading && *p == '0') {
            --d.Exponent;
            continue;
        }
        leading = false;
        // A digit beyond the capacity is dropped, yet it has been counted in Exponent, so the
        // magnitude stays right.
        if (d.Count < MaxDigits) d.Digits[d.Count++] = *p;
    }
    TrimTrailingZeros(d);
}

// Loads "1.2345e+17" (no sign).
void LoadScientific(Decimal& d, const char* begin, const char* end) {
    d.Count = 0;
    const char* p = begin;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.' && d.Count < MaxDigits) d.Digits[d.Count++] = *p;
    int exponent = 0;
    if (p != end) {
        ++p;
        // from_chars does not accept a leading plus sign.
        if (p != end && *p == '+') ++p;
        std::from_chars(p, end, exponent);
    }
    // The text has one digit before the point and Decimal has none, hence the extra one:
    // 1.2345e+17 is 0.12345 * 10^18. The first digit must not be zero, so callers leave zero out.
    d.Exponent = exponent + 1;
    TrimTrailingZeros(d);
}

// Keeps the first `keep` digits, rounding half away from zero on the digits dropped.
void RoundAt(Decimal& d, int keep) {
    if (keep >= d.Count) return;
    // The first dropped place lies above the first digit, so the value is below half a unit. 0.004
    // at one decimal has exponent -2, keep is -1, and the result is zero.
    if (keep < 0) {
        d.Count = 0;
        d.Exponent = 0;
        return;
    }
    // One digit decides, which is right only if the digits are exact or known not to sit near a
    // tie; the loaders below see to that.
    const bool up = d.Digits[keep] >= '5';
    d.Count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.Digits[i] == '9')
            --i;
        // Nothing but nines was kept, or no digit at all. 9.99 at one decimal keeps "99" and
        // becomes "1" with exponent 2, that is 10; 0.06 at one decimal keeps none and becomes 0.1.
        if (i < 0) {
            d.Digits[0] = '1';
            d.Count = 1;
            ++d.Exponent;
            return;
        }
        ++d.Digits[i];
        // The nines after this digit turned into zeros, so they are cut off: "129" rounded up
        // becomes "13".
        d.Count = i + 1;
    }
    TrimTrailingZeros(d);
}

// Every digit of a positive finite double.
void LoadExact(Decimal& d, double a) {
    const uint64_t bits = std::bit_cast<uint64_t>(a);
    const int field = static_cast<int>((bits >> 52) & 0x7ff);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    // Exponent of a subnormal, which has no hidden leading bit. Otherwise the bit is added and
    // 1075, the bias 1023 plus 52 fraction bits, is taken off.
    int exponent = -1074;
    if (field != 0) {
        mantissa |= uint64_t{1} << 52;
        exponent = field - 1075;
    }
    // Moving the trailing zero bits into the exponent leaves an odd mantissa, and an odd number
    // times 2^-k has exactly k decimals: 0.75 is 3 * 2^-2 and needs two. A zero mantissa would
    // break the count, hence the positive argument.
    exponent += std::countr_zero(mantissa);
    const int fraction = exponent < 0 ? -exponent : 0;
    // The longest text is that of the smallest subnormals: "0." and 1074 decimals.
    char buffer[1500];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::fixed, fraction);
    LoadFixed(d, buffer, r.ptr);
}

// |a| rounded to `fraction` decimals. to_chars rounds half to even, which differs
// from half away only when the exact value ends in a 5 right after the kept
// digits; one digit more tells whether that can be so.
void LoadFixedRounded(Decimal& d, double a, int fraction) {
    char buffer[512];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::fixed, fraction + 1);
    // 0.125 at two decimals ends in 5 and is loaded exactly, giving 0.13. 1.005 also shows a 5,
    // but its exact value is 1.00499..., so it gives 1.00. With another last digit the direction
    // is already certain.
    if (r.ec != std::errc() || r.ptr[-1] == '5') {
        LoadExact(d, a);
    } else {
        LoadFixed(d, buffer, r.ptr);
    }
    // Exponent digits stand before the point, so this keeps the whole part and the wanted
    // decimals.
    RoundAt(d, d.Exponent + fraction);
}

// |a| rounded to `digits` significant digits; same reasoning as above.
void LoadSignificantRounded(Decimal& d, double a, int digits) {
    char buffer[160];
    // Scientific precision counts the digits after the point, so this yields one significant digit
    // more than asked for.
    auto r = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::scientific, digits);
    const char* e = std::find(buffer, r.ptr, 'e');
    // The last mantissa digit stands just before the 'e', not at the end of the text.
    if (r.ec != std::errc() || e == buffer || e[-1] == '5') {
        LoadExact(d, a);
    } else {
        LoadScientific(d, buffer, r.ptr);
    }
    RoundAt(d, digits);
}

// A template so that a float gets the shortest form of its own type: 0.1f loads as "1", not as the
// longer digits of its value widened to double. The value must be finite and not zero.
template <class F> void LoadShortest(Decimal& d, F a) {
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::scientific);
    LoadScientific(d, buffer, r.ptr);
}

// Sets the whole Decimal, sign included: 1500 becomes "15" with exponent 4, and 0 trims down to no
// digits.
void LoadInteger(Decimal& d, uint64_t magnitude, bool negative) {
    char buffer[24];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    d.Negative = negative;
    d.Count = static_cast<int>(r.ptr - buffer);
    std::memcpy(d.Digits, buffer, static_cast<size_t>(d.Count));
    d.Exponent = d.Count;
    TrimTrailingZeros(d);
}

// A value rounded to zero loses its minus: -0.001 with F2 prints "0.00". This works because
// rounding comes before printing.
void AppendSign(std::string& out, const Decimal& d) {
    if (d.Negative && !d.IsZero()) out += '-';
}

// The sign is written even when positive, and minDigits pads after it: 5 with three digits gives
// "E+005".
void AppendExponent(std::string& out, char letter, int exponent, int minDigits) {
    out += letter;
    out += exponent < 0 ? '-' : '+';
    char buffer[16];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, exponent < 0 ? -exponent : exponent);
    const int n = static_cast<int>(r.ptr - buffer);
    if (n < minDigits) out.append(static_cast<size_t>(minDigits - n), '0');
    out.append(buffer, r.ptr);
}

// Places outside the stored digits read as zero on both sides, so callers can walk positions
// without caring about trimmed zeros.
char DigitAt(const Decimal& d, int i) {
    return i >= 0 && i < d.Count ? d.Digits[i] : '0';
}

// The digits as they stand; scientific when the exponent is below -4 or at least `precision`.
void AppendGeneral(std::string& out, const Decimal& d, int precision, char exponentLetter) {
    if (d.IsZero()) {
        out += '0';
        return;
    }
    AppendSign(out, d);
    // Power of ten of the first digit. 0.0001 gives -4 and stays "0.0001"; 0.00001 gives -5 and
    // becomes "1E-05".
    const int e = d.Exponent - 1;
    if (e >= precision || e < -4) {
        out += d.Digits[0];
        if (d.Count > 1) {
            out += '.';
            out.append(d.Digits + 1, static_cast<size_t>(d.Count - 1));
        }
        AppendExponent(out, exponentLetter, e, 2);
    } else if (d.Exponent > 0) {
        const int whole = std::min(d.Count, d.Exponent);
        out.append(d.Digits, static_cast<size_t>(whole));
        // Restores the zeros trimmed from a whole number: "15" with exponent 4 prints "1500".
        if (d.Count < d.Exponent) out.append(static_cast<size_t>(d.Exponent - d.Count), '0');
        if (d.Count > d.Exponent) {
            out += '.';
            out.append(d.Digits + d.Exponent, static_cast<size_t>(d.Count - d.Exponent));
        }
    } else {
        out += "0.";
        // A negative exponent is the number of zeros between the point and the first digit.
        out.append(static_cast<size_t>(-d.Exponent), '0');
        out.append(d.Digits, static_cast<size_t>(d.Count));
    }
}

// Already rounded to `fraction` decimals.
void AppendFixed(std::string& out, const Decimal& d, int fraction) {
    AppendSign(out, d);
    if (d.Exponent <= 0 || d.IsZero()) {
        out += '0';
    } else {
        for (int i = 0; i < d.Exponent; ++i)
            out += DigitAt(d, i);
    }
    if (fraction > 0) {
        out += '.';
        // For small values the index starts below zero and DigitAt supplies the zeros: 0.05 has
        // exponent -1, so two decimals read '0' and then '5'.
        for (int i = 0; i < fraction; ++i)
            out += DigitAt(d, d.Exponent + i);
    }
}

// Already rounded to `fraction` + 1 significant digits.
void AppendScientific(std::string& out, const Decimal& d, int fraction, char exponentLetter) {
    AppendSign(out, d);
    out += DigitAt(d, 0);
    if (fraction > 0) {
        out += '.';
        for (int i = 1; i <= fraction; ++i)
            out += DigitAt(d, i);
    }
    // 1234.5 with E2 has been rounded to "123" with exponent 4 and prints "1.23E+003". Zero has no
    // first digit to take an exponent from, so it gets 0.
    AppendExponent(out, exponentLetter, d.IsZero() ? 0 : d.Exponent - 1, 3);
}

// ---- format strings ----

struct StandardFormat {
    char Letter = 'G';
    int Precision = -1; // -1: none given
};

// Standard is a letter with an optional precision, Custom a picture such as "0.00", and Invalid
// ends in the default format.
enum class FormatShape { Standard, Custom, Invalid };

// "F2" is standard, "0.00" and "F2x" are custom, and "F100" is invalid because its precision is
// too large. An empty format leaves the defaults of `standard`. Whether the letter suits the type
// is left to the callers.
FormatShape ClassifyFormat(std::string_view format, StandardFormat& standard) {
    if (format.empty()) return FormatShape::Standard;
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return FormatShape::Custom;
    for (size_t i = 1; i < format.size(); ++i)
        if (format[i] < '0' || format[i] > '9') return FormatShape::Custom;
    standard.Letter = c;
    if (format.size() > 1) {
        if (format.size() > 3) return FormatShape::Invalid;
        std::from_chars(format.data() + 1, format.data() + format.size(), standard.Precision);
        if (standard.Precision > MaxPrecision) return FormatShape::Invalid;
    }
    return FormatShape::Standard;
}

struct CustomFormat {
    int IntPlaces = 0;
    // Whole digits printed at least, counted from the first '0' to the point: "#0##" gives 3.
    int MinInt = 0;
    int FracPlaces = 0;
    // Decimals kept even when zero, up to the last '0': ".0#0#" has 4 places and keeps 3.
    int MinFrac = 0;
    // How many '%' signs there are; each one multiplies the value by 100.
    int Percent = 0;
    bool Point = false;
};

// First of two passes over the format. AppendCustom repeats the walk without checking for ends, so
// it must get only formats accepted here, and both must treat quotes and escapes alike.
bool ParseCustom(std::string_view f, CustomFormat& c) {
    int firstZero = -1;
    for (size_t i = 0; i < f.size(); ++i) {
        const char ch = f[i];
        switch (ch) {
        case '0':
        case '#':
            if (!c.Point) {
                if (ch == '0' && firstZero < 0) firstZero = c.IntPlaces;
                ++c.IntPlaces;
            } else {
                ++c.FracPlaces;
                if (ch == '0') c.MinFrac = c.FracPlaces;
            }
            break;
        case '.':
            c.Point = true;
            break;
        case '%':
            ++c.Percent;
            break;
        case '\\':
            if (++i >= f.size()) return false;
            break;
        case '\'':
        case '"': {
            const size_t close = f.find(ch, i + 1);
            if (close == std::string_view::npos) return false;
            i = close;
            break;
        }
        // Sections and custom exponents are not supported: better a warning than a wrong number.
        case ';':
            return false;
        case 'E':
        case 'e':
            // An 'e' is refused only where it would start an exponent; elsewhere it is literal
            // text.
            if (i + 1 < f.size() && (f[i + 1] == '+' || f[i + 1] == '-' || f[i + 1] == '0')) return false;
            break;
        default:
            break;
        }
    }
    c.MinInt = firstZero < 0 ? 0 : c.IntPlaces - firstZero;
    // Keeps LoadFixedRounded within its 512 characters: at most 309 whole digits, the point, 119
    // places and the one extra digit make 430.
    return c.FracPlaces + 2 * c.Percent <= MaxPrecision + 20;
}

// `d` is already scaled for '%' and rounded to the format's decimals.
void AppendCustom(std::string& out, const Decimal& d, std::string_view f, const CustomFormat& c) {
    const int intDigits = d.IsZero() ? 0 : std::max(d.Exponent, 0);
    const int padded = std::max(intDigits, c.MinInt);
    // Index into the padded integer digits: leading zeros first, then the number's.
    auto intDigit = [&](int k) { return DigitAt(d, k - (padded - intDigits)); };
    int fracDigits = c.FracPlaces;
    // Drops trailing zeros in optional places only: 1.5 in "0.0##" shows one decimal.
    while (fracDigits > c.MinFrac && DigitAt(d, d.Exponent + fracDigits - 1) == '0')
        --fracDigits;

    // The sign precedes the entire picture, literals included: -5 in "$0" prints "-$5".
    AppendSign(out, d);
    int intSlot = 0;
    int fracSlot = 0;
    bool point = false;
    for (size_t i = 0; i < f.size(); ++i) {
        const char ch = f[i];
        switch (ch) {
        case '0':
        case '#':
            if (!point) {
                // Last padded digit that belongs to this slot. 1234 in "00" has padded 4, so the
                // first slot prints digits 0 to 2 and the second prints digit 3. 5 in "###" has
                // padded 1, so the first two slots get negative indexes and print nothing.
                const int hi = intSlot - (c.IntPlaces - padded);
                // The first slot also takes every digit the format has no room for.
                for (int k = intSlot == 0 ? 0 : hi; k <= hi; ++k)
                    if (k >= 0) out += intDigit(k);
                ++intSlot;
            } else {
                if (fracSlot < fracDigits) out += DigitAt(d, d.Exponent + fracSlot);
                ++fracSlot;
            }
            break;
        case '.':
            if (point) break;
            point = true;
            // With no slot before the point, the whole digits are written here: 12.5 in ".00"
            // prints "12.50", and 0.5 prints ".50".
            if (c.IntPlaces == 0)
                for (int k = 0; k < padded; ++k)
                    out += intDigit(k);
            // The point disappears along with the decimals: 3 in "0.##" prints "3".
            if (fracDigits > 0) out += '.';
            break;
        // Commas are accepted but produce no grouping: 1234567 in "#,##0" prints "1234567".
        case ',':
            break;
        case '\\':
            out += f[++i];
            break;
        case '\'':
        case '"': {
            const size_t close = f.find(ch, i + 1);
            out.append(f.substr(i + 1, close - i - 1));
            i = close;
            break;
        }
        default:
            // A '%' ends up here as well and is printed where it stands; its scaling has been done
            // before.
            out += ch;
            break;
        }
    }
}

// The key includes the kind of value, so one format misused for an integer and for a double is
// reported for both.
void WarnBadFormat(std::string_view format, std::string_view what) {
    std::string key = "format:";
    key += what;
    key += ':';
    key += format;
    WarnOnce(key, "Text: format \"" + std::string(format) + "\" does not fit " + std::string(what) +
                      "; the default format is used");
}

// Floating values are loaded here because the number of decimals decides how they must be rounded;
// integers arrive with their digits in d.
void AppendCustomNumber(std::string& out, Decimal& d, double floating, bool isFloating, std::string_view f,
                        const CustomFormat& c) {
    const int scale = 2 * c.Percent;
    if (isFloating) {
        const bool negative = std::signbit(floating);
        if (floating == 0) {
            d.Count = 0;
            d.Exponent = 0;
        } else {
            LoadFixedRounded(d, std::fabs(floating), c.FracPlaces + scale);
        }
        d.Negative = negative;
    } else {
        RoundAt(d, d.Exponent + scale + c.FracPlaces);
    }
    // Scaling is a shift of the point after rounding, so no floating multiplication adds an error.
    // 0.125 in "0.0%" is rounded to three decimals, then exponent 0 becomes 2 and it prints
    // "12.5%".
    if (!d.IsZero()) d.Exponent += scale;
    AppendCustom(out, d, f, c);
}

template <class F> void AppendFloating(std::string& out, F value, std::string_view format) {
    constexpr bool single = std::is_same_v<F, float>;
    constexpr int defaultPrecision = single ? 7 : 15;
    // Any decimal of this many digits survives a trip through the type (above
    // the subnormals), so the shortest form of no more digits than asked for is
    // also the exact value rounded to that many.
    constexpr int safeDigits = single ? 6 : 15;

    // NaN and the infinities have no digits to load, so they are written first and their format is
    // not even examined.
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    StandardFormat standard;
    FormatShape shape = ClassifyFormat(format, standard);
    // Clearing bit 0x20 turns an ASCII letter into upper case. D and X are absent from the list,
    // so they count as bad formats for floating values.
    if (shape == FormatShape::Standard &&
        std::string_view("GRFNEP").find(static_cast<char>(standard.Letter & ~0x20)) == std::string_view::npos)
        shape = FormatShape::Invalid;
    if (shape == FormatShape::Invalid) {
        WarnBadFormat(format, single ? "a float" : "a double");
        standard = StandardFormat();
        shape = FormatShape::Standard;
    }
    const char upper = static_cast<char>(standard.Letter & ~0x20);

    Decimal d;
    d.Negative = std::signbit(value);
    // Widening a float to double is exact, so one set of rounding routines serves both types.
    const double a = std::fabs(static_cast<double>(value));

    if (shape == FormatShape::Custom) {
        CustomFormat custom;
        if (!ParseCustom(format, custom)) {
            WarnBadFormat(format, single ? "a float" : "a double");
            // The empty format is a standard one, so the call goes one level deep at most.
            AppendFloating(out, value, "");
            return;
        }
        AppendCustomNumber(out, d, static_cast<double>(value), true, format, custom);
        return;
    }

    const bool lower = standard.Letter >= 'a';
    const char exponentLetter = lower ? 'e' : 'E';
    switch (upper) {
    case 'G': {
        // A precision of 0 counts as none given.
        const int precision = standard.Precision > 0 ? standard.Precision : defaultPrecision;
        if (a != 0) {
            LoadShortest(d, std::fabs(value));
            // The shortest digits are replaced when they may differ from the rounded exact value.
            // 0.1 at the default 15 keeps "1" and prints "0.1", while at 17 the exact digits give
            // 0.10000000000000001.
            if (precision > safeDigits || d.Count > precision ||
                std::fabs(value) < std::numeric_limits<F>::min())
                LoadSignificantRounded(d, a, precision);
        }
        AppendGeneral(out, d, precision, exponentLetter);
        break;
    }
    case 'R':
        // Scientific only past the longer of the digits and the default
        // precision, so "R" of 16777216f stays "16777216".
        if (a != 0) LoadShortest(d, std::fabs(value));
        // A precision given with R has no effect.
        AppendGeneral(out, d, std::max(d.Count, defaultPrecision), exponentLetter);
        break;
    case 'F':
    // N prints exactly as F does, without group separators.
    case 'N':
    case 'P': {
        const int fraction = standard.Precision >= 0 ? standard.Precision : 2;
        const int scale = upper == 'P' ? 2 : 0;
        // Percent rounds two places further down and shifts afterwards: 0.12345 with P1 is rounded
        // to 0.123 and prints "12.3 %".
        if (a != 0) LoadFixedRounded(d, a, fraction + scale);
        if (!d.IsZero()) d.Exponent += scale;
        AppendFixed(out, d, fraction);
        if (upper == 'P') out += " %";
        break;
    }
    case 'E': {
        const int fraction = standard.Precision >= 0 ? standard.Precision : 6;
        if (a != 0) LoadSignificantRounded(d, a, fraction + 1);
        AppendScientific(out, d, fraction, exponentLetter);
        break;
    }
    }
}

void AppendInteger(std::string& out, const TextArg& value, std::string_view format) {
    const bool isSigned = value.GetKind() == TextArg::Kind::Signed;
    const bool negative = isSigned && value.Signed() < 0;
    const uint64_t raw = isSigned ? static_cast<uint64_t>(value.Signed()) : value.Unsigned();
    // Unsigned subtraction wraps, so the lowest int64_t yields 2^63, where negating it as a signed
    // value would overflow.
    const uint64_t magnitude = negative ? 0 - raw : raw;

    StandardFormat standard;
    FormatShape shape = ClassifyFormat(format, standard);
    if (shape == FormatShape::Standard &&
        std::string_view("GRFNEPDX").find(static_cast<char>(standard.Letter & ~0x20)) ==
            std::string_view::npos)
        shape = FormatShape::Invalid;
    CustomFormat custom;
    // Parsed this early so that a bad picture and an unsuitable letter share the fallback below.
    if (shape == FormatShape::Custom && !ParseCustom(format, custom)) shape = FormatShape::Invalid;
    if (shape == FormatShape::Invalid) {
        WarnBadFormat(format, "an integer");
        standard = StandardFormat();
        shape = FormatShape::Standard;
    }
    const char upper = static_cast<char>(standard.Letter & ~0x20);

    if (shape == FormatShape::Standard && upper == 'X') {
        const int bits = value.Size() * 8;
        // Cuts the sign extension back to the caller's width: -1 passed as int8_t prints FF, as
        // int32_t FFFFFFFF. Full width is handled apart because shifting a 64-bit value by 64 is
        // undefined.
        const uint64_t shown = bits >= 64 ? raw : raw & ((uint64_t{1} << bits) - 1);
        char buffer[20];
        auto r = std::to_chars(buffer, buffer + sizeof buffer, shown, 16);
        const int n = static_cast<int>(r.ptr - buffer);
        if (n < standard.Precision) out.append(static_cast<size_t>(standard.Precision - n), '0');
        const bool lower = standard.Letter >= 'a';
        for (const char* p = buffer; p != r.ptr; ++p)
            out += lower || *p <= '9' ? *p : static_cast<char>(*p - 'a' + 'A');
        return;
    }
    // Without a precision these letters mean the plain digits, so even a 20-digit value is not put
    // in scientific form.
    if (shape == FormatShape::Standard && (upper == 'G' || upper == 'R' || upper == 'D') &&
        standard.Precision <= 0) {
        if (negative) out += '-';
        char buffer[24];
        auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
        out.append(buffer, r.ptr);
        return;
    }

    Decimal d;
    LoadInteger(d, magnitude, negative);
    if (shape == FormatShape::Custom) {
        AppendCustomNumber(out, d, 0, false, format, custom);
        return;
    }
    const char exponentLetter = standard.Letter >= 'a' ? 'e' : 'E';
    switch (upper) {
    // Precision is a minimum number of digits, not counting the sign: -42 with D5 gives "-00042".
    case 'D': {
        if (negative) out += '-';
        char buffer[24];
        auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
        const int n = static_cast<int>(r.ptr - buffer);
        if (n < standard.Precision) out.append(static_cast<size_t>(standard.Precision - n), '0');
        out.append(buffer, r.ptr);
        break;
    }
    case 'G':
    case 'R':
        // Here precision limits the significant digits: 123456 with G3 keeps "123", and as 5 is
        // not below 3 it prints "1.23E+05".
        RoundAt(d, standard.Precision);
        AppendGeneral(out, d, standard.Precision, exponentLetter);
        break;
    case 'F':
    case 'N':
    case 'P': {
        const int fraction = standard.Precision >= 0 ? standard.Precision : 2;
        // An integer has no decimals to round, so the shift is enough: 5 with P0 prints "500 %".
        if (upper == 'P' && !d.IsZero()) d.Exponent += 2;
        AppendFixed(out, d, fraction);
        if (upper == 'P') out += " %";
        break;
    }
    case 'E': {
        const int fraction = standard.Precision >= 0 ? standard.Precision : 6;
        RoundAt(d, fraction + 1);
        AppendScientific(out, d, fraction, exponentLetter);
        break;
    }
    }
}

// The caller gets the pattern as written plus the marker, and the output built so far is
// discarded.
std::string BadPattern(std::string_view pattern, const std::string& reason) {
    WarnOnce("pattern:" + std::string(pattern),
             "Text.Format: bad pattern \"" + std::string(pattern) + "\": " + reason);
    std::string out(pattern);
    out += Text::BadPatternMarker;
    return out;
}

bool ReadNumber(std::string_view p, size_t& i, int limit, int& value) {
    const size_t start = i;
    value = 0;
    while (i < p.size() && p[i] >= '0' && p[i] <= '9') {
        value = value * 10 + (p[i] - '0');
        // Checked after each digit, so the value stays near the limit and cannot overflow an int
        // however many digits follow.
        if (value > limit) return false;
        ++i;
    }
    return i > start;
}

void SkipSpaces(std::string_view p, size_t& i) {
    while (i < p.size() && p[i] == ' ')
        ++i;
}

} // namespace

// Bool and string ignore the format, and an argument of kind None adds nothing, though FormatArgs
// still pads it to the alignment.
void Text::AppendFormatted(std::string& out, const TextArg& value, std::string_view format) {
    switch (value.GetKind()) {
    case TextArg::Kind::None:
        break;
    case TextArg::Kind::Signed:
    case TextArg::Kind::Unsigned:
        AppendInteger(out, value, format);
        break;
    case TextArg::Kind::Float:
        AppendFloating(out, value.Float(), format);
        break;
    case TextArg::Kind::Double:
        AppendFloating(out, value.Double(), format);
        break;
    case TextArg::Kind::Bool:
        out += value.Bool() ? "True" : "False";
        break;
    case TextArg::Kind::String:
        out += value.String();
        break;
    case TextArg::Kind::Date:
        text_internal::AppendDate(out, value.Date(), format);
        break;
    }
}

std::string Text::ToString(float value, std::string_view format) {
    std::string out;
    AppendFloating(out, value, format);
    return out;
}

std::string Text::ToString(double value, std::string_view format) {
    std::string out;
    AppendFloating(out, value, format);
    return out;
}

std::string Text::ToString(bool value) {
    return value ? "True" : "False";
}

std::string Text::ToString(const DateTime& value, std::string_view format) {
    std::string out;
    text_internal::AppendDate(out, value, format);
    return out;
}

// An item is an index, an optional alignment after ',' and an optional format after ':'.
// "{0,6:F2}" with 3.14159 gives "3.14" behind two spaces. Spaces may follow the index and surround
// the alignment, but "{ 0}" is refused.
std::string Text::FormatArgs(std::string_view pattern, std::span<const TextArg> args) {
    static constexpr int MaxIndex = 999999;
    static constexpr int MaxAlignment = 9999;
    std::string out;
    out.reserve(pattern.size() + 8 * args.size());
    size_t i = 0;
    while (i < pattern.size()) {
        const size_t next = pattern.find_first_of("{}", i);
        if (next == std::string_view::npos) {
            out.append(pattern.substr(i));
            break;
        }
        out.append(pattern.substr(i, next - i));
        i = next;
        const bool open = pattern[i] == '{';
        // A doubled brace stands for one, and this is tested before an item is opened: "{{0}}"
        // prints "{0}".
        if (i + 1 < pattern.size() && pattern[i + 1] == pattern[i]) {
            out += pattern[i];
            i += 2;
            continue;
        }
        if (!open) return BadPattern(pattern, "'}' without '{' at " + std::to_string(i));

        const size_t itemStart = i;
        ++i;
        int index = 0;
        if (!ReadNumber(pattern, i, MaxIndex, index))
            return BadPattern(pattern, "bad argument index at " + std::to_string(itemStart));
        SkipSpaces(pattern, i);
        int alignment = 0;
        if (i < pattern.size() && pattern[i] == ',') {
            ++i;
            SkipSpaces(pattern, i);
            const bool left = i < pattern.size() && pattern[i] == '-';
            if (left) ++i;
            if (!ReadNumber(pattern, i, MaxAlignment, alignment))
                return BadPattern(pattern, "bad alignment at " + std::to_string(itemStart));
            if (left) alignment = -alignment;
            SkipSpaces(pattern, i);
        }
        std::string_view format;
        if (i < pattern.size() && pattern[i] == ':') {
            // The format runs to the next brace of either kind, so it cannot contain one, not even
            // doubled or in quotes.
            const size_t close = pattern.find_first_of("{}", i + 1);
            if (close == std::string_view::npos || pattern[close] == '{')
                return BadPattern(pattern, "unclosed '{' at " + std::to_string(itemStart));
            format = pattern.substr(i + 1, close - i - 1);
            i = close;
        }
        if (i >= pattern.size() || pattern[i] != '}')
            return BadPattern(pattern, "unclosed '{' at " + std::to_string(itemStart));
        ++i;
        // Arguments that no item refers to are accepted; only an index past the end makes the
        // pattern bad.
        if (static_cast<size_t>(index) >= args.size())
            return BadPattern(pattern, "index " + std::to_string(index) + " but " +
                                           std::to_string(args.size()) + " argument(s)");

        const size_t start = out.size();
        AppendFormatted(out, args[static_cast<size_t>(index)], format);
        const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        // Measures just what this item added, by Utf8::Length and not by bytes. Text longer than
        // the width is left whole.
        const size_t length = Utf8::Length(std::string_view(out).substr(start));
        if (length < width) {
            // Positive alignment puts the spaces before the item's text, negative after it.
            if (alignment > 0)
                out.insert(start, width - length, ' ');
            else
                out.append(width - length, ' ');
        }
    }
    return out;
}

} // namespace engine
