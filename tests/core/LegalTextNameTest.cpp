// The check on a legal-text file name from the server before it becomes part of a
// download address (CVKLegalTextName).
#include "CVKLegalTextName.h"

#include <Tizen/Base/String.h>

#include <gtest/gtest.h>

using Tizen::Base::String;

TEST(SpecialTermsNames, OnlyPathsBelowTheLegalTextFolder) {
    for (const wchar_t* ok : {L"general.txt", L"/global/default/general.txt", L"gbr/eng/t%2e.txt", L"a b.txt"})
        EXPECT_TRUE(CVKLegalTextName::IsSafeLegalTextName(ok)) << String(ok).ToUtf8();
    for (const wchar_t* bad : {L"", L"/", L"/global/../x.txt", L"..", L"./x.txt", L"a//b.txt", L"x.txt?y=1",
                               L"x.txt#top", L"a\\b.txt", L"/global/default/"})
        EXPECT_FALSE(CVKLegalTextName::IsSafeLegalTextName(bad)) << String(bad).ToUtf8();
}
