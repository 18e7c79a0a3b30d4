/*
 * Defines the refused webmail domain text once for the program.
 */
#include "RefusedWebmailDomain.h"

const Tizen::Base::String REFUSED_WEBMAIL_DOMAIN(L"kr-webmail.example");
