// ByteBuffer: position/limit bookkeeping, relative and absolute access, bulk
// copies; every refused call leaves the buffer as it was.
#include <Tizen/Base/ByteBuffer.h>

#include <gtest/gtest.h>

#include <vector>

using namespace Tizen::Base;

namespace {

// Captures capacity, position, limit and every stored byte, so a refused call can be checked
// against the whole buffer rather than one field.
struct State {
    int capacity, position, limit;
    std::vector<byte> content;
};

State Snapshot(const ByteBuffer& b) {
    State s{b.GetCapacity(), b.GetPosition(), b.GetLimit(), {}};
    if (b.GetPointer() != nullptr) {
        // Copies up to the capacity, not the limit, so bytes past the limit are compared too.
        s.content.assign(b.GetPointer(), b.GetPointer() + b.GetCapacity());
    }
    return s;
}

void ExpectSame(const State& a, const State& b) {
    EXPECT_EQ(a.capacity, b.capacity);
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.limit, b.limit);
    EXPECT_EQ(a.content, b.content);
}

TEST(ByteBufferTest, ConstructGivesZeroedBufferWithFullLimit) {
    ByteBuffer b;
    ASSERT_EQ(b.Construct(8), E_SUCCESS);
    EXPECT_EQ(b.GetCapacity(), 8);
    EXPECT_EQ(b.GetPosition(), 0);
    EXPECT_EQ(b.GetLimit(), 8);
    EXPECT_EQ(b.GetRemaining(), 8);
    EXPECT_TRUE(b.HasRemaining());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(b.GetPointer()[i], 0);
    ByteBuffer bad;
    EXPECT_EQ(bad.Construct(-1), E_INVALID_ARG);
}

TEST(ByteBufferTest, WriteFlipReadRoundTrip) {
    ByteBuffer b;
    b.Construct(6);
    const byte text[] = {'x', 'a', 'b', 'c', 'y'};
    // SetArray(array, start index, length) copies 3 bytes beginning at index 1, so the buffer gets
    // 'a', 'b', 'c' and position 3.
    ASSERT_EQ(b.SetArray(text, 1, 3), E_SUCCESS);  // "abc" from index 1
    ASSERT_EQ(b.SetByte(static_cast<byte>(0)), E_SUCCESS);
    EXPECT_EQ(b.GetPosition(), 4);
    // Flip turns the written part into the readable part: the limit takes the position 4 and the
    // position goes to 0.
    b.Flip();
    EXPECT_EQ(b.GetPosition(), 0);
    EXPECT_EQ(b.GetLimit(), 4);

    byte out[8] = {};
    // GetArray writes 3 bytes into out starting at its index 2, so out[2] to out[4] hold 'a', 'b',
    // 'c'.
    ASSERT_EQ(b.GetArray(out, 2, 3), E_SUCCESS);
    EXPECT_EQ(out[2], 'a');
    EXPECT_EQ(out[4], 'c');
    byte last = 9;
    ASSERT_EQ(b.GetByte(last), E_SUCCESS);
    EXPECT_EQ(last, 0);
    EXPECT_FALSE(b.HasRemaining());
    // Position equals limit, so nothing is left to read; the output byte keeps its value.
    EXPECT_EQ(b.GetByte(last), E_UNDERFLOW);
    EXPECT_EQ(last, 0);

    b.Rewind();
    EXPECT_EQ(b.GetPosition(), 0);
    EXPECT_EQ(b.GetLimit(), 4);
    b.Clear();
    EXPECT_EQ(b.GetLimit(), 6);
    EXPECT_EQ(b.GetPointer()[0], 'a');  // Clear does not erase
}

