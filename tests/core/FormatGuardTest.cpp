/*
 * Table-driven checks that VKFormatGuard accepts a wide printf format only when its conversions
 * fit the given count of int arguments: positional %n$d must stay within the count, and %s, %ls, a
 * '*' width or a trailing lone '%' never fit.
 */
#include "VKFormatGuard.h"

#include <gtest/gtest.h>

using Tizen::Base::String;

namespace {

TEST(VKFormatGuard, ConversionsMustFitTheArguments) {
    struct Case {
        const wchar_t* text;
        int ints;
        bool fitsInts;
    } cases[] = {
        {L"No conversions", 0, true},
        {L"100%% sure", 0, true},
        {L"At least %d years", 1, true},
        {L"At least %d years", 0, false},
        {L"Between %d and %d characters", 2, true},
        {L"Between %2$d and %1$d characters", 2, true},
        {L"Between %3$d characters", 2, false},
        {L"Name %s", 1, false},  // text where an int is passed
        {L"Name %ls", 1, false},
        {L"Width %*d", 2, false},
        {L"Cut %", 1, false},
        {L"%d %d %d", 3, true},
        {L"%d %d %d", 2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.fitsInts, VKFormatGuard::FitsIntArguments(c.text, c.ints)) << String(c.text).ToUtf8();
    }
    // Text arguments are checked separately: %s fits one, %d does not.
    EXPECT_TRUE(VKFormatGuard::FitsTextArguments(L"Hello %s", 1));
    EXPECT_FALSE(VKFormatGuard::FitsTextArguments(L"Hello %d", 1));
}

}  // namespace
