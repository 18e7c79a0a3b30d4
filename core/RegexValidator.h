/*
 * The pattern and case flag are fixed at construction, and Construct compiles them before any
 * check can succeed. Copying is deleted because the destructor deletes the expression pointer, so
 * a copy would delete it twice.
 */
#pragma once
// A regular expression over the platform's RegularExpression, for the
// e-mail, domain and address checks.
#include <Tizen/Base/String.h>
#include <Tizen/Base/Collection/ArrayList.h>

namespace Tizen { namespace Base { namespace Utility {
class RegularExpression;
}}}  // namespace Tizen::Base::Utility

class RegexValidator {
public:
    RegexValidator();
    explicit RegexValidator(Tizen::Base::String pattern);
    RegexValidator(Tizen::Base::String pattern, bool caseSensitive);
    ~RegexValidator();

    result Construct();
    bool isValid(Tizen::Base::String value);
    bool match(Tizen::Base::String value, Tizen::Base::Collection::ArrayList& list);
    Tizen::Base::String validate(Tizen::Base::String value);

private:
    RegexValidator(const RegexValidator&) = delete;
    RegexValidator& operator=(const RegexValidator&) = delete;

    Tizen::Base::Utility::RegularExpression* __pRegularExpression;
    bool __caseSensitive;
    Tizen::Base::String __pattern;
};
