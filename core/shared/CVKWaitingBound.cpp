/*
 * Keeps the running totals behind the bound on waiting requests. The map holds one Holding per
 * caller and __all holds one for all callers together, each with a request count and the
 * characters and entries of extra data. A request is tested with Check, recorded with Add when
 * accepted, and taken off with Remove when it ends. Remove must get the same caller and Size as
 * Add, so the totals return to zero.
 */
#include "CVKWaitingBound.h"

#include <Tizen/Base/Collection/IMapEnumerator.h>
#include <Tizen/Base/String.h>

#include <memory>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

// Out-of-line definitions of the constexpr members, needed because Check binds them to Within's
// reference parameters.
constexpr CVKWaitingBound::Limits CVKWaitingBound::PER_CALLER;
constexpr CVKWaitingBound::Limits CVKWaitingBound::ALL_CALLERS;
const wchar_t* const CVKWaitingBound::TOO_MANY_OF_CALLER_MESSAGE = L"Too many requests of this caller waiting";
const wchar_t* const CVKWaitingBound::TOO_MANY_MESSAGE = L"Too many requests waiting";

const wchar_t* CVKWaitingBound::MessageOf(Verdict verdict) {
    switch (verdict) {
        case OVER_CALLER: return TOO_MANY_OF_CALLER_MESSAGE;
        case OVER_ALL: return TOO_MANY_MESSAGE;
        case FITS: break;
    }
    return nullptr;
}

// Every map entry counts, even when its key or value is not a String; such parts add no
// characters. Example: {"a": "bc"} gives text 3 and entries 1.
CVKWaitingBound::Size CVKWaitingBound::SizeOf(const IMap* pExtraData) {
    Size size;
    if (pExtraData == nullptr) return size;
    std::unique_ptr<IMapEnumerator> pEnum(pExtraData->GetMapEnumeratorN());
    while (pEnum && pEnum->MoveNext() == E_SUCCESS) {
        const String* pKey = dynamic_cast<const String*>(pEnum->GetKey());
        const String* pValue = dynamic_cast<const String*>(pEnum->GetValue());
        if (pKey != nullptr) size.text += pKey->GetLength();
        if (pValue != nullptr) size.text += pValue->GetLength();
        ++size.entries;
    }
    return size;
}

// Each addition is compared against the room left rather than added to what is held, so the sums
// cannot overflow. Requests must stay strictly under the limit, while size may reach it exactly.
// Example: with 31 of a caller held, the 32nd fits; with 32 held, the next is OVER_CALLER.
bool CVKWaitingBound::Within(const Holding& held, const Size& more, const Limits& limits) {
    return held.requests < limits.requests && more.text <= limits.text - held.size.text &&
           more.entries <= limits.entries - held.size.entries;
}

CVKWaitingBound::Verdict CVKWaitingBound::Check(const std::string& caller, const Size& size) const {
    const auto it = __callers.find(caller);
    // A caller with nothing waiting is checked against an empty Holding. The caller's own bound is
    // tested first, so OVER_CALLER wins when both bounds are passed.
    if (!Within(it == __callers.end() ? Holding() : it->second, size, PER_CALLER)) return OVER_CALLER;
    return Within(__all, size, ALL_CALLERS) ? FITS : OVER_ALL;
}

void CVKWaitingBound::Add(const std::string& caller, const Size& size) {
    // operator[] creates the caller's entry on its first request.
    for (Holding* pHeld : {&__callers[caller], &__all}) {
        ++pHeld->requests;
        pHeld->size.text += size.text;
        pHeld->size.entries += size.entries;
    }
}

void CVKWaitingBound::Remove(const std::string& caller, const Size& size) {
    const auto it = __callers.find(caller);
    // Removing for a caller with nothing recorded changes nothing, the all-caller totals included.
    if (it == __callers.end()) return;
    for (Holding* pHeld : {&it->second, &__all}) {
        --pHeld->requests;
        pHeld->size.text -= size.text;
        pHeld->size.entries -= size.entries;
    }
    // The entry is dropped once its count reaches zero, so the map holds only callers with
    // requests waiting.
    if (it->second.requests <= 0) __callers.erase(it);
}

int CVKWaitingBound::CountOf(const std::string& caller) const {
    const auto it = __callers.find(caller);
    return it == __callers.end() ? 0 : it->second.requests;
}

CVKWaitingBound::Size CVKWaitingBound::HeldBy(const std::string& caller) const {
    const auto it = __callers.find(caller);
    return it == __callers.end() ? Size() : it->second.size;
}
