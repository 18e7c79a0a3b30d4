/*
 * Declares an e-mail checker that holds four platform RegularExpression pointers and a flag set at
 * construction. The whole address, the user part and the domain each have their own check. Copying
 * is deleted, so no two objects share the pointers.
 */
#pragma once
// Decides whether an e-mail address is well formed: a user part, "@" and a
// domain that is a known domain name or an IPv4 address literal.
#include <Tizen/Base/String.h>

namespace Tizen { namespace Base { namespace Utility {
class RegularExpression;
}}}  // namespace Tizen::Base::Utility
namespace Tizen { namespace Base { namespace Collection {
class ArrayList;
}}}  // namespace Tizen::Base::Collection

// These pattern texts are defined once in another translation unit; extern gives the whole program
// that single copy.
extern const Tizen::Base::String SPECIAL_CHARS;
extern const Tizen::Base::String VALID_CHARS;
extern const Tizen::Base::String QUOTED_USER;
extern const Tizen::Base::String WORD;
extern const Tizen::Base::String USER_REGEX;
extern const Tizen::Base::String EMAIL_REGEX;
extern const Tizen::Base::String IP_DOMAIN_REGEX;
extern const Tizen::Base::String LEGAL_ASCII_REGEX;

class EmailValidator {
public:
    EmailValidator();
    // explicit stops a bare bool from turning into a validator by implicit conversion.
    explicit EmailValidator(bool allowLocal);
    ~EmailValidator();

    result Construct();
    bool isValid(Tizen::Base::String email);
    bool isValidDomain(Tizen::Base::String domain);
    bool isValidUser(Tizen::Base::String user);

private:
    EmailValidator(const EmailValidator&) = delete;
    EmailValidator& operator=(const EmailValidator&) = delete;

    bool MatchInto(Tizen::Base::Utility::RegularExpression* pExpression, const Tizen::Base::String& text,
                   Tizen::Base::Collection::ArrayList& list);

    bool __allowLocal;
    Tizen::Base::Utility::RegularExpression* __pAsciiPattern;
    Tizen::Base::Utility::RegularExpression* __pEmailPattern;
    Tizen::Base::Utility::RegularExpression* __pIpDomainPattern;
    Tizen::Base::Utility::RegularExpression* __pUserPattern;
};
