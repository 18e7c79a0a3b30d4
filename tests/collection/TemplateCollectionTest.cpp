// The typed collections (ArrayListT, HashMapT) as a JSON object or array
// would use them: pointer keys matched by content, insertion order, failures
// that leave outputs alone.
#include <Tizen/Base/Collection.h>
#include <Tizen/Base/Integer.h>
#include <Tizen/Base/String.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace {

TEST(HashMapTTest, StringPointerKeysMatchByContent) {
    String a(L"alpha"), b(L"beta"), dupe(L"alpha");
    Integer one(1), two(2), three(3);
    HashMapT<const String*, Integer*> map;
    ASSERT_EQ(map.Construct(), E_SUCCESS);
    ASSERT_EQ(map.Add(&b, &two), E_SUCCESS);
    ASSERT_EQ(map.Add(&a, &one), E_SUCCESS);
    EXPECT_EQ(map.Add(&dupe, &three), E_OBJ_ALREADY_EXIST);
    EXPECT_EQ(map.GetCount(), 2);

    String probe(L"alpha");
    Integer* pValue = nullptr;
    ASSERT_EQ(map.GetValue(&probe, pValue), E_SUCCESS);
    EXPECT_EQ(pValue, &one);  // the first value stayed

    String missing(L"Alpha");
    pValue = &three;
    EXPECT_EQ(map.GetValue(&missing, pValue), E_OBJ_NOT_FOUND);
    EXPECT_EQ(pValue, &three);
    bool found = true;
    map.ContainsKey(&missing, found);
    EXPECT_FALSE(found);

    // Enumeration in insertion order, keys and values together.
    std::unique_ptr<IMapEnumeratorT<const String*, Integer*>> pEnum(map.GetMapEnumeratorN());
    ASSERT_NE(pEnum, nullptr);
    const String* pKey = nullptr;
    EXPECT_EQ(pEnum->GetKey(pKey), E_INVALID_OPERATION);
    std::vector<std::string> keys;
    std::vector<int> values;
    while (pEnum->MoveNext() == E_SUCCESS) {
        ASSERT_EQ(pEnum->GetKey(pKey), E_SUCCESS);
        ASSERT_EQ(pEnum->GetValue(pValue), E_SUCCESS);
        MapEntryT<const String*, Integer*> entry;
        ASSERT_EQ(pEnum->GetCurrent(entry), E_SUCCESS);
        EXPECT_EQ(entry.GetKey(), pKey);
        keys.push_back(pKey->ToUtf8());
        values.push_back(pValue->ToInt());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"beta", "alpha"}));
    EXPECT_EQ(values, (std::vector<int>{2, 1}));

    std::unique_ptr<IListT<const String*>> pKeys(map.GetKeysN());
    std::unique_ptr<IListT<Integer*>> pValues(map.GetValuesN());
    ASSERT_EQ(pKeys->GetCount(), 2);
    const String* pFirst = nullptr;
    ASSERT_EQ(pKeys->GetAt(0, pFirst), E_SUCCESS);
    EXPECT_EQ(pFirst, &b);
    Integer* pSecond = nullptr;
    ASSERT_EQ(pValues->GetAt(1, pSecond), E_SUCCESS);
    EXPECT_EQ(pSecond, &one);

    ASSERT_EQ(map.Remove(&probe), E_SUCCESS);
    EXPECT_EQ(pEnum->MoveNext(), E_INVALID_OPERATION);  // stale after the change
    EXPECT_EQ(map.Remove(&probe), E_OBJ_NOT_FOUND);
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(HashMapTTest, PlainKeysAndManyEntries) {
    HashMapT<int, int> map;
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(map.Add(i, i * i), E_SUCCESS);
    EXPECT_EQ(map.Add(5, 0), E_OBJ_ALREADY_EXIST);
    ASSERT_EQ(map.SetValue(5, -5), E_SUCCESS);
    EXPECT_EQ(map.SetValue(5000, 1), E_OBJ_NOT_FOUND);
    int v = 0;
    ASSERT_EQ(map.GetValue(5, v), E_SUCCESS);
    EXPECT_EQ(v, -5);
    ASSERT_EQ(map.GetValue(999, v), E_SUCCESS);
    EXPECT_EQ(v, 998001);
    map.RemoveAll();
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_EQ(map.GetValue(5, v), E_OBJ_NOT_FOUND);
    EXPECT_EQ(v, 998001);
}

TEST(ArrayListTTest, IndexingEnumerationAndRefusals) {
    ArrayListT<int> list;
    ASSERT_EQ(list.Construct(4), E_SUCCESS);
    for (int i : {10, 20, 40}) list.Add(i);
    ASSERT_EQ(list.InsertAt(30, 2), E_SUCCESS);
    EXPECT_EQ(list.InsertAt(99, 5), E_OUT_OF_RANGE);
    int v = -1;
    EXPECT_EQ(list.GetAt(4, v), E_OUT_OF_RANGE);
    EXPECT_EQ(list.GetAt(-1, v), E_OUT_OF_RANGE);
    EXPECT_EQ(v, -1);
    int index = -1;
    ASSERT_EQ(list.IndexOf(30, index), E_SUCCESS);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(list.Remove(77), E_OBJ_NOT_FOUND);

    std::unique_ptr<IEnumeratorT<int>> pEnum(list.GetEnumeratorN());
    std::vector<int> seen;
    while (pEnum->MoveNext() == E_SUCCESS) {
        ASSERT_EQ(pEnum->GetCurrent(v), E_SUCCESS);
        seen.push_back(v);
    }
    EXPECT_EQ(seen, (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(pEnum->GetCurrent(v), E_INVALID_OPERATION);
    ASSERT_EQ(list.RemoveAt(0), E_SUCCESS);
    EXPECT_EQ(pEnum->Reset(), E_INVALID_OPERATION);
    EXPECT_EQ(list.GetCount(), 3);
}

}  // namespace
