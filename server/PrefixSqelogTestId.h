#pragma once
// The test id of the test property file (empty unless it holds a "testid"
// element; the program entry sets it) and the header name under which every
// request carries it.
#include <Tizen/Base/String.h>

extern Tizen::Base::String PREFIX_SQELOG_TESTID;
extern const wchar_t* const PREFIX_SQELOG_STRING;   // "SQELOG"
