/*
 * Converts between day counts and calendar dates by walking whole years, then months, and measures
 * elapsed time on the system clock. Serials run 2 ahead of the day count: vcGetDaysFrom1900_1_1
 * plus 2 is what vcGetDateStr expects.
 */
#include "core/dates.h"

#include <chrono>
#include <cstdio>

#include "platform/codepage.h"

namespace {

int yearLength(int year) {
    return IsLeapYear(year) ? 366 : 365;
}

// month must be 1 to 12, as it indexes the table.
int monthLength(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool IsLeapYear(int year) {
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

CVN_EXPORT int CVN_STDCALL vcGetDateStr(int serial, char* output) {
    // Serial 61 gives d = 59; January and February 1900 take 31 and 28, leaving 0, so the text is
    // 1900-03-01.
    int d = serial - 2;
    int year = 1900, month = 1;
    if (d < 0) d = 0;  // serials before 1900-01-01 show as that day
    for (;;) {
        d -= yearLength(year);
        if (d < 0) {
            d += yearLength(year);
            break;
        }
        ++year;
        if (d == 0) break;
    }
    while (month < 12 && d >= monthLength(year, month)) {
        d -= monthLength(year, month);
        ++month;
    }
    char text[32];
    int n = std::snprintf(text, sizeof text, "%d-%02d-%02d", year, month, d + 1);
    // The callers give 11 bytes, enough for every date up to the year 9999.
    return static_cast<int>(
        platform::codepage::copyToBuffer(output, 11, std::string_view(text, static_cast<std::size_t>(n))));
}

CVN_EXPORT int CVN_STDCALL vcGetDaysFrom1900_1_1(int year, int month, int day) {
    int days = 0;
    for (int y = 1900; y < year; ++y) days += yearLength(y);
    for (int m = 1; m < month && m <= 12; ++m) days += monthLength(year, m);
    // 1901-03-01 gives 365 + 59 + 1 - 1 = 424. The day is not checked, so day 0 means the last day
    // of the month before.
    return days + day - 1;
}

CVN_EXPORT double CVN_STDCALL vcMyGetTime() {
    using namespace std::chrono;
    constexpr double kUnitsFrom1601To1970 = 116444736000000000.0;
    auto since1970 = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return kUnitsFrom1601To1970 + static_cast<double>(since1970 / 100);
}

CVN_EXPORT int CVN_STDCALL vcTimePassed(double earlier) {
    double now = vcMyGetTime();
    // Dividing by 1e7 turns 100 ns units into seconds; 1.5 seconds apart gives 1500.
    return static_cast<int>((now / 1e7 - earlier / 1e7) * 1000.0);
}
