/*
 * Flattens a JSON file into two lists paired by index: names of scalar object members in an
 * ArrayList, and their values as text in a LinkedList. ValueOf and ReadNetError search the pair by
 * name, while CreateLists and DeleteLists manage a reader's heap-held lists. FlattenFile bounds
 * the file size by Sim::kMaxReplyBytes, reads the file into a zero-terminated buffer, and starts
 * the recursive Traverse with its flag clear. The single inArray flag, shared by the whole
 * recursion, keeps scalar array elements out of the value list.
 */
#include "CVKJsonReply.h"

#include <Sim/ReplyLimit.h>
#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Io/File.h>
#include <Tizen/Io/FileAttributes.h>
#include <Tizen/Web/Json/IJsonValue.h>
#include <Tizen/Web/Json/JsonArray.h>
#include <Tizen/Web/Json/JsonBool.h>
#include <Tizen/Web/Json/JsonEnumerator.h>
#include <Tizen/Web/Json/JsonMapEnumerator.h>
#include <Tizen/Web/Json/JsonNumber.h>
#include <Tizen/Web/Json/JsonObject.h>
#include <Tizen/Web/Json/JsonParser.h>
#include <Tizen/Web/Json/JsonString.h>

#include <memory>
#include <new>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Web::Json;
using Tizen::Io::File;
using Tizen::Io::FileAttributes;

void CVKJsonReply::Traverse(IJsonValue* pValue, ArrayList& names, LinkedList& values, int& inArray) {
    if (pValue == nullptr) {
        return;
    }
    switch (pValue->GetType()) {
        case JSON_TYPE_STRING:
            // A scalar is recorded only while the flag is clear, which is the case when it was
            // reached as an object member. Scalar array elements are skipped, so no value is added
            // without its name.
            if (inArray == 0) {
                values.Add(new (std::nothrow) String(*static_cast<JsonString*>(pValue)));
            }
            break;
        case JSON_TYPE_NUMBER:
            if (inArray == 0) {
                values.Add(new (std::nothrow) String(static_cast<JsonNumber*>(pValue)->ToString()));
            }
            break;
        case JSON_TYPE_BOOL:
            if (inArray == 0) {
                // Booleans become "true" or "false" and JSON null becomes "null", so every scalar
                // type yields a text value.
                values.Add(new (std::nothrow) String(static_cast<JsonBool*>(pValue)->ToBool() ? L"true" : L"false"));
            }
            break;
        case JSON_TYPE_NULL:
            if (inArray == 0) {
                values.Add(new (std::nothrow) String(L"null"));
            }
            break;
        case JSON_TYPE_OBJECT: {
            // The enumerator is new and owned here; a null enumerator means the object adds
            // nothing.
            std::unique_ptr<JsonMapEnumerator> pEnum(static_cast<JsonObject*>(pValue)->GetMapEnumeratorN());
            while (pEnum && !IsFailed(pEnum->MoveNext())) {
                const String* pKey = nullptr;
                IJsonValue* pMember = nullptr;
                pEnum->GetKey(pKey);
                pEnum->GetValue(pMember);
                if (pMember == nullptr) {
                    continue;
                }
                const JsonType type = pMember->GetType();
                // Only scalar members name a value: names and values stay paired.
                if (type != JSON_TYPE_OBJECT && type != JSON_TYPE_ARRAY) {
                    names.Add(new (std::nothrow) String(pKey != nullptr ? *pKey : String()));
                    // Clearing the flag lets this member's value be recorded, even if an earlier
                    // array left the flag set.
                    inArray = 0;
                }
                // Object and array members are walked without a name of their own, so only their
                // scalar descendants add pairs: {"a":{"b":1}} gives names ["b"] and values ["1"].
                Traverse(pMember, names, values, inArray);
            }
            break;
        }
        case JSON_TYPE_ARRAY: {
            std::unique_ptr<JsonEnumerator> pEnum(static_cast<JsonArray*>(pValue)->GetEnumeratorN());
            while (pEnum && !IsFailed(pEnum->MoveNext())) {
                IJsonValue* pElement = nullptr;
                pEnum->GetCurrent(pElement);
                if (pElement == nullptr) {
                    continue;
                }
                const JsonType type = pElement->GetType();
                // A scalar element sets the flag, so the recursive call drops it. An object
                // element leaves the flag alone, and its own scalar members clear it again:
                // [1,{"c":2}] adds only c with 2.
                if (type != JSON_TYPE_OBJECT && type != JSON_TYPE_ARRAY) {
                    inArray = 1;
                }
                Traverse(pElement, names, values, inArray);
            }
            break;
        }
        default: break;
    }
}

