/*
 * Holds the user's properties in one static state and passes changes on to AnalyticsFacade.
 * Counts, revenue and undisclosed numbers are kept per ad format, loaded from the store on first
 * access and written back when set; the config-unchanged flag is saved too, while the other values
 * last only for the process. The public methods are thin wrappers: increases are checked, added to
 * the current value and handed to the matching setter, which updates memory, store and analytics
 * in that order. An accepted revenue change also raises an event with the new total.
 */
#include "services/user/UserProperties.h"

#include "engine/log/Log.h"
#include "engine/store/Store.h"
#include "engine/text/Text.h"
#include "services/analytics/AnalyticsFacade.h"

#include <array>
#include <climits>
#include <cmath>

namespace Tesselark::Quillgate::User {
namespace {

using engine::Store;
using engine::Text;

// The values index FormatNames and the arrays in State, so their order must match; a further
// format also needs larger arrays, a longer loop in Loaded and a new term in both totals.
enum Format { INT = 0, RV = 1, Banner = 2 };
constexpr std::array<const char*, 3> FormatNames = {"INT", "RV", "Banner"};

// The key serves both as the store key and as the analytics property name, so changing it would
// lose the saved count as well as rename the property.
std::string CountKey(int f) {
    return std::string("QG_count_") + FormatNames[size_t(f)];
}
std::string RevenueKey(int f) {
    return std::string("QG_estLTV_") + FormatNames[size_t(f)];
}
std::string UndisclosedKey(int f) {
    return std::string("QG_undisclosed_") + FormatNames[size_t(f)];
}
constexpr std::string_view ConfigNotChangedKey = "QG_ConfigNotChanged";

// Counts, Revenue, Undisclosed and ConfigNotChanged are reloaded from the store. The rest starts
// empty or at 0 in each process until set.
struct State {
    bool Loaded = false;
    std::string Tracker, TrackerName, UID, ConfigInCache, ConfigApplied;
    bool ConfigNotChanged = true;
    int CGI = 0;
    int BuildNumber = 0;
    int ConversionValue = 0;
    std::array<int, 3> Counts{};
    std::array<double, 3> Revenue{};
    std::array<int, 3> Undisclosed{};
};

State& S() {
    static State state;
    return state;
}

// Used for saved values and for new ones, so what SetRevenue accepts on its own is judged by the
// same range as what Loaded reads. NaN and infinity fail at isfinite.
bool IsRevenue(double v) {
    return std::isfinite(v) && v >= 0 && v <= UserProperties::MaxLifetimeRevenue;
}

int SaturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

// Reads the store once, on the first access through a getter or setter; later calls return the
// state in memory, so a direct change to the store goes unnoticed until ResetStaticState.
State& Loaded() {
    auto& s = S();
    if (s.Loaded) return s;
    s.Loaded = true;
    for (int f = 0; f < 3; ++f) {
        s.Counts[size_t(f)] = Store::GetInt(CountKey(f), 0);
        s.Undisclosed[size_t(f)] = Store::GetInt(UndisclosedKey(f), 0);
        // A missing key reads as "0", which is a valid revenue and logs no error.
        std::string text = Store::GetString(RevenueKey(f), "0");
        auto v = Text::TryParseDouble(text);
        if (v && IsRevenue(*v)) {
            s.Revenue[size_t(f)] = *v;
        } else {
            // Only memory is set to 0; the text in the store stays until the next accepted
            // SetRevenue for this format.
            s.Revenue[size_t(f)] = 0;
            engine::Log::Error(
                "UserProperties: the saved \"{0}\" holds \"{1}\", which is not a revenue; 0 is used",
                RevenueKey(f), text);
        }
    }
    // Without a saved value the config counts as unchanged.
    s.ConfigNotChanged = Store::GetInt(ConfigNotChangedKey, 1) == 1;
    return s;
}

void Send(std::string_view property, const std::string& text) {
    AnalyticsFacade::SetUserProperty(property, text);
}

std::string RevenueText(double v) {
    return Text::ToString(v, "F6");
}

// Added up anew on each call, so there is no stored total that could drift from the three parts.
double TotalRevenue() {
    auto& s = Loaded();
    return s.Revenue[0] + s.Revenue[1] + s.Revenue[2];
}
// Nested so that each of the two additions stops at the int limits.
int TotalUndisclosed() {
    auto& s = Loaded();
    return SaturatingAdd(SaturatingAdd(s.Undisclosed[0], s.Undisclosed[1]), s.Undisclosed[2]);
}

// A negative count becomes 0 and is still saved and sent, unlike a bad revenue, which leaves the
// old value in place.
void SetCount(int f, int value) {
    auto& s = Loaded();
    if (value < 0) {
        engine::Log::Warning("UserProperties: {0} cannot be {1}; 0 is used", CountKey(f), value);
        value = 0;
    }
    s.Counts[size_t(f)] = value;
    Store::SetInt(CountKey(f), value);
    Send(CountKey(f), std::to_string(value));
}

void SetRevenue(int f, double value) {
    auto& s = Loaded();
    if (!IsRevenue(value)) {
        engine::Log::Warning("UserProperties: {0} = {1} ignored: not a revenue", RevenueKey(f), value);
        return;
    }
    // The old value of this format is taken out before the new one is tested: with 5 here and 12
    // in total, others is 7 and the limit applies to 7 + value. Testing the full total would count
    // this format twice.
    double others = TotalRevenue() - s.Revenue[size_t(f)];
    if (others + value > UserProperties::MaxLifetimeRevenue) {
        engine::Log::Warning("UserProperties: {0} = {1} ignored: the total would pass {2}", RevenueKey(f),
                             value, UserProperties::MaxLifetimeRevenue);
        return;
    }
    s.Revenue[size_t(f)] = value;
    // Saved without the F6 format of the property, so the stored text is not tied to the precision
    // of what is sent.
    Store::SetString(RevenueKey(f), Text::ToString(value));
    Send(RevenueKey(f), RevenueText(value));
    // The total changes with any format, so it is sent along with the single value.
    Send("QG_estLTV_ALL", RevenueText(TotalRevenue()));
    // Raised last, when memory and store already hold the new value, so a listener that reads the
    // properties sees the same total it is given. Setting an equal value raises it as well.
    UserProperties::UserLTVChanged.Raise(TotalRevenue());
}

// Checks the single increase against its own limit and drops it whole if it fails; SetRevenue then
// checks the sum against the lifetime limit. An increase of 2 on 5 calls SetRevenue with 7.
void IncreaseRevenue(int f, double amount) {
    if (!std::isfinite(amount) || amount < 0 || amount > UserProperties::MaxRevenueIncrease) {
        engine::Log::Warning("UserProperties: a revenue increase of {0} for {1} ignored", amount,
                             RevenueKey(f));
        return;
    }
    SetRevenue(f, Loaded().Revenue[size_t(f)] + amount);
}

// Works like SetCount, and also sends the total over the three formats because it changes with
// each of them.
void SetUndisclosed(int f, int value) {
    auto& s = Loaded();
    if (value < 0) {
        engine::Log::Warning("UserProperties: {0} cannot be {1}; 0 is used", UndisclosedKey(f), value);
        value = 0;
    }
    s.Undisclosed[size_t(f)] = value;
    Store::SetInt(UndisclosedKey(f), value);
    Send(UndisclosedKey(f), Text::Format("{0}", value));
    Send("QG_undisclosed_ALL", Text::Format("{0}", TotalUndisclosed()));
}

// Counts only grow: a negative increase would be a caller's fault.
bool IsIncrease(int amount, const std::string& key) {
    // An increase of 0 passes, so the setter still runs and sends the unchanged value again.
    if (amount >= 0) return true;
    engine::Log::Warning("UserProperties: a negative increase of {0} for {1} ignored", amount, key);
    return false;
}

} // namespace

std::string UserProperties::QG_Tracker() {
    return Loaded().Tracker;
}
std::string UserProperties::QG_TrackerName() {
    return Loaded().TrackerName;
}
std::string UserProperties::QG_UID() {
    return Loaded().UID;
}
std::string UserProperties::QG_ConfigInCache() {
    return Loaded().ConfigInCache;
}
std::string UserProperties::QG_ConfigApplied() {
    return Loaded().ConfigApplied;
}
std::string UserProperties::QG_ConfigNotChanged() {
    return Text::ToString(Loaded().ConfigNotChanged);
}
std::string UserProperties::QG_CGI() {
    return std::to_string(Loaded().CGI);
}
// Returns the plain number; the four-digit form is made only when the property is sent.
int UserProperties::QG_BuildNumber() {
    return Loaded().BuildNumber;
}
std::string UserProperties::QG_ConversionValue() {
    return std::to_string(Loaded().ConversionValue);
}
std::string UserProperties::QG_count_INT() {
    return std::to_string(Loaded().Counts[INT]);
}
std::string UserProperties::QG_count_RV() {
    return std::to_string(Loaded().Counts[RV]);
}
std::string UserProperties::QG_count_Banner() {
    return std::to_string(Loaded().Counts[Banner]);
}
std::string UserProperties::QG_estLTV_INT() {
    return RevenueText(Loaded().Revenue[INT]);
}
std::string UserProperties::QG_estLTV_RV() {
    return RevenueText(Loaded().Revenue[RV]);
}
std::string UserProperties::QG_estLTV_Banner() {
    return RevenueText(Loaded().Revenue[Banner]);
}
// Sums the full values and formats afterwards, so it can differ in the last digit from the sum of
// the three formatted texts.
std::string UserProperties::QG_estLTV_ALL() {
    return RevenueText(TotalRevenue());
}
std::string UserProperties::QG_undisclosed_INT() {
    return Text::Format("{0}", Loaded().Undisclosed[INT]);
}
std::string UserProperties::QG_undisclosed_RV() {
    return Text::Format("{0}", Loaded().Undisclosed[RV]);
}
std::string UserProperties::QG_undisclosed_Banner() {
    return Text::Format("{0}", Loaded().Undisclosed[Banner]);
}
std::string UserProperties::QG_undisclosed_ALL() {
    return Text::Format("{0}", TotalUndisclosed());
}
// The total as a number, without the rounding of the text form, for callers that go on
// calculating.
double UserProperties::QG_estLTV_ALL_DOUBLE() {
    return TotalRevenue();
}

// Kept in memory and sent, but not written to the store, so it has to be set again in each
// process.
void UserProperties::SetQG_Tracker(std::string_view tracker) {
    Loaded().Tracker = std::string(tracker);
    Send("QG_Tracker", QG_Tracker());
}
void UserProperties::SetQG_TrackerName(std::string_view trackerName) {
    Loaded().TrackerName = std::string(trackerName);
    Send("QG_TrackerName", QG_TrackerName());
}
void UserProperties::SetQG_UID(std::string_view uID) {
    Loaded().UID = std::string(uID);
    Send("QG_UID", QG_UID());
}
void UserProperties::SetQG_ConfigInCache(std::string_view configInCache) {
    Loaded().ConfigInCache = std::string(configInCache);
    Send("QG_ConfigInCache", QG_ConfigInCache());
}

void UserProperties::SetQG_ConfigApplied(std::string_view configApplied) {
    auto& s = Loaded();
    // Copied before the field is overwritten, since the comparison below needs the old text.
    std::string previous = s.ConfigApplied;
    s.ConfigApplied = std::string(configApplied);
    Send("QG_ConfigApplied", s.ConfigApplied);
    // The flag can only go from true to false. The first config of a process has no predecessor
    // and is not compared. Applying A, A, B leaves it true after the second A and false after B; a
    // return to A does not restore it, and the saved 0 keeps it false in later runs.
    if (s.ConfigNotChanged && !previous.empty()) {
        s.ConfigNotChanged = previous == s.ConfigApplied;
        Store::SetInt(ConfigNotChangedKey, s.ConfigNotChanged ? 1 : 0);
        Send("QG_ConfigNotChanged", QG_ConfigNotChanged());
    }
}

void UserProperties::SetQG_CGI(int cgi) {
    Loaded().CGI = cgi;
    Send("QG_CGI", QG_CGI());
}
void UserProperties::SetQG_ConversionValue(int conversionValue) {
    Loaded().ConversionValue = conversionValue;
    Send("QG_ConversionValue", QG_ConversionValue());
}
void UserProperties::SetQG_BuildNumber(int buildNumber) {
    Loaded().BuildNumber = buildNumber;
    // The format pads to four digits, so 42 is sent as 0042; ForceSetAllAgain must use the same
    // one or the property would change its form.
    Send("QG_BuildNumber", Text::ToString(buildNumber, "0000"));
}

// Replaces the count, while Increase_QG_count_INT adds to it; both end in SetCount.
void UserProperties::SetQG_count_INT(int intCount) {
    SetCount(INT, intCount);
}
void UserProperties::SetQG_count_RV(int rvCount) {
    SetCount(RV, rvCount);
}
void UserProperties::SetQG_count_Banner(int bannerCount) {
    SetCount(Banner, bannerCount);
}
// Replaces the revenue of one format. A refused value leaves memory, store and analytics untouched
// and raises no event.
void UserProperties::SetQG_estLTV_INT(double v) {
    SetRevenue(INT, v);
}
void UserProperties::SetQG_estLTV_RV(double v) {
    SetRevenue(RV, v);
}
void UserProperties::SetQG_estLTV_Banner(double v) {
    SetRevenue(Banner, v);
}
void UserProperties::SetQG_undisclosed_INT(int v) {
    SetUndisclosed(INT, v);
}
void UserProperties::SetQG_undisclosed_RV(int v) {
    SetUndisclosed(RV, v);
}
void UserProperties::SetQG_undisclosed_Banner(int v) {
    SetUndisclosed(Banner, v);
}

// The sign is checked before adding, as SetCount only sees the sum: 5 with an increase of -2 would
// arrive as a valid 3. The sum stops at INT_MAX.
void UserProperties::Increase_QG_count_INT(int n) {
    if (IsIncrease(n, CountKey(INT))) SetCount(INT, SaturatingAdd(Loaded().Counts[INT], n));
}
void UserProperties::Increase_QG_count_RV(int n) {
    if (IsIncrease(n, CountKey(RV))) SetCount(RV, SaturatingAdd(Loaded().Counts[RV], n));
}
void UserProperties::Increase_QG_count_Banner(int n) {
    if (IsIncrease(n, CountKey(Banner))) SetCount(Banner, SaturatingAdd(Loaded().Counts[Banner], n));
}
// The amount is added to this format alone, and the total follows from it in SetRevenue.
void UserProperties::Increase_QG_estLTV_INT(double amount) {
    IncreaseRevenue(INT, amount);
}
void UserProperties::Increase_QG_estLTV_RV(double amount) {
    IncreaseRevenue(RV, amount);
}
void UserProperties::Increase_QG_estLTV_Banner(double amount) {
    IncreaseRevenue(Banner, amount);
}
// Guarded like the counts, with the undisclosed key in the warning so the log shows which number
// was meant.
void UserProperties::Increase_QG_undisclosed_INT(int n) {
    if (IsIncrease(n, UndisclosedKey(INT))) SetUndisclosed(INT, SaturatingAdd(Loaded().Undisclosed[INT], n));
}
void UserProperties::Increase_QG_undisclosed_RV(int n) {
    if (IsIncrease(n, UndisclosedKey(RV))) SetUndisclosed(RV, SaturatingAdd(Loaded().Undisclosed[RV], n));
}
void UserProperties::Increase_QG_undisclosed_Banner(int n) {
    if (IsIncrease(n, UndisclosedKey(Banner)))
        SetUndisclosed(Banner, SaturatingAdd(Loaded().Undisclosed[Banner], n));
}

// Sends the current value of every property once more, without writing the store or raising
// UserLTVChanged. A newly added property needs its own line here, or it would be left out of the
// repeat.
void UserProperties::ForceSetAllAgain() {
    Send("QG_Tracker", QG_Tracker());
    Send("QG_TrackerName", QG_TrackerName());
    Send("QG_UID", QG_UID());
    Send("QG_ConfigInCache", QG_ConfigInCache());
    Send("QG_ConfigApplied", QG_ConfigApplied());
    // Sent here in any case, while SetQG_ConfigApplied sends it only after comparing two configs.
    Send("QG_ConfigNotChanged", QG_ConfigNotChanged());
    Send("QG_CGI", QG_CGI());
    Send("QG_BuildNumber", Text::ToString(QG_BuildNumber(), "0000"));
    Send("QG_ConversionValue", QG_ConversionValue());
    Send("QG_count_INT", QG_count_INT());
    Send("QG_count_RV", QG_count_RV());
    Send("QG_count_Banner", QG_count_Banner());
    Send("QG_estLTV_INT", QG_estLTV_INT());
    Send("QG_estLTV_RV", QG_estLTV_RV());
    Send("QG_estLTV_Banner", QG_estLTV_Banner());
    Send("QG_estLTV_ALL", QG_estLTV_ALL());
    Send("QG_undisclosed_INT", QG_undisclosed_INT());
    Send("QG_undisclosed_RV", QG_undisclosed_RV());
    Send("QG_undisclosed_Banner", QG_undisclosed_Banner());
    Send("QG_undisclosed_ALL", QG_undisclosed_ALL());
}

// Drops the memory and the listeners but not the store: the next access loads counts, revenue and
// the config flag again, while tracker, ids and config names are empty until set.
void UserProperties::ResetStaticState() {
    S() = State();
    UserLTVChanged.Clear();
}

} // namespace Tesselark::Quillgate::User
