/*
 * Defines the test id, empty until set, and its header name.
 */
#include "PrefixSqelogTestId.h"

Tizen::Base::String PREFIX_SQELOG_TESTID;
const wchar_t* const PREFIX_SQELOG_STRING = L"SQELOG";