bool CVKJsonReply::FlattenFile(const String& path, ArrayList& names, LinkedList& values, const char* pHead,
                               const char* pLogName) {
    // Both lists are emptied first, deleting their Strings, so every early false return leaves
    // them empty.
    names.RemoveAll(true);
    values.RemoveAll(true);
    FileAttributes attributes;
    if (IsFailed(File::GetAttributes(path, attributes))) {
        return false;
    }
    const long long size = attributes.GetFileSize();
    AppLog("%s%s%sSize file [%d]", pHead, pLogName != nullptr ? pLogName : "", pLogName != nullptr ? " " : "",
           static_cast<int>(size));
    // Empty files, and files larger than Sim::kMaxReplyBytes, are refused before the file is
    // opened.
    if (size <= 0 || size > Sim::kMaxReplyBytes) {
        return false;
    }
    File file;
    if (IsFailed(file.Construct(path, "r"))) {
        return false;
    }
    ByteBuffer buffer;
    // One byte more than the file size, for the terminating zero.
    if (IsFailed(buffer.Construct(static_cast<int>(size) + 1))) {
        return false;
    }
    file.Read(buffer);
    // The zero is written by index, so the position left by the read is unchanged; Flip then
    // rewinds the buffer for the parser.
    buffer.SetByte(static_cast<int>(size), 0);
    buffer.Flip();
    // ParseN returns a new tree, owned here; a null tree means the text did not parse.
    std::unique_ptr<IJsonValue> pRoot(JsonParser::ParseN(buffer));
    if (!pRoot) {
        return false;
    }
    // The flag starts clear, so the scalar members of a root object are recorded.
    int inArray = 0;
    Traverse(pRoot.get(), names, values, inArray);
    return true;
}

// The value is found by index; the first equal name wins, compared case-sensitively. With names
// ["id","id"], the first id's value is returned, whereas ReadNetError keeps the last.
String CVKJsonReply::ValueOf(const ArrayList& names, const LinkedList& values, const String& name) {
    const int count = names.GetCount();
    for (int i = 0; i < count; ++i) {
        const String* pName = static_cast<const String*>(names.GetAt(i));
        if (pName != nullptr && pName->Equals(name, true)) {
            // If the value list has no entry at that index, the result is empty.
            const String* pValue = static_cast<const String*>(values.GetAt(i));
            return pValue != nullptr ? *pValue : String();
        }
    }
    return String();
}

void CVKJsonReply::ReadNetError(const ArrayList& names, const LinkedList& values, String& errorCode,
                                String& errorDescription) {
    const int count = names.GetCount();
    // The whole list is scanned with no early exit, so a later pair of the same name overwrites an
    // earlier one. Positions where either list holds null are skipped.
    for (int i = 0; i < count; ++i) {
        const String* pName = static_cast<const String*>(names.GetAt(i));
        const String* pValue = static_cast<const String*>(values.GetAt(i));
        if (pName == nullptr || pValue == nullptr) {
            continue;
        }
        if (pName->Equals(L"error_code", true)) {
            errorCode = *pValue;
        } else if (pName->Equals(L"error_description", true)) {
            errorDescription = *pValue;
        }
    }
}

// A list that already exists is kept as it is. If the second allocation fails, the first list
// stays assigned to its pointer, so DeleteLists can still release it.
bool CVKJsonReply::CreateLists(ArrayList*& pNames, LinkedList*& pValues) {
    if (pNames == nullptr) {
        pNames = new (std::nothrow) ArrayList();
        if (pNames == nullptr) {
            return false;
        }
        pNames->Construct(10);
    }
    if (pValues == nullptr) {
        pValues = new (std::nothrow) LinkedList();
        if (pValues == nullptr) {
            return false;
        }
    }
    return true;
}

// RemoveAll(true) deletes the owned Strings before each list is deleted. The pointers are set to
// null, so a second call does nothing and CreateLists will allocate anew.
void CVKJsonReply::DeleteLists(ArrayList*& pNames, LinkedList*& pValues) {
    if (pNames != nullptr) {
        pNames->RemoveAll(true);
        delete pNames;
        pNames = nullptr;
    }
    if (pValues != nullptr) {
        pValues->RemoveAll(true);
        delete pValues;
        pValues = nullptr;
    }
}
