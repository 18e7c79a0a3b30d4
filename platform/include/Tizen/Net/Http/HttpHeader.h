#pragma once
// The fields of a request or a response, in the order they were added, names
// kept exactly as given (field names compare without regard to case).
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/String.h>
#include <string>
#include <utility>
#include <vector>

namespace Tizen { namespace Net { namespace Http {

class HttpHeader : public Tizen::Base::Object {
public:
    HttpHeader();
    HttpHeader(const HttpHeader& header);
    HttpHeader& operator=(const HttpHeader& header);
    ~HttpHeader() override;

    // Appends a field. E_INVALID_ARG for an empty name, or a name or value
    // holding a line break, NUL or (name only) a colon or white space.
    result AddField(const Tizen::Base::String& fieldName, const Tizen::Base::String& fieldValue);
    // Removes every field of that name. E_OBJ_NOT_FOUND when there is none.
    result RemoveField(const Tizen::Base::String& fieldName);
    // Removes one field matching name and value. E_OBJ_NOT_FOUND when there is none.
    result RemoveField(const Tizen::Base::String& fieldName, const Tizen::Base::String& fieldValue);
    void RemoveAll();

    // "Name: value\r\n" per field, in order. The caller deletes it.
    Tizen::Base::String* GetRawHeaderN() const;
    // The field names in order (a name added twice appears twice); a list
    // that owns its Strings. Null with E_OBJ_NOT_FOUND when empty.
    Tizen::Base::Collection::IList* GetFieldNamesN() const;
    // The values of the fields of that name, in order; a list that owns its
    // Strings. Null with E_OBJ_NOT_FOUND when there is none.
    Tizen::Base::Collection::IList* GetFieldValuesN(const Tizen::Base::String& fieldName) const;

    int GetFieldCount() const { return static_cast<int>(__fields.size()); }

    // The stand-in's own access: the fields as UTF-8 (name, value) pairs.
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return __fields; }
    // Appends a field as received from the network (no validation).
    void AddRawField(const std::string& name, const std::string& value);

private:
    std::vector<std::pair<std::string, std::string>> __fields;
};

}}}  // namespace Tizen::Net::Http
