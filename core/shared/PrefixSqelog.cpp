#include "PrefixSqelog.h"

Tizen::Base::String PREFIX_SQELOG;
