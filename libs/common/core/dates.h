// Date serials (day 2 = 1900-01-01, as the programs count days) and the
// millisecond clock of the programs' waiting loops.
#pragma once

#include "platform/export.h"

// Gregorian leap year.
bool IsLeapYear(int year);

// "%d-%02d-%02d" into a buffer of 11 bytes (years beyond 9999 are cut).
CVN_EXPORT int CVN_STDCALL vcGetDateStr(int serial, char* output);
// Days since 1900-01-01; years before 1900 count only the days within the year.
CVN_EXPORT int CVN_STDCALL vcGetDaysFrom1900_1_1(int year, int month, int day);
// Universal time in 100 ns units since 1601-01-01.
CVN_EXPORT double CVN_STDCALL vcMyGetTime();
// Whole milliseconds since an earlier vcMyGetTime value, truncated.
CVN_EXPORT int CVN_STDCALL vcTimePassed(double earlier);
