/*
 * Checks the conversion between day serials and date texts, and the clock functions. The serial is
 * the day count from 1900-01-01 plus 2, a relation that the round trip tests across many dates.
 */
#include "core/dates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

TEST(Dates, SerialToText) {
    struct Case {
        int serial;
        const char* text;
    } cases[] = {
        {2, "1900-01-01"},     {61, "1900-03-01"},    {367, "1901-01-01"},   {36525, "1999-12-31"},
        {36526, "2000-01-01"}, {36586, "2000-03-01"}, {36585, "2000-02-29"}, {33, "1900-02-01"},
    };
    for (const Case& c : cases) {
        // Ten characters and the terminator.
        char out[11];
        EXPECT_EQ(vcGetDateStr(c.serial, out), 10);
        EXPECT_STREQ(out, c.text) << c.serial;
    }
    char out[11];
    EXPECT_EQ(vcGetDateStr(2958466, out), 10);  // year 10000 is cut to the 11-byte buffer
}

TEST(Dates, DayCountsAndRoundTrip) {
    EXPECT_EQ(vcGetDaysFrom1900_1_1(1900, 1, 1), 0);
    EXPECT_EQ(vcGetDaysFrom1900_1_1(1900, 3, 1), 59);
    EXPECT_EQ(vcGetDaysFrom1900_1_1(2000, 3, 1) - vcGetDaysFrom1900_1_1(2000, 2, 1), 29);
    EXPECT_EQ(vcGetDaysFrom1900_1_1(1899, 12, 31), 364);
    for (int serial = 2; serial < 80000; serial += 37) {
        char out[11];
        vcGetDateStr(serial, out);
        int y = std::stoi(std::string(out, 4)), m = std::stoi(std::string(out + 5, 2)),
            d = std::stoi(out + 8);
        // The text is cut apart at its fixed columns, 0, 5 and 8, and counted back to the serial
        // it came from.
        EXPECT_EQ(vcGetDaysFrom1900_1_1(y, m, d) + 2, serial) << out;
    }
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
}

TEST(Clock, MillisecondsPassed) {
    double start = vcMyGetTime();
    EXPECT_GT(start, 1.3e17);  // after 2012 in 100 ns units since 1601
    int now = vcTimePassed(start);
    EXPECT_GE(now, 0);
    EXPECT_LT(now, 50);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    int later = vcTimePassed(start);
    // One millisecond below the sleep, which leaves room for rounding.
    EXPECT_GE(later, 29);
    EXPECT_LT(later, 1000);
}

}  // namespace
