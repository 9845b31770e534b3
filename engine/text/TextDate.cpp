/*
 * Turns a date pattern into a list of tokens and walks that list in two directions: AppendDate
 * prints a DateTime through it, and TryParseDate reads text back through it. Tokenize is the
 * shared first step, so one pattern grammar serves both, but an unusable pattern makes printing
 * fall back to the default while parsing gives no result. TryParseDateIso uses no pattern; it
 * steps a cursor over the text by hand and returns the moment in UTC. Parsers share the digit and
 * name readers, which advance a caller's position, and WeekDay serves both directions.
 */
#include "engine/text/Text.h"
#include "engine/text/TextInternal.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace engine {
namespace {

using text_internal::Trim;
using text_internal::WarnOnce;

// Also the fallback that AppendDate tokenizes after a failure without checking the result, so it
// must stay a valid pattern.
constexpr std::string_view DefaultPattern = "MM/dd/yyyy HH:mm:ss";

// Indexed by Month - 1. The short form is the first three letters, so those must stay distinct for
// ReadName to tell months apart.
constexpr std::string_view MonthNames[] = {"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};
// Sunday must stay at index 0, because WeekDay returns indexes into this table.
constexpr std::string_view DayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};

// Field is 0 for literal text, else the pattern letter; Run is how many times it repeats.
struct DateToken {
    char Field = 0;
    int Run = 0;
    std::string_view Literal;
};

// A single character is shorthand for a whole pattern, and one outside the list is invalid. A lone
// month number is therefore written "%M": two characters pass through here, and Tokenize drops the
// '%'.
std::string_view ExpandStandard(std::string_view format, bool& valid) {
    valid = true;
    if (format.empty()) return DefaultPattern;
    if (format.size() != 1) return format;
    switch (format[0]) {
    case 'G':
        return DefaultPattern;
    case 'd':
        return "MM/dd/yyyy";
    case 'T':
        return "HH:mm:ss";
    case 's':
        return "yyyy-MM-ddTHH:mm:ss";
    case 'u':
        return "yyyy-MM-dd HH:mm:ssZ";
    default:
        valid = false;
        return format;
    }
}

// Nine year digits still fit an int when ReadDigits reads them back (999999999). Four letters of M
// or d select the full name.
int MaxRun(char field) {
    switch (field) {
    case 'y':
        return 9;
    case 'M':
    case 'd':
        return 4;
    default:
        return 2;
    }
}

// "yyyy-MM" becomes {y,4}, literal "-", {M,2}. Literals are views into the format, so the tokens
// must not outlive it. On false, tokens found before the error stay in the vector.
bool Tokenize(std::string_view format, std::vector<DateToken>& tokens) {
    bool valid = true;
    const std::string_view f = ExpandStandard(format, valid);
    if (!valid) return false;
    for (size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        switch (c) {
        case '%':
            break;
        // The next character becomes literal text, whatever it is; a backslash at the end has
        // nothing to escape and fails.
        case '\\':
            if (++i >= f.size()) return false;
            tokens.push_back({0, 0, f.substr(i, 1)});
            break;
        case '\'':
        case '"': {
            // A quoted part ends at the same kind of quote that opened it, so "'" may hold '"' and
            // the reverse. Inside it a backslash has no special meaning.
            const size_t close = f.find(c, i + 1);
            if (close == std::string_view::npos) return false;
            tokens.push_back({0, 0, f.substr(i + 1, close - i - 1)});
            i = close;
            break;
        }
        case 'y':
        case 'M':
        case 'd':
        case 'H':
        case 'm':
        case 's': {
            int run = 1;
            // Stops with i on the last letter of the run, since the loop's own ++i steps past it.
            while (i + 1 < f.size() && f[i + 1] == c) {
                ++run;
                ++i;
            }
            if (run > MaxRun(c)) return false;
            tokens.push_back({c, run, {}});
            break;
        }
        // Fields of the full date grammar that this project does not carry
        // (fractions, 12-hour clock, era, zone): refuse rather than print letters.
        case 'f':
        case 'F':
        case 'g':
        case 'h':
        case 'K':
        case 't':
        case 'z':
            return false;
        default:
            // Unlisted letters count as literals too; the 'T' and 'Z' in the expanded 's' and 'u'
            // patterns depend on it.
            tokens.push_back({0, 0, f.substr(i, 1)});
            break;
        }
    }
    return true;
}

// Width is a minimum and does not count the sign: -5 at width 2 gives "-05", and 123 at width 2
// stays "123".
void AppendNumber(std::string& out, int value, int width) {
    if (value < 0) {
        out += '-';
        value = -value;
    }
    char buffer[16];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    const int n = static_cast<int>(r.ptr - buffer);
    if (n < width) out.append(static_cast<size_t>(width - n), '0');
    out.append(buffer, r.ptr);
}

int WeekDay(const DateTime& t) {
    const int64_t seconds = t.ToUnixSeconds();
    // Division truncates toward zero, so a negative remainder needs one day less. One second
    // before the epoch gives 0 - 1 = -1, then (-1 + 4) % 7 = 3, Wednesday. The added 7 below keeps
    // the index non-negative for earlier dates.
    const int64_t days = seconds / 86400 - (seconds % 86400 < 0 ? 1 : 0);
    return static_cast<int>(((days + 4) % 7 + 7) % 7); // 1970-01-01 was a Thursday
}

// Folds ASCII letters only, by adding 32, so the result does not depend on the locale.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const char a = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
        const char b = prefix[i] >= 'A' && prefix[i] <= 'Z' ? static_cast<char>(prefix[i] + 32) : prefix[i];
        if (a != b) return false;
    }
    return true;
}

