/*
 * A fixed-size byte array with a cursor: position is where relative reads and writes happen, limit
 * where they stop, and mark a saved position or -1. The methods keep 0 <= position <= limit <=
 * capacity and drop the mark whenever it would lie past position or limit. Writing fills up to
 * limit, Flip turns what was written into what can be read, and Equals and GetHashCode look only
 * at the bytes between position and limit.
 */
#include <Tizen/Base/ByteBuffer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Tizen { namespace Base {

ByteBuffer::ByteBuffer() = default;

ByteBuffer::~ByteBuffer() = default;

result ByteBuffer::Construct(int capacity) {
    if (capacity < 0) {
        return E_INVALID_ARG;
    }
    // Zero-filled, with the limit at the full capacity.
    __data.assign(static_cast<std::size_t>(capacity), 0);
    __position = 0;
    __limit = capacity;
    __mark = -1;
    return E_SUCCESS;
}

result ByteBuffer::Construct(const ByteBuffer& buffer) {
    if (&buffer == this) {
        return E_INVALID_ARG;
    }
    __data = buffer.__data;
    __position = buffer.__position;
    __limit = buffer.__limit;
    __mark = buffer.__mark;
    return E_SUCCESS;
}

int ByteBuffer::GetCapacity() const { return static_cast<int>(__data.size()); }

result ByteBuffer::SetPosition(int position) {
    if (position < 0 || position > __limit) {
        return E_OUT_OF_RANGE;
    }
    __position = position;
    // e.g. mark 6 and SetPosition(4): the mark is dropped, so Reset cannot move position forward.
    if (__mark > __position) {
        __mark = -1;
    }
    return E_SUCCESS;
}

result ByteBuffer::SetLimit(int limit) {
    if (limit < 0 || limit > GetCapacity()) {
        return E_OUT_OF_RANGE;
    }
    __limit = limit;
    // e.g. position 8 and SetLimit(5) move position to 5, and a mark at 6 is then dropped too.
    if (__position > __limit) {
        __position = __limit;
    }
    if (__mark > __limit) {
        __mark = -1;
    }
    return E_SUCCESS;
}

void ByteBuffer::Flip() {
    // After five bytes are written from 0, Flip gives position 0 and limit 5, so reads see exactly
    // those bytes.
    __limit = __position;
    __position = 0;
    __mark = -1;
}

void ByteBuffer::Rewind() {
    __position = 0;
    __mark = -1;
}

void ByteBuffer::Clear() {
    __position = 0;
    __limit = GetCapacity();
    __mark = -1;
}

void ByteBuffer::Mark() { __mark = __position; }

result ByteBuffer::Reset() {
    if (__mark < 0) {
        return E_INVALID_OPERATION;
    }
    __position = __mark;
    return E_SUCCESS;
}

result ByteBuffer::SetByte(byte value) {
    if (__position >= __limit) {
        return E_OVERFLOW;
    }
    __data[static_cast<std::size_t>(__position++)] = value;
    return E_SUCCESS;
}

result ByteBuffer::GetByte(byte& value) {
    if (__position >= __limit) {
        return E_UNDERFLOW;
    }
    value = __data[static_cast<std::size_t>(__position++)];
    return E_SUCCESS;
}

// The indexed forms check against limit, not capacity, and leave position as it is.
result ByteBuffer::SetByte(int index, byte value) {
    if (index < 0 || index >= __limit) {
        return E_OUT_OF_RANGE;
    }
    __data[static_cast<std::size_t>(index)] = value;
    return E_SUCCESS;
}

result ByteBuffer::GetByte(int index, byte& value) const {
    if (index < 0 || index >= __limit) {
        return E_OUT_OF_RANGE;
    }
    value = __data[static_cast<std::size_t>(index)];
    return E_SUCCESS;
}

// index is an offset into pArray, not into the buffer; the bytes go at position, and pArray must
// hold index + length bytes.
result ByteBuffer::SetArray(const byte* pArray, int index, int length) {
    if (pArray == nullptr) {
        return E_INVALID_ARG;
    }
    if (index < 0 || length < 0) {
        return E_OUT_OF_RANGE;
    }
    if (length > GetRemaining()) {
        return E_OVERFLOW;
    }
    if (length > 0) {
        std::memmove(__data.data() + __position, pArray + index, static_cast<std::size_t>(length));
    }
    __position += length;
    return E_SUCCESS;
}

result ByteBuffer::GetArray(byte* pArray, int index, int length) {
    if (pArray == nullptr) {
        return E_INVALID_ARG;
    }
    if (index < 0 || length < 0) {
        return E_OUT_OF_RANGE;
    }
    if (length > GetRemaining()) {
        return E_UNDERFLOW;
    }
    if (length > 0) {
        std::memmove(pArray + index, __data.data() + __position, static_cast<std::size_t>(length));
    }
    __position += length;
    return E_SUCCESS;
}

// Takes all of source's remaining bytes or none, advancing both positions by the same count.
result ByteBuffer::CopyFrom(ByteBuffer& source) {
    if (&source == this) {
        return E_INVALID_ARG;
    }
    int count = source.GetRemaining();
    if (count > GetRemaining()) {
        return E_OVERFLOW;
    }
    if (count > 0) {
        std::memcpy(__data.data() + __position, source.__data.data() + source.__position,
                    static_cast<std::size_t>(count));
    }
    __position += count;
    source.__position += count;
    return E_SUCCESS;
}

result ByteBuffer::ExpandCapacity(int newCapacity) {
    // Only growth is accepted; the new bytes are zero, the limit moves to the new capacity, and
    // position and mark stay.
    if (newCapacity <= GetCapacity()) {
        return E_INVALID_ARG;
    }
    __data.resize(static_cast<std::size_t>(newCapacity), 0);
    __limit = newCapacity;
    return E_SUCCESS;
}

// A buffer of capacity 0 gives null rather than a pointer to no bytes.
const byte* ByteBuffer::GetPointer() const { return __data.empty() ? nullptr : __data.data(); }

byte* ByteBuffer::GetPointer() { return __data.empty() ? nullptr : __data.data(); }

bool ByteBuffer::Equals(const Object& obj) const {
    const auto* pOther = dynamic_cast<const ByteBuffer*>(&obj);
    if (pOther == nullptr) {
        return false;
    }
    if (pOther == this) {
        return true;
    }
    // Buffers of different capacities or positions are equal when their remaining bytes match.
    if (GetRemaining() != pOther->GetRemaining()) {
        return false;
    }
    return std::equal(__data.begin() + __position, __data.begin() + __limit,
                      pOther->__data.begin() + pOther->__position);
}

int ByteBuffer::GetHashCode() const {
    // FNV-1a over the remaining bytes.
    std::uint32_t h = 2166136261u;
    // With nothing remaining the hash is the starting value itself, cast to int.
    for (int i = __position; i < __limit; ++i) {
        h ^= __data[static_cast<std::size_t>(i)];
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}}  // namespace Tizen::Base
