/*
 * Wraps one platform RegularExpression in a two-step setup. A constructor stores the pattern and
 * case flag, and Construct compiles them. isValid, match and validate then run the expression
 * against text. Until Construct succeeds the expression pointer is null, so every check gives
 * false or empty text.
 */
#include "RegexValidator.h"

#include "PrefixSqelog.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Base/Utility/RegularExpression.h>

#include <new>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Base::Utility;

namespace {
const unsigned long kMultiLine = 2;
const unsigned long kMultiLineCaseless = 3;
}  // namespace

RegexValidator::RegexValidator() : __pRegularExpression(nullptr), __caseSensitive(true) { VK_LOG_ENTRY(); }

RegexValidator::RegexValidator(String pattern)
    : __pRegularExpression(nullptr), __caseSensitive(true), __pattern(pattern) {
    VK_LOG_ENTRY();
}

RegexValidator::RegexValidator(String pattern, bool caseSensitive)
    : __pRegularExpression(nullptr), __caseSensitive(caseSensitive), __pattern(pattern) {
    VK_LOG_ENTRY();
}

RegexValidator::~RegexValidator() {
    VK_LOG_ENTRY();
    delete __pRegularExpression;
}

result RegexValidator::Construct() {
    VK_LOG_ENTRY();
    if (__pattern.IsEmpty()) {
        return E_FAILURE;
    }
    // Deleting the old expression first lets Construct run again without leaking it.
    delete __pRegularExpression;
    __pRegularExpression = new (std::nothrow) RegularExpression();
    if (__pRegularExpression == nullptr) {
        return E_FAILURE;
    }
    result r = __pRegularExpression->Construct(__pattern, __caseSensitive ? kMultiLine : kMultiLineCaseless);
    if (IsFailed(r)) {
        AppLogException("[VKApp][EV] %s __pRegularExpression Construct is Failed %s ", __PRETTY_FUNCTION__,
                        GetErrorMessage(r));
        // After a failed compile the pointer is left null, so later checks return false instead of
        // using a half-built expression.
        delete __pRegularExpression;
        __pRegularExpression = nullptr;
        return r;
    }
    return E_SUCCESS;
}

bool RegexValidator::isValid(String value) {
    VK_LOG_ENTRY();
    // Empty text is rejected before the expression runs.
    if (value.IsEmpty()) {
        AppLog("[VKApp][EV] %s value  is Empty ", __PRETTY_FUNCTION__);
        return false;
    }
    if (__pRegularExpression == nullptr) {
        return false;
    }
    return __pRegularExpression->Match(value, true, nullptr);
}

bool RegexValidator::match(String value, ArrayList& list) {
    VK_LOG_ENTRY();
    // The list is constructed here with capacity 10. That is why callers such as
    // isValidInet4Address pass in a list that has only been given its deleter.
    result r = list.Construct(10);
    if (IsFailed(r)) {
        AppLogException("[VKApp][EV] %s list Construct Failed %s", __PRETTY_FUNCTION__, GetErrorMessage(r));
        return false;
    }
    if (value.IsEmpty() || __pRegularExpression == nullptr || !__pRegularExpression->Match(value, true, &list)) {
        list.RemoveAll();
        return false;
    }
    if (list.GetCount() >= 2) {
        // Keep exactly the captured groups.
        // A list that does not own its items would lose the whole match.
        Object* pWhole = list.GetAt(0);
        bool owned = list.GetDeleter() != NoOpDeleter;
        list.RemoveAt(0);
        if (!owned) {
            delete pWhole;
        }
    }
    return true;
}

String RegexValidator::validate(String value) {
    VK_LOG_ENTRY();
    if (value.IsEmpty()) {
        return String();
    }
    ArrayList list(SingleObjectDeleter);
    result r = list.Construct(10);
    if (IsFailed(r)) {
        AppLogException("[VKApp][EV] %s list Construct Failed %s", __PRETTY_FUNCTION__, GetErrorMessage(r));
        return String();
    }
    if (__pRegularExpression == nullptr || !__pRegularExpression->Match(value, true, &list)) {
        return String();
    }
    // A single item is returned unchanged. Otherwise every non-empty item is appended in order, so
    // the result is the whole match followed by the group texts.
    if (list.GetCount() == 1) {
        const String* p = dynamic_cast<const String*>(list.GetAt(0));
        return p != nullptr ? *p : String();
    }
    String joined;
    for (int i = 0; i < list.GetCount(); ++i) {
        const String* p = dynamic_cast<const String*>(list.GetAt(i));
        if (p != nullptr && !p->IsEmpty()) {
            joined.Append(*p);
        }
    }
    return joined;
}
