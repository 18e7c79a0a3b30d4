// The dispatch's length check of the caller's client id and secret.
#include "VarnekService.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row: caller type, value length in characters, and whether IsValidParams should return
// E_SUCCESS.
struct ParamCase {
    VarnekService::TypeCaller type;
    size_t length;
    bool valid;
};

TEST(CallerParamsTest, ClientIdAndSecretLengths) {
    // Client ids pass at 3 to 10 characters and secrets at 3 to 32; empty values, 2 characters,
    // and one past each upper bound fail.
    const ParamCase cases[] = {
        {VarnekService::TYPE_CALLER_CLIENT_ID, 0, false},     {VarnekService::TYPE_CALLER_CLIENT_ID, 2, false},
        {VarnekService::TYPE_CALLER_CLIENT_ID, 3, true},      {VarnekService::TYPE_CALLER_CLIENT_ID, 10, true},
        {VarnekService::TYPE_CALLER_CLIENT_ID, 11, false},    {VarnekService::TYPE_CALLER_CLIENT_SECRET, 0, false},
        {VarnekService::TYPE_CALLER_CLIENT_SECRET, 2, false}, {VarnekService::TYPE_CALLER_CLIENT_SECRET, 3, true},
        {VarnekService::TYPE_CALLER_CLIENT_SECRET, 32, true}, {VarnekService::TYPE_CALLER_CLIENT_SECRET, 33, false},
    };
    for (const ParamCase& c : cases) {
        // The non-ASCII character makes a byte-based count differ from the character count.
        const Tizen::Base::String value(std::wstring(c.length, L'\u00e9').c_str());  // counted in characters
        EXPECT_EQ(VarnekService::IsValidParams(c.type, value) == E_SUCCESS, c.valid)
            << "type " << c.type << ", length " << c.length;
    }
    // Type 2 is neither named caller type and fails even with a six-character value that passes
    // for both.
    EXPECT_NE(VarnekService::IsValidParams(static_cast<VarnekService::TypeCaller>(2), L"abcdef"), E_SUCCESS);
}

}  // namespace
