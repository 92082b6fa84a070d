// UTF-8 and UTF-16 conversion, web-address escaping, calendar arithmetic and formatting, JSON.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "core/Calendar.h"
#include "platform/Json.h"
#include "core/Text.h"

using namespace vl;

TEST(EngineText, Utf8ToU16ReplacesEveryBadSequenceAndNeverReadsPastTheEnd) {
    // Some inputs are written as two adjacent literals, as in a stray 80 before b, because a hex
    // escape swallows every hex digit after it and b is one.
    struct Case {
        const char* what;
        std::string in;
        std::u16string out;
    } cases[] = {
        {"ascii", "QUOTE 1", u"QUOTE 1"},
        {"two and three bytes", "\xC3\xA9t\xC3\xA9 \xE2\x80\x94", u"\u00E9t\u00E9 \u2014"},
        {"four bytes become a pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"stray continuation", "a\x80" "b", u"a\uFFFDb"},
        {"truncated at the end", "ab\xE2\x80", u"ab\uFFFD"},
        {"truncated before ascii", "\xE2" "a", u"\uFFFDa"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
        {"impossible lead", "\xFF\xFE", u"\uFFFD\uFFFD"},
        {"empty", "", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A broken sequence gives one U+FFFD as a whole: E2 80 at the end gives one, while FF FE,
        // two bytes that can start nothing, give two. A byte that does not continue the sequence
        // is kept, so E2 before a gives U+FFFD and then a.
        EXPECT_EQ(Utf8ToU16(c.in), c.out);
    }
}

TEST(EngineText, U16ToUtf8RoundTripsAndReplacesLoneSurrogates) {
    // One character for each UTF-8 length from one to four bytes; the last is a surrogate pair
    // that must be joined into a single four-byte sequence.
    std::u16string s = u"A\u00E9\u2014\U0001F600z";
    EXPECT_EQ(Utf8ToU16(U16ToUtf8(s)), s);
    // A high surrogate needs a low one right after it. Here x follows, so the surrogate turns into
    // U+FFFD, bytes EF BF BD, and x is kept.
    EXPECT_EQ(U16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(U16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
    EXPECT_EQ(U16ToUtf8(u'\u00E9'), "\xC3\xA9");
}

TEST(EngineText, EscapeUrlKeepsOnlyUnreservedBytes) {
    EXPECT_EQ(EscapeUrl("Mark Twain"), "Mark%20Twain");
    EXPECT_EQ(EscapeUrl("a-b.c_d~e"), "a-b.c_d~e");
    EXPECT_EQ(EscapeUrl("&?=/#+%"), "%26%3F%3D%2F%23%2B%25");
    // Escaping goes byte by byte, so one accented letter of two UTF-8 bytes becomes two escapes.
    EXPECT_EQ(EscapeUrl("\xC3\xA9"), "%C3%A9");
}

TEST(EngineCalendar, DateArithmetic) {
    struct Case {
        const char* from;
        // Applied in this order, days first, with each step starting from the date the one before
        // gave.
        int days, months, years;
        const char* expect;
    } cases[] = {
        {"2013-06-01", 0, 0, 0, "2013-06-01"},
        {"2013-06-01", 30, 0, 0, "2013-07-01"},
        {"2013-12-31", 1, 0, 0, "2014-01-01"},
        {"2016-02-28", 1, 0, 0, "2016-02-29"},
        {"2016-03-01", -1, 0, 0, "2016-02-29"},
        {"2015-03-01", -1, 0, 0, "2015-02-28"},
        {"2013-06-01", 3650, 0, 0, "2023-05-30"},
        {"2013-01-31", 0, 1, 0, "2013-02-28"},
        {"2016-01-31", 0, 1, 0, "2016-02-29"},
        {"2013-11-15", 0, 2, 0, "2014-01-15"},
        {"2014-01-15", 0, -2, 0, "2013-11-15"},
        {"2013-03-31", 0, -13, 0, "2012-02-29"},
        {"2016-02-29", 0, 0, 1, "2017-02-28"},
        {"2016-02-29", 0, 0, 4, "2020-02-29"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + std::to_string(c.days) + "d " + std::to_string(c.months) + "m");
        Date d = *Date::Parse(c.from);
        // A day the target month lacks is cut to its last day: January 31 plus a month is February
        // 28 in 2013 and 29 in 2016. Days are counted exactly: 3650 days fall two short of ten
        // years with two leap days, hence May 30.
        EXPECT_EQ(d.AddDays(c.days).AddMonths(c.months).AddYears(c.years).Iso(), c.expect);
    }
    EXPECT_EQ(Date::DaysInMonth(2016, 2), 29);
    // A century year is a leap year only if 400 divides it: 1900 is not, 2000 is.
    EXPECT_EQ(Date::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(Date::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(Date::DaysInMonth(2013, 4), 30);
    EXPECT_EQ(Date::DaysInMonth(2013, 12), 31);
    Date start = *Date::Parse("2013-06-01");
    // Days of the week count from Sunday as 0.
    EXPECT_EQ(start.DayOfWeek(), 6);  // a Saturday
    // A Wednesday before 1970: earlier dates must give 0 to 6 as well, not a negative number.
    EXPECT_EQ(Date::Parse("1969-12-31")->DayOfWeek(), 3);
    EXPECT_EQ(Date::Parse("2013-06-11")->SerialDay() - start.SerialDay(), 10);
    EXPECT_EQ(Date::FromSerialDay(start.SerialDay()), start);
    EXPECT_LT(start, *Date::Parse("2013-06-02"));
}

TEST(EngineCalendar, ParseIsStrict) {
    // Two-digit months and days, dashes, a day that exists and nothing after it are all required.
    for (const char* bad : {"2013-6-01", "2013-06-1", "2013/06/01", "2013-13-01", "2013-02-29", "2013-00-10",
                            "2013-06-00", "abcd-ef-gh", "2013-06-01x", ""})
        EXPECT_FALSE(Date::Parse(bad)) << bad;
    EXPECT_TRUE(Date::Parse("2016-02-29"));
}

TEST(EngineCalendar, FormatsFollowThePatternAndLocale) {
    // Month names and the short date come from the process-wide time locale, so it is fixed first.
    std::setlocale(LC_TIME, "C");
    Date d = *Date::Parse("2013-06-05");
    EXPECT_EQ(d.Format("MMM yyyy"), "Jun 2013");
    EXPECT_EQ(d.Format("MMMM yyyy"), "June 2013");
    EXPECT_EQ(d.Format("yyyy"), "2013");
    EXPECT_EQ(d.Format("MMM d, yyyy"), "Jun 5, 2013");
    EXPECT_EQ(d.Format("dd/MM/yy"), "05/06/13");
    // Alone, d stands for the whole short date; inside a longer pattern it is the day without a
    // leading zero, as in "Jun 5, 2013".
    EXPECT_EQ(d.Format("d"), "06/05/13");  // the C locale's short date
    Calendar cal;
    cal.SetToday(d);
    EXPECT_EQ(cal.Today(), d);
    // No value drops the fixed date and returns to the real one, so only a lower bound can be
    // checked.
    cal.SetToday(std::nullopt);
    EXPECT_GE(cal.Today().year, 2024);
}

TEST(EngineJson, WritesValidJsonAndReadsItBack) {
    Json root = Json::Object();
    root.Set("text", "say \"hi\"\n\t\\ \x01 \xC3\xA9");
    root.Set("n", 3);
    root.Set("f", 0.1f);
    root.Set("big", 1234567.0);
    // JSON has no NaN; it is written as null and reads back as null.
    root.Set("nan", std::nan(""));
    root.Set("flag", false);
    Json arr = Json::Array();
    arr.Push(1);
    arr.Push(Json());
    Json inner = Json::Object();
    inner.Set("k", "v");
    arr.Push(inner);
    root.Set("list", arr);
    root.Set("n", 4);  // replacing keeps the first position
    // Once compact and once indented; both forms must parse to the same values.
    for (int indent : {-1, 2}) {
        std::string s = root.Serialize(indent);
        auto back = Json::Parse(s);
        ASSERT_TRUE(back) << s;
        EXPECT_EQ(back->Members()[1].first, "n");
        EXPECT_EQ(back->Get("n")->AsNumber(), 4);
        EXPECT_EQ(back->Get("text")->AsString(), "say \"hi\"\n\t\\ \x01 \xC3\xA9");
        EXPECT_TRUE(back->Get("nan")->IsNull());
        EXPECT_EQ(back->Get("list")->At(2)->Get("k")->AsString(), "v");
        // Writing the parsed value again must give the same text, so neither number forms nor
        // member order may change on the way.
        EXPECT_EQ(back->Serialize(indent), s);
    }
    // The shortest text that still means this float, not 0.10000000149, which its value as a
    // double would give.
    EXPECT_EQ(Json(0.1f).Serialize(), "0.1");
    EXPECT_EQ(Json(-2.5f).Serialize(), "-2.5");
    for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "\"open", "tru", "[1] x", "{\"a\":1,}"})
        EXPECT_FALSE(Json::Parse(bad)) << bad;
    // The two escapes D83D and DE00 form one character, U+1F600, and must come out as four bytes,
    // not as two separate three-byte sequences.
    EXPECT_EQ(Json::Parse("\"\\u00e9\\ud83d\\ude00\"")->AsString(), "\xC3\xA9\xF0\x9F\x98\x80");
}
