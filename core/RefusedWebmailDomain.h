#pragma once
// The domain of the one Korean webmail provider whose addresses the sign-up
// e-mail rule refuses, in lower case. The rule compares it with the end of
// the typed address.
#include <Tizen/Base/String.h>

extern const Tizen::Base::String REFUSED_WEBMAIL_DOMAIN;