// Reads minDigits..maxDigits digits, as many as there are.
bool ReadDigits(std::string_view text, size_t& pos, int minDigits, int maxDigits, int& value) {
    value = 0;
    int n = 0;
    while (n < maxDigits && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++n;
    }
    // On failure pos has already moved past the digits read; the callers give up at that point
    // instead of trying again.
    return n >= minDigits;
}

// Index of the name at `pos`, full or first three letters; -1 if none.
template <size_t N>
int ReadName(std::string_view text, size_t& pos, const std::string_view (&names)[N], bool full) {
    // The first match wins, which is unambiguous because no name or short form is the start of
    // another. pos moves only on a match.
    for (size_t i = 0; i < N; ++i) {
        const std::string_view name = full ? names[i] : names[i].substr(0, 3);
        if (StartsWithNoCase(text.substr(pos), name)) {
            pos += name.size();
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

namespace text_internal {

void AppendDate(std::string& out, const DateTime& t, std::string_view format) {
    std::vector<DateToken> tokens;
    tokens.reserve(16);
    if (!Tokenize(format, tokens)) {
        WarnOnce("date:" + std::string(format), "Text: date format \"" + std::string(format) +
                                                    "\" is not usable; the default format is used");
        // The failed pass may have left tokens from the start of the bad format, which would be
        // printed before the default ones.
        tokens.clear();
        Tokenize(DefaultPattern, tokens);
    }
    // Guards the table index. A month outside 1..12 is printed as a number of at least two digits
    // instead of a name.
    const bool monthNamed = t.Month >= 1 && t.Month <= 12;
    for (const DateToken& token : tokens) {
        switch (token.Field) {
        case 0:
            out += token.Literal;
            break;
        case 'y':
            // One or two letters print the year within its century: 2005 gives "5" for y and "05"
            // for yy. Longer runs print the whole year, padded to the run.
            if (token.Run <= 2)
                AppendNumber(out, t.Year % 100, token.Run);
            else
                AppendNumber(out, t.Year, token.Run);
            break;
        case 'M':
            if (token.Run >= 3 && monthNamed)
                out += token.Run == 4 ? MonthNames[t.Month - 1] : MonthNames[t.Month - 1].substr(0, 3);
            else
                AppendNumber(out, t.Month, token.Run >= 3 ? 2 : token.Run);
            break;
        case 'd':
            // The name is worked out from the date itself, so it depends on year, month and day
            // together.
            if (token.Run >= 3)
                out += token.Run == 4 ? DayNames[WeekDay(t)] : DayNames[WeekDay(t)].substr(0, 3);
            else
                AppendNumber(out, t.Day, token.Run);
            break;
        case 'H':
            AppendNumber(out, t.Hour, token.Run);
            break;
        case 'm':
            AppendNumber(out, t.Minute, token.Run);
            break;
        case 's':
            AppendNumber(out, t.Second, token.Run);
            break;
        }
    }
}

} // namespace text_internal

// Fields the pattern does not mention keep the values of a default DateTime. A bad pattern is
// logged once; text that does not match is an ordinary outcome and logs nothing.
std::optional<DateTime> Text::TryParseDate(std::string_view text, std::string_view exactFormat) {
    std::vector<DateToken> tokens;
    tokens.reserve(16);
    if (!Tokenize(exactFormat, tokens)) {
        WarnOnce("date:" + std::string(exactFormat),
                 "Text: date format \"" + std::string(exactFormat) + "\" is not usable for parsing");
        return std::nullopt;
    }
    text = Trim(text);
    DateTime t;
    int weekDay = -1;
    size_t pos = 0;
    for (const DateToken& token : tokens) {
        int value = 0;
        const bool one = token.Run == 1;
        switch (token.Field) {
        case 0:
            // Literals must match exactly, including case. pos advances only over characters that
            // were there, so it cannot pass the end and make substr throw.
            if (text.substr(pos, token.Literal.size()) != token.Literal) return std::nullopt;
            pos += token.Literal.size();
            break;
        case 'y':
            if (token.Run <= 2) {
                if (!ReadDigits(text, pos, token.Run, 2, value)) return std::nullopt;
                // Two-digit years split at 30: 29 becomes 2029 and 30 becomes 1930.
                t.Year = value < 30 ? 2000 + value : 1900 + value;
            } else {
                // yyy accepts three or four digits; from yyyy on the count must equal the run.
                if (!ReadDigits(text, pos, token.Run, std::max(token.Run, 4), value)) return std::nullopt;
                t.Year = value;
            }
            break;
        case 'M':
            if (token.Run >= 3) {
                const int month = ReadName(text, pos, MonthNames, token.Run == 4);
                if (month < 0) return std::nullopt;
                t.Month = month + 1;
            } else {
                // A single letter takes one or two digits, as many as there are: "Md" on "111"
                // reads month 11 and day 1. Two letters need exactly two digits.
                if (!ReadDigits(text, pos, one ? 1 : 2, 2, t.Month)) return std::nullopt;
            }
            break;
        case 'd':
            if (token.Run >= 3) {
                weekDay = ReadName(text, pos, DayNames, token.Run == 4);
                if (weekDay < 0) return std::nullopt;
            } else {
                if (!ReadDigits(text, pos, one ? 1 : 2, 2, t.Day)) return std::nullopt;
            }
            break;
        case 'H':
            if (!ReadDigits(text, pos, one ? 1 : 2, 2, t.Hour)) return std::nullopt;
            break;
        case 'm':
            if (!ReadDigits(text, pos, one ? 1 : 2, 2, t.Minute)) return std::nullopt;
            break;
        case 's':
            if (!ReadDigits(text, pos, one ? 1 : 2, 2, t.Second)) return std::nullopt;
            break;
        }
    }
    // Text left over is a mismatch, and the fields are checked together once they have been read,
    // since their order in the pattern is free.
    if (pos != text.size() || !t.IsValid()) return std::nullopt;
    // A day name adds no information but must agree with the date: "Fri" with 1970-01-01 is
    // refused.
    if (weekDay >= 0 && weekDay != WeekDay(t)) return std::nullopt;
    return t;
}

// Takes yyyy-MM-dd, then optionally a time, seconds, a fraction and a zone. A time without a zone
// is taken as UTC already.
std::optional<DateTime> Text::TryParseDateIso(std::string_view text) {
    text = Trim(text);
    size_t pos = 0;
    auto expect = [&](char c) {
        if (pos >= text.size() || text[pos] != c) return false;
        ++pos;
        return true;
    };
    auto two = [&](int& value) { return ReadDigits(text, pos, 2, 2, value); };

    DateTime t;
    // A date without a time means midnight, whatever a default DateTime holds.
    t.Hour = t.Minute = t.Second = 0;
    if (!ReadDigits(text, pos, 4, 4, t.Year) || !expect('-') || !two(t.Month) || !expect('-') || !two(t.Day))
        return std::nullopt;
    int offsetMinutes = 0;
    if (pos < text.size()) {
        const char separator = text[pos++];
        if (separator != 'T' && separator != 't' && separator != ' ') return std::nullopt;
        if (!two(t.Hour) || !expect(':') || !two(t.Minute)) return std::nullopt;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!two(t.Second)) return std::nullopt;
            if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
                ++pos;
                const size_t start = pos;
                // Fraction digits are checked and then dropped without rounding, so 12:00:00.999
                // stays 12:00:00. At least one digit must follow the mark.
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
                    ++pos;
                if (pos == start) return std::nullopt;
            }
        }
        if (pos < text.size()) {
            const char zone = text[pos++];
            if (zone == '+' || zone == '-') {
                int hours = 0;
                int minutes = 0;
                if (!two(hours)) return std::nullopt;
                if (pos < text.size()) {
                    // The result is ignored on purpose of the grammar: the colon is optional, so
                    // "+02:00", "+0200" and "+02" are equal, while "+02:" fails on the missing
                    // minutes.
                    expect(':');
                    if (!two(minutes)) return std::nullopt;
                }
                if (hours > 23 || minutes > 59) return std::nullopt;
                offsetMinutes = (hours * 60 + minutes) * (zone == '-' ? -1 : 1);
            } else if (zone != 'Z' && zone != 'z') {
                return std::nullopt;
            }
        }
    }
    if (pos != text.size() || !t.IsValid()) return std::nullopt;
    // The offset says how far local time is ahead of UTC, so it is subtracted: 12:00+02:00 is 120
    // minutes, giving 10:00.
    const int64_t utc = t.ToUnixSeconds() - int64_t{offsetMinutes} * 60;
    static const int64_t first = DateTime{1, 1, 1, 0, 0, 0}.ToUnixSeconds();
    static const int64_t last = DateTime{9999, 12, 31, 23, 59, 59}.ToUnixSeconds();
    // A valid local time can leave the years 1..9999 once shifted: 0001-01-01T00:00+01:00 falls in
    // the year before and is refused.
    if (utc < first || utc > last) return std::nullopt;
    return DateTime::FromUnixSeconds(utc);
}

} // namespace engine
