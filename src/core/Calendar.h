#pragma once
// Dates of the calendar and the system clock's "today", which --today and the script's `today`
// command can override. Formatting follows the process locale (LC_TIME from the environment).
#include <optional>
#include <string>

namespace vl {

struct Date {
    int year = 2013, month = 6, day = 1;
    auto operator<=>(const Date&) const = default;

    static std::optional<Date> Parse(const std::string& yyyy_mm_dd);  // strict YYYY-MM-DD
    std::string Iso() const;                                          // YYYY-MM-DD
    Date AddDays(int n) const;
    Date AddMonths(int n) const;  // day clamped to the month's length
    Date AddYears(int n) const;
    static int DaysInMonth(int year, int month);
    int DayOfWeek() const;              // 0 = Sunday
    long long SerialDay() const;        // days since 1970-01-01
    static Date FromSerialDay(long long d);
    // "MMM yyyy", "MMMM yyyy", "yyyy", "d" (short date form of the locale), "MMM d, yyyy".
    std::string Format(const std::string& pattern) const;
};

class Calendar {
public:
    Date Today() const;                       // the override, else the local date of the system clock
    void SetToday(std::optional<Date> d) { override_ = d; }
private:
    std::optional<Date> override_;
};

}  // namespace vl
