#pragma once
// A fixed-capacity byte buffer with a position and a limit:
//   0 <= mark <= position <= limit <= capacity.
// Relative reads and writes work at the position and advance it; they may not
// pass the limit. Absolute ones take an index below the limit and leave the
// position alone. A call that fails leaves the buffer as it was.
#include <Tizen/Base/Object.h>
#include <vector>

typedef unsigned char byte;

namespace Tizen { namespace Base {

class ByteBuffer : public Object {
public:
    ByteBuffer();
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;
    ~ByteBuffer() override;

    // capacity zero-filled bytes, position 0, limit = capacity.
    // E_INVALID_ARG for a negative capacity. Constructing again starts afresh.
    result Construct(int capacity);
    // A copy of buffer: the same capacity, content, position, limit and mark.
    result Construct(const ByteBuffer& buffer);

    int GetCapacity() const;
    int GetPosition() const { return __position; }
    int GetLimit() const { return __limit; }
    int GetRemaining() const { return __limit - __position; }
    bool HasRemaining() const { return __position < __limit; }

    // E_OUT_OF_RANGE unless 0 <= position <= limit. A mark past it is dropped.
    result SetPosition(int position);
    // E_OUT_OF_RANGE unless 0 <= limit <= capacity. A position past it moves
    // back to the limit; a mark past it is dropped.
    result SetLimit(int limit);

    // limit = position, position = 0 (ready to read what was written).
    void Flip();
    // position = 0, limit unchanged.
    void Rewind();
    // position = 0, limit = capacity. The content is not erased.
    void Clear();
    // Remembers the position; Reset() returns to it (E_INVALID_OPERATION without a mark).
    void Mark();
    result Reset();

    // Relative: at the position, advancing it. E_OVERFLOW (write) or
    // E_UNDERFLOW (read) at the limit.
    result SetByte(byte value);
    result GetByte(byte& value);
    // Absolute: E_OUT_OF_RANGE unless 0 <= index < limit.
    result SetByte(int index, byte value);
    result GetByte(int index, byte& value) const;

    // Writes length bytes of pArray starting at pArray[index] at the position.
    // E_INVALID_ARG for a null array, E_OUT_OF_RANGE for a negative index or
    // length, E_OVERFLOW when length > GetRemaining().
    result SetArray(const byte* pArray, int index, int length);
    // Reads length bytes at the position into pArray starting at pArray[index].
    // E_INVALID_ARG, E_OUT_OF_RANGE as above, E_UNDERFLOW when length > GetRemaining().
    result GetArray(byte* pArray, int index, int length);

    // Writes the source's remaining bytes (position..limit) at this buffer's
    // position; both positions advance by that count. E_OVERFLOW when they do
    // not fit, E_INVALID_ARG when source is this buffer.
    result CopyFrom(ByteBuffer& source);

    // Grows the storage to newCapacity, keeping the content, position and mark;
    // the new bytes are zero and the limit becomes newCapacity.
    // E_INVALID_ARG unless newCapacity > GetCapacity().
    result ExpandCapacity(int newCapacity);

    // The start of the storage (index 0, whatever the position), or null for
    // a buffer without storage.
    const byte* GetPointer() const;
    byte* GetPointer();

    // Equal when the remaining bytes (position..limit) are equal.
    bool Equals(const Object& obj) const override;
    int GetHashCode() const override;
    bool operator==(const ByteBuffer& rhs) const { return Equals(rhs); }
    bool operator!=(const ByteBuffer& rhs) const { return !Equals(rhs); }

private:
    std::vector<byte> __data;
    int __position = 0;
    int __limit = 0;
    int __mark = -1;
};

}}  // namespace Tizen::Base
