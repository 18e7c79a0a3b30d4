#pragma once
// A symmetric key.
#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>

namespace Tizen { namespace Security {

class ISecretKey : public Tizen::Base::Object {
public:
    ~ISecretKey() override {}
    virtual Tizen::Base::String GetAlgorithm() const = 0;  // "SECRET"
    virtual Tizen::Base::String GetFormat() const = 0;     // "RAW"
    // A new buffer with the key bytes (position 0, limit = length); null + last result on failure.
    virtual Tizen::Base::ByteBuffer* GetEncodedN() const = 0;
};

}}  // namespace Tizen::Security
