/*
 * Keeps HTTP header fields as an ordered list of UTF-8 name/value pairs. AddField checks the name
 * and value before storing them, while AddRawField stores them as given. Lookups and removals
 * compare names without regard to ASCII case and compare values exactly. Repeated names stay as
 * separate fields in insertion order. GetRawHeaderN writes them one per line, and the list getters
 * return new lists that own their Strings.
 */
#include <Tizen/Net/Http/HttpHeader.h>

#include <Tizen/Base/Collection/ArrayList.h>

#include <cctype>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace Tizen { namespace Net { namespace Http {

namespace {

// Compares byte by byte after tolower, so "Content-Type" matches "content-type"; names of
// different length never match.
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// A field name is a token: visible ASCII without separators that would end it early.
bool ValidName(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name) {
        // Rejects space, control bytes, DEL, every non-ASCII byte (so any multibyte UTF-8 name)
        // and the colon that would split name from value.
        if (c <= 0x20 || c >= 0x7F || c == ':') return false;
    }
    return true;
}

// A value may not carry a line break (which would add a field) or NUL.
bool ValidValue(const std::string& value) {
    for (unsigned char c : value) {
        if (c == '\r' || c == '\n' || c == '\0') return false;
    }
    return true;
}

IList* NewOwningList() {
    // The list deletes its elements through SingleObjectDeleter, so the caller frees only the
    // list.
    auto* pList = new ArrayList(SingleObjectDeleter);
    pList->Construct();
    return pList;
}

}  // namespace

HttpHeader::HttpHeader() = default;
HttpHeader::HttpHeader(const HttpHeader& header) : Object(), __fields(header.__fields) {}
HttpHeader& HttpHeader::operator=(const HttpHeader& header) {
    __fields = header.__fields;
    return *this;
}
HttpHeader::~HttpHeader() = default;

result HttpHeader::AddField(const String& fieldName, const String& fieldValue) {
    std::string name = fieldName.ToUtf8();
    std::string value = fieldValue.ToUtf8();
    if (!ValidName(name) || !ValidValue(value)) return E_INVALID_ARG;
    __fields.emplace_back(std::move(name), std::move(value));
    return E_SUCCESS;
}

// Stores name and value without the checks AddField makes.
void HttpHeader::AddRawField(const std::string& name, const std::string& value) { __fields.emplace_back(name, value); }

// Removes every field with this name; returns E_OBJ_NOT_FOUND only when none matched.
result HttpHeader::RemoveField(const String& fieldName) {
    std::string name = fieldName.ToUtf8();
    std::size_t before = __fields.size();
    for (auto it = __fields.begin(); it != __fields.end();) {
        it = SameName(it->first, name) ? __fields.erase(it) : it + 1;
    }
    return __fields.size() == before ? E_OBJ_NOT_FOUND : E_SUCCESS;
}

// Removes only the first field that matches both the name (ignoring case) and the exact value.
result HttpHeader::RemoveField(const String& fieldName, const String& fieldValue) {
    std::string name = fieldName.ToUtf8();
    std::string value = fieldValue.ToUtf8();
    for (auto it = __fields.begin(); it != __fields.end(); ++it) {
        if (SameName(it->first, name) && it->second == value) {
            __fields.erase(it);
            return E_SUCCESS;
        }
    }
    return E_OBJ_NOT_FOUND;
}

void HttpHeader::RemoveAll() { __fields.clear(); }

String* HttpHeader::GetRawHeaderN() const {
    std::string raw;
    // Fields (Host, a) and (Accept, b) give "Host: a\r\nAccept: b\r\n"; an empty header gives an
    // empty string.
    for (const auto& f : __fields) raw += f.first + ": " + f.second + "\r\n";
    SetLastResult(E_SUCCESS);
    return new String(raw.c_str());
}

IList* HttpHeader::GetFieldNamesN() const {
    // An empty header gives null with E_OBJ_NOT_FOUND, not an empty list.
    if (__fields.empty()) {
        SetLastResult(E_OBJ_NOT_FOUND);
        return nullptr;
    }
    IList* pList = NewOwningList();
    for (const auto& f : __fields) pList->Add(new String(f.first.c_str()));
    SetLastResult(E_SUCCESS);
    return pList;
}

IList* HttpHeader::GetFieldValuesN(const String& fieldName) const {
    std::string name = fieldName.ToUtf8();
    IList* pList = nullptr;
    for (const auto& f : __fields) {
        if (!SameName(f.first, name)) continue;
        // The list is made on the first match, so no match leaves null and E_OBJ_NOT_FOUND.
        if (pList == nullptr) pList = NewOwningList();
        pList->Add(new String(f.second.c_str()));
    }
    SetLastResult(pList != nullptr ? E_SUCCESS : E_OBJ_NOT_FOUND);
    return pList;
}

}}}  // namespace Tizen::Net::Http