TEST(ByteBufferTest, AbsoluteAccessIgnoresPositionButNotLimit) {
    ByteBuffer b;
    b.Construct(4);
    b.SetPosition(2);
    // The absolute form writes at the given index without moving the position, even at an index
    // below it.
    ASSERT_EQ(b.SetByte(0, 0x41), E_SUCCESS);
    ASSERT_EQ(b.SetByte(3, 0x44), E_SUCCESS);
    EXPECT_EQ(b.GetPosition(), 2);
    byte v = 0;
    ASSERT_EQ(b.GetByte(3, v), E_SUCCESS);
    EXPECT_EQ(v, 0x44);
    b.SetLimit(3);
    // Index 3 lies inside the capacity 4 but not below the limit 3, so the absolute forms refuse
    // it.
    EXPECT_EQ(b.SetByte(3, 1), E_OUT_OF_RANGE);
    EXPECT_EQ(b.GetByte(3, v), E_OUT_OF_RANGE);
    EXPECT_EQ(b.GetByte(-1, v), E_OUT_OF_RANGE);
    EXPECT_EQ(v, 0x44);
    EXPECT_EQ(b.GetPointer()[3], 0x44);
}

TEST(ByteBufferTest, RefusedCallsLeaveTheBufferUntouched) {
    ByteBuffer b;
    b.Construct(4);
    const byte data[] = {1, 2, 3, 4, 5};
    // After writing 2 bytes the position is 2, and 2 bytes remain before the limit 4.
    b.SetArray(data, 0, 2);
    const State before = Snapshot(b);

    byte out[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    EXPECT_EQ(b.SetArray(data, 0, 3), E_OVERFLOW);  // only 2 remain
    EXPECT_EQ(b.GetArray(out, 0, 3), E_UNDERFLOW);
    EXPECT_EQ(b.SetArray(nullptr, 0, 1), E_INVALID_ARG);
    EXPECT_EQ(b.GetArray(nullptr, 0, 1), E_INVALID_ARG);
    EXPECT_EQ(b.SetArray(data, -1, 1), E_OUT_OF_RANGE);
    EXPECT_EQ(b.SetArray(data, 0, -1), E_OUT_OF_RANGE);
    EXPECT_EQ(b.SetPosition(5), E_OUT_OF_RANGE);
    EXPECT_EQ(b.SetPosition(-1), E_OUT_OF_RANGE);
    EXPECT_EQ(b.SetLimit(5), E_OUT_OF_RANGE);
    EXPECT_EQ(b.SetLimit(-1), E_OUT_OF_RANGE);
    // Expanding to the current capacity is refused.
    EXPECT_EQ(b.ExpandCapacity(4), E_INVALID_ARG);
    EXPECT_EQ(b.Reset(), E_INVALID_OPERATION);  // no mark
    ExpectSame(before, Snapshot(b));
    EXPECT_EQ(out[0], 7);

    b.SetPosition(4);
    EXPECT_EQ(b.SetByte(static_cast<byte>(9)), E_OVERFLOW);
    EXPECT_EQ(b.GetPosition(), 4);
}

TEST(ByteBufferTest, LimitBelowPositionPullsThePositionBack) {
    ByteBuffer b;
    b.Construct(10);
    b.SetPosition(8);
    b.Mark();
    // The new limit 5 is below the position 8 and the mark, so the position drops to 5 and the
    // mark is discarded.
    ASSERT_EQ(b.SetLimit(5), E_SUCCESS);
    EXPECT_EQ(b.GetPosition(), 5);
    EXPECT_EQ(b.GetRemaining(), 0);
    EXPECT_EQ(b.Reset(), E_INVALID_OPERATION);  // the mark past the limit was dropped
    b.SetPosition(2);
    b.Mark();
    b.SetPosition(4);
    ASSERT_EQ(b.Reset(), E_SUCCESS);
    EXPECT_EQ(b.GetPosition(), 2);
}

TEST(ByteBufferTest, CopyFromTakesTheSourcesRemainingAtThePosition) {
    ByteBuffer src;
    src.Construct(5);
    const byte data[] = {10, 11, 12, 13, 14};
    src.SetArray(data, 0, 5);
    src.SetPosition(1);
    src.SetLimit(4);  // remaining 11, 12, 13

    ByteBuffer dst;
    dst.Construct(6);
    dst.SetPosition(2);
    // src offers its remaining bytes 11, 12, 13 (positions 1 to 3); they land in dst at 2 to 4,
    // and both positions advance by 3.
    ASSERT_EQ(dst.CopyFrom(src), E_SUCCESS);
    EXPECT_EQ(dst.GetPosition(), 5);
    EXPECT_EQ(src.GetPosition(), 4);
    const std::vector<byte> expected = {0, 0, 11, 12, 13, 0};
    EXPECT_EQ(std::vector<byte>(dst.GetPointer(), dst.GetPointer() + 6), expected);

    // Not enough room: nothing moves on either side.
    src.SetPosition(0);
    const State dstBefore = Snapshot(dst);
    // src now has 4 bytes remaining but dst has only 1 (limit 6, position 5).
    EXPECT_EQ(dst.CopyFrom(src), E_OVERFLOW);
    ExpectSame(dstBefore, Snapshot(dst));
    EXPECT_EQ(src.GetPosition(), 0);
    EXPECT_EQ(dst.CopyFrom(dst), E_INVALID_ARG);
}

TEST(ByteBufferTest, CopyConstructAndExpandKeepContent) {
    ByteBuffer a;
    a.Construct(3);
    const byte data[] = {1, 2, 3};
    a.SetArray(data, 0, 3);
    a.SetPosition(1);

    ByteBuffer copy;
    // Construct(other) copies capacity, position, limit and content into new storage.
    ASSERT_EQ(copy.Construct(a), E_SUCCESS);
    EXPECT_EQ(copy.GetCapacity(), 3);
    EXPECT_EQ(copy.GetPosition(), 1);
    EXPECT_EQ(copy.GetLimit(), 3);
    copy.SetByte(0, 99);
    EXPECT_EQ(a.GetPointer()[0], 1);  // independent storage
    EXPECT_NE(copy.GetPointer(), a.GetPointer());

    // Growing keeps the position, moves the limit to the new capacity and zero-fills the added
    // bytes.
    ASSERT_EQ(a.ExpandCapacity(6), E_SUCCESS);
    EXPECT_EQ(a.GetCapacity(), 6);
    EXPECT_EQ(a.GetPosition(), 1);
    EXPECT_EQ(a.GetLimit(), 6);
    const std::vector<byte> expected = {1, 2, 3, 0, 0, 0};
    EXPECT_EQ(std::vector<byte>(a.GetPointer(), a.GetPointer() + 6), expected);
}

TEST(ByteBufferTest, EqualityComparesRemainingBytes) {
    ByteBuffer a, b;
    a.Construct(4);
    b.Construct(6);
    const byte data[] = {5, 6, 7};
    a.SetArray(data, 0, 3);
    b.SetPosition(2);
    b.SetArray(data, 0, 3);
    a.Flip();
    b.SetLimit(5);
    b.SetPosition(2);
    // a reads 5, 6, 7 from positions 0 to 2; b reads the same bytes from 2 to 4, so capacity and
    // offset do not matter, only the remaining bytes.
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // Index 4 is the last byte of b's remaining range, so the sequences now differ.
    b.SetByte(4, 8);
    EXPECT_FALSE(a == b);
}

TEST(ByteBufferTest, UnconstructedBufferFailsCleanly) {
    ByteBuffer b;
    byte v = 3;
    EXPECT_EQ(b.GetCapacity(), 0);
    EXPECT_EQ(b.GetPointer(), nullptr);
    // Capacity 0 means no room to write or read.
    EXPECT_EQ(b.SetByte(v), E_OVERFLOW);
    EXPECT_EQ(b.GetByte(v), E_UNDERFLOW);
    EXPECT_EQ(b.GetByte(0, v), E_OUT_OF_RANGE);
    EXPECT_EQ(v, 3);
    // Flip and Clear on an unconstructed buffer leave it with nothing remaining.
    b.Flip();
    b.Clear();
    EXPECT_EQ(b.GetRemaining(), 0);
}

}  // namespace
