/*
 * Defines the shared log prefix, its fixed word and the test id.
 */
#include "PrefixSqelog.h"

Tizen::Base::String PREFIX_SQELOG;
const Tizen::Base::String PREFIX_SQELOG_STRING(L"SQELOG");
Tizen::Base::String PREFIX_SQELOG_TESTID;
