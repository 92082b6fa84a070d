/*
 * Does date arithmetic on a day count from 1970-01-01: AddDays and DayOfWeek rest on SerialDay and
 * FromSerialDay, which undo each other, while AddMonths and AddYears work on months and clamp the
 * day. Text is read by Parse in one strict form and written by Iso or by Format, whose month and
 * weekday names follow the current C locale. Today gives the local date unless an override is set.
 */
#include "core/Calendar.h"

#include <cstdio>
#include <ctime>

namespace vl {

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithms).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years start in March here, so the leap day falls at the end, and January and February belong
    // to the year before. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080, and 4
    // * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

std::string Strftime(const char* fmt, const Date& d) {
    std::tm tm{};
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_wday = d.DayOfWeek();
    tm.tm_isdst = -1;
    char buf[128];
    // strftime returns 0 when the text does not fit, which gives an empty string.
    size_t n = std::strftime(buf, sizeof buf, fmt, &tm);
    return std::string(buf, n);
}

std::string Padded(int v, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    return buf;
}

}  // namespace

std::optional<Date> Date::Parse(const std::string& s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    // With only digits left at these places, std::stoi cannot throw below.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
    Date d;
    d.year = std::stoi(s.substr(0, 4));
    d.month = std::stoi(s.substr(5, 2));
    d.day = std::stoi(s.substr(8, 2));
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month)) return std::nullopt;
    return d;
}

std::string Date::Iso() const { return Padded(year, 4) + "-" + Padded(month, 2) + "-" + Padded(day, 2); }

int Date::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

long long Date::SerialDay() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

Date Date::FromSerialDay(long long z) {
    z += 719468;
    // Subtracting 146096 first makes the division round down for negative values, so doe stays
    // within 0 to 146096.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    Date out;
    out.year = static_cast<int>(y + (m <= 2));
    out.month = static_cast<int>(m);
    out.day = static_cast<int>(d);
    return out;
}

Date Date::AddDays(int n) const { return FromSerialDay(SerialDay() + n); }

// January 31, 2024 plus 1 month gives total 24289, so year 2024 and month 2, and the day is cut to
// 29. Going back a month then gives January 29, so the step cannot always be undone.
Date Date::AddMonths(int n) const {
    long long total = static_cast<long long>(year) * 12 + (month - 1) + n;
    Date out;
    out.year = static_cast<int>(total >= 0 ? total / 12 : (total - 11) / 12);
    out.month = static_cast<int>(total - static_cast<long long>(out.year) * 12) + 1;
    int dim = DaysInMonth(out.year, out.month);
    out.day = day > dim ? dim : day;
    return out;
}

Date Date::AddYears(int n) const { return AddMonths(n * 12); }

int Date::DayOfWeek() const {
    long long z = SerialDay();  // 1970-01-01 was a Thursday
    // Sunday is 0, as tm_wday expects. The second modulo handles days before 1970: z = -5 gives
    // -1, then 6, a Saturday.
    return static_cast<int>(((z + 4) % 7 + 7) % 7);
}

std::string Date::Format(const std::string& pattern) const {
    // A lone "d" names the locale's short date form, as culture format strings do.
    if (pattern == "d") return Strftime("%x", *this);
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        if (c == '\'') {  // quoted literal
            size_t end = pattern.find('\'', i + 1);
            // An unclosed quote takes the rest of the pattern as literal text.
            if (end == std::string::npos) end = pattern.size();
            out += pattern.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // For the year 2005, yyyy gives 2005, yy gives 05 and y gives 5.
        if (c == 'y') out += run >= 3 ? Padded(year, static_cast<int>(run)) : Padded(year % 100, static_cast<int>(run == 1 ? 1 : 2));
        else if (c == 'M') out += run >= 4 ? Strftime("%B", *this) : run == 3 ? Strftime("%b", *this) : Padded(month, static_cast<int>(run));
        else if (c == 'd') out += run >= 4 ? Strftime("%A", *this) : run == 3 ? Strftime("%a", *this) : Padded(day, static_cast<int>(run));
        else out.append(run, c);
        i += run;
    }
    return out;
}

Date Calendar::Today() const {
    if (override_) return *override_;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    Date d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    return d;
}

}  // namespace vl
