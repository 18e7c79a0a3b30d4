#pragma once
// Flattening of the JSON replies both programs read (platform JsonParser):
// the walk collects the names of the scalar members of every object and their
// values, in document order, so that names and values pair up by position
// even when a reply nests objects or arrays (array elements and the names of
// object or array members add nothing).
#include <Tizen/Base/String.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Collection/LinkedList.h>

namespace Tizen { namespace Web { namespace Json {
class IJsonValue;
}}}  // namespace Tizen::Web::Json

class CVKJsonReply {
public:
    // Reads the file at path (full path) and walks it into names and values
    // (both emptied first; they own the new Strings). False when the file
    // cannot be read or does not parse; the lists are then left empty.
    // Logs "<head><logName> Size file [%d]", or "<head>Size file [%d]" when pLogName is
    // null; pHead is the caller's tag followed by a blank where its program writes one.
    static bool FlattenFile(const Tizen::Base::String& path, Tizen::Base::Collection::ArrayList& names,
                            Tizen::Base::Collection::LinkedList& values, const char* pHead, const char* pLogName);
    // One step of the walk; inArray is the walk's "inside an array" flag.
    static void Traverse(Tizen::Web::Json::IJsonValue* pValue, Tizen::Base::Collection::ArrayList& names,
                         Tizen::Base::Collection::LinkedList& values, int& inArray);
    // The value paired with the first name equal to name; empty when none.
    static Tizen::Base::String ValueOf(const Tizen::Base::Collection::ArrayList& names,
                                       const Tizen::Base::Collection::LinkedList& values,
                                       const Tizen::Base::String& name);

    // The "error_code" and "error_description" values of an error reply; the
    // last pair of each name counts, and an output is left as it was when its
    // name is missing.
    static void ReadNetError(const Tizen::Base::Collection::ArrayList& names,
                             const Tizen::Base::Collection::LinkedList& values, Tizen::Base::String& errorCode,
                             Tizen::Base::String& errorDescription);
    // Creates whichever of a reader's two lists is still missing (the name
    // list with capacity 10). False when an allocation fails.
    static bool CreateLists(Tizen::Base::Collection::ArrayList*& pNames, Tizen::Base::Collection::LinkedList*& pValues);

    // Deletes both lists with the Strings they own; both pointers null after.
    static void DeleteLists(Tizen::Base::Collection::ArrayList*& pNames, Tizen::Base::Collection::LinkedList*& pValues);

    CVKJsonReply() = delete;
};
