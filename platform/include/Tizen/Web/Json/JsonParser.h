#pragma once
// Parses JSON text (UTF-8) into a tree of JSON values.
#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Web/Json/IJsonValue.h>

namespace Tizen { namespace Web { namespace Json {

class JsonParser {
public:
    // Reads from GetPointer() (the start of the storage, whatever the position and limit) up
    // to the first 0x00 byte or the capacity. Returns the new root value that the caller
    // deletes (with all its children), or null with E_PARSING_FAILED (last result) for text
    // that is not one whole JSON value, invalid UTF-8, or nesting deeper than 512 levels.
    static IJsonValue* ParseN(const Tizen::Base::ByteBuffer& jsonBuffer);

    static constexpr int MAX_DEPTH = 512;
};

}}}  // namespace Tizen::Web::Json
