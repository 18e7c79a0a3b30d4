// Lists and maps: ownership through deleters, indexing, enumeration, and the
// map's duplicate-key rule.
#include <Tizen/Base/Collection.h>
#include <Tizen/Base/Integer.h>
#include <Tizen/Base/String.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace {

// Counts live instances, so a test sees exactly what a collection deleted.
class Counted : public Object {
public:
    // Every construction counts up and every destruction counts down, including temporaries used
    // as search probes.
    explicit Counted(int id) : id(id) { ++alive; }
    ~Counted() override { --alive; }
    // Two Counted objects are equal when their ids match, so a fresh probe finds a stored item.
    bool Equals(const Object& obj) const override {
        const auto* p = dynamic_cast<const Counted*>(&obj);
        return p != nullptr && p->id == id;
    }
    // Hashing by id gives equal objects equal hashes, as HashMap lookups need.
    int GetHashCode() const override { return id; }
    int id;
    // Shared by all instances; SetUp clears it before each test.
    static int alive;
};
int Counted::alive = 0;

class CountedTest : public ::testing::Test {
protected:
    void SetUp() override { Counted::alive = 0; }
    // Runs after the test body and its locals are gone, so any item a collection should have
    // deleted and did not shows up here.
    void TearDown() override { EXPECT_EQ(Counted::alive, 0) << "leaked or kept items"; }
};

// Drains the enumerator from wherever it stands until the first non-success result, so a stale or
// finished enumerator yields fewer ids; each item is assumed to be a Counted.
std::vector<int> Ids(IEnumerator& e) {
    std::vector<int> ids;
    while (e.MoveNext() == E_SUCCESS) {
        ids.push_back(static_cast<Counted*>(e.GetCurrent())->id);
    }
    return ids;
}

// ---- Behaviour shared by both lists --------------------------------------

template <typename L>
class ListTest : public CountedTest {};
using ListTypes = ::testing::Types<ArrayList, LinkedList>;
// Each typed test below runs once with ArrayList and once with LinkedList.
TYPED_TEST_SUITE(ListTest, ListTypes);

TYPED_TEST(ListTest, DefaultDeleterLeavesItemsToTheCaller) {
    std::vector<std::unique_ptr<Counted>> mine;
    {
        // A default-constructed list uses NoOpDeleter, so it only borrows the pointers that mine
        // owns.
        TypeParam list;
        for (int i = 0; i < 3; ++i) {
            mine.emplace_back(new Counted(i));
            ASSERT_EQ(list.Add(mine.back().get()), E_SUCCESS);
        }
        EXPECT_EQ(list.GetDeleter(), &NoOpDeleter);
        ASSERT_EQ(list.RemoveAt(0), E_SUCCESS);
        list.RemoveAll();
        EXPECT_EQ(list.GetCount(), 0);
        ASSERT_EQ(list.Add(mine[0].get()), E_SUCCESS);
    }  // destructor: still nothing deleted
    // The list deleted none of the three; mine frees them when the test ends.
    EXPECT_EQ(Counted::alive, 3);
}

TYPED_TEST(ListTest, SingleObjectDeleterOwnsEveryRemovalRoad) {
    // With SingleObjectDeleter the list deletes each item it drops, and the rest at its
    // destruction.
    TypeParam list(SingleObjectDeleter);
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(list.Add(new Counted(i)), E_SUCCESS);
    }
    ASSERT_EQ(list.RemoveAt(0), E_SUCCESS);  // deletes 0
    EXPECT_EQ(Counted::alive, 5);
    ASSERT_EQ(list.Remove(Counted(1)), E_SUCCESS);         // deletes 1 (found by Equals)
    EXPECT_EQ(Counted::alive, 4);                          // the probe is gone too
    // After removing 0 and 1 the list is 2, 3, 4, 5, so index 0 holds 2.
    ASSERT_EQ(list.SetAt(new Counted(20), 0), E_SUCCESS);  // replaces and deletes 2
    // Starting at index 1 with count 2 on 20, 3, 4, 5 removes 3 and 4, leaving 20 and 5.
    ASSERT_EQ(list.RemoveItems(1, 2), E_SUCCESS);          // deletes 3 and 4
    EXPECT_EQ(Counted::alive, 2);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(static_cast<Counted*>(list.GetAt(0))->id, 20);
    EXPECT_EQ(static_cast<Counted*>(list.GetAt(1))->id, 5);
    // The destructor deletes the rest (TearDown checks).
}

TYPED_TEST(ListTest, SwitchingToDeletingBeforeClearingFreesTheItems) {
    TypeParam list;
    list.Add(new Counted(1));
    list.Add(new Counted(2));
    // The new deleter applies to items added earlier, so RemoveAll deletes both.
    list.SetDeleter(SingleObjectDeleter);
    EXPECT_EQ(list.GetDeleter(), &SingleObjectDeleter);
    list.RemoveAll();
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(list.GetCount(), 0);
}

TYPED_TEST(ListTest, LegacyRemoveAllTrueDeletesWhateverTheDeleter) {
    TypeParam list;  // no-op deleter
    list.Add(new Counted(1));
    list.Add(new Counted(2));
    list.RemoveAll(true);
    EXPECT_EQ(Counted::alive, 0);

    Counted kept(3);
    list.Add(&kept);
    // kept lives on the stack; the no-op deleter must not touch it.
    list.RemoveAll(false);  // applies the (no-op) deleter
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(list.GetCount(), 0);
}

TYPED_TEST(ListTest, OutOfRangeIndexesFailAndChangeNothing) {
    TypeParam list(SingleObjectDeleter);
    list.Add(new Counted(0));
    list.Add(new Counted(1));
    for (int index : {-1, 2, 100}) {
        // Clearing the last result first proves the failing GetAt set E_OUT_OF_RANGE itself.
        SetLastResult(E_SUCCESS);
        EXPECT_EQ(list.GetAt(index), nullptr) << index;
        EXPECT_EQ(GetLastResult(), E_OUT_OF_RANGE) << index;
        const TypeParam& constList = list;
        EXPECT_EQ(constList.GetAt(index), nullptr);
        EXPECT_EQ(list.RemoveAt(index), E_OUT_OF_RANGE);
        // A refused SetAt does not take ownership, so the test deletes the item.
        Counted* pRefused = new Counted(9);
        EXPECT_EQ(list.SetAt(pRefused, index), E_OUT_OF_RANGE);
        delete pRefused;
    }
    EXPECT_EQ(list.InsertAt(new Counted(7), 2), E_SUCCESS);  // index == count appends
    Counted refused(8);
    // The count is now 3, so index 4 is past the allowed append position.
    EXPECT_EQ(list.InsertAt(&refused, 4), E_OUT_OF_RANGE);
    // Indices 1 to 3 are asked for, but the last index is 2.
    EXPECT_EQ(list.RemoveItems(1, 3), E_OUT_OF_RANGE);
    EXPECT_EQ(list.Add(nullptr), E_INVALID_ARG);
    // Items 2 and 3 are asked for, but index 3 does not exist.
    EXPECT_EQ(list.GetItemsN(2, 2), nullptr);
    EXPECT_EQ(GetLastResult(), E_OUT_OF_RANGE);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_NE(list.GetAt(1), nullptr);
    EXPECT_EQ(GetLastResult(), E_SUCCESS);
}

TYPED_TEST(ListTest, InsertIndexAndSlice) {
    TypeParam list(SingleObjectDeleter);
    for (int i : {0, 1, 3}) list.Add(new Counted(i));
    // 2 goes before 3, then -1 at the front, giving -1, 0, 1, 2, 3.
    ASSERT_EQ(list.InsertAt(new Counted(2), 2), E_SUCCESS);
    ASSERT_EQ(list.InsertAt(new Counted(-1), 0), E_SUCCESS);

    int index = 42;
    EXPECT_EQ(list.IndexOf(Counted(2), index), E_SUCCESS);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(list.IndexOf(Counted(99), index), E_OBJ_NOT_FOUND);
    // A failed IndexOf leaves the index from the previous call.
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(list.Contains(Counted(3)));
    EXPECT_FALSE(list.Contains(Counted(4)));

    std::unique_ptr<IList> pSlice(list.GetItemsN(1, 3));  // shares items, owns none
    ASSERT_NE(pSlice, nullptr);
    std::unique_ptr<IEnumerator> pEnum(pSlice->GetEnumeratorN());
    EXPECT_EQ(Ids(*pEnum), (std::vector<int>{0, 1, 2}));
    pSlice.reset();
    EXPECT_EQ(Counted::alive, 5);

    pEnum.reset(list.GetEnumeratorN());
    EXPECT_EQ(Ids(*pEnum), (std::vector<int>{-1, 0, 1, 2, 3}));
}

TYPED_TEST(ListTest, EnumeratorWalksOnceAndStopsAfterAChange) {
    TypeParam list(SingleObjectDeleter);
    std::unique_ptr<IEnumerator> pEmpty(list.GetEnumeratorN());
    EXPECT_EQ(pEmpty->MoveNext(), E_OUT_OF_RANGE);

    for (int i = 0; i < 3; ++i) list.Add(new Counted(i));
    std::unique_ptr<IEnumerator> pEnum(list.GetEnumeratorN());
    ASSERT_NE(pEnum, nullptr);
    // Before the first MoveNext there is no current item; GetCurrent returns null and sets
    // E_INVALID_OPERATION.
    EXPECT_EQ(pEnum->GetCurrent(), nullptr);  // before the first item
    EXPECT_EQ(GetLastResult(), E_INVALID_OPERATION);
    EXPECT_EQ(Ids(*pEnum), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(pEnum->MoveNext(), E_OUT_OF_RANGE);  // stays at the end
    EXPECT_EQ(pEnum->GetCurrent(), nullptr);
    ASSERT_EQ(pEnum->Reset(), E_SUCCESS);
    EXPECT_EQ(Ids(*pEnum), (std::vector<int>{0, 1, 2}));

    pEnum->Reset();
    ASSERT_EQ(pEnum->MoveNext(), E_SUCCESS);
    list.RemoveAt(0);  // the enumerator's view is stale now
    EXPECT_EQ(pEnum->GetCurrent(), nullptr);
    // The RemoveAt makes the enumerator refuse both to step and to reset.
    EXPECT_EQ(pEnum->MoveNext(), E_INVALID_OPERATION);
    EXPECT_EQ(pEnum->Reset(), E_INVALID_OPERATION);
}

TYPED_TEST(ListTest, AddItemsSharesTheOtherCollectionsItems) {
    TypeParam source(SingleObjectDeleter);
    for (int i = 0; i < 3; ++i) source.Add(new Counted(i));
    ArrayList copy;  // no-op: source keeps ownership
    ASSERT_EQ(copy.AddItems(source), E_SUCCESS);
    ASSERT_EQ(copy.AddItems(copy), E_SUCCESS);  // itself: doubles, no endless loop
    std::unique_ptr<IEnumerator> pEnum(copy.GetEnumeratorN());
    EXPECT_EQ(Ids(*pEnum), (std::vector<int>{0, 1, 2, 0, 1, 2}));
    // Same pointer: AddItems shares the objects without copying them.
    EXPECT_EQ(copy.GetAt(1), source.GetAt(1));
}

TEST(ArrayListConstruct, CapacityRules) {
    ArrayList list;
    EXPECT_EQ(list.Construct(-1), E_INVALID_ARG);
    EXPECT_EQ(list.Construct(), E_SUCCESS);
    EXPECT_GE(list.GetCapacity(), 10);
    Integer one(1);
    // one lives on the stack; the list's default deleter leaves it alone.
    list.Add(&one);
    EXPECT_EQ(list.SetCapacity(0), E_INVALID_ARG);  // below the count
    EXPECT_EQ(list.GetCount(), 1);
}

// ---- HashMap --------------------------------------------------------------

class HashMapTest : public CountedTest {};

TEST_F(HashMapTest, DuplicateKeyIsRefusedAndTheFirstValueStays) {
    HashMap map(SingleObjectDeleter);
    // Initial capacity 16 and load factor 0.75.
    ASSERT_EQ(map.Construct(16, 0.75f), E_SUCCESS);
    auto* pFirst = new Counted(1);
    ASSERT_EQ(map.Add(new String(L"name"), pFirst), E_SUCCESS);

    auto* pKey = new String(L"name");  // equal content, different object
    auto* pSecond = new Counted(2);
    // The key is a different object with equal text, so the map compares keys by content.
    EXPECT_EQ(map.Add(pKey, pSecond), E_OBJ_ALREADY_EXIST);
    EXPECT_EQ(map.GetCount(), 1);
    EXPECT_EQ(map.GetValue(String(L"name")), pFirst);
    // The caller still owns what was refused; the map deletes only its own.
    delete pKey;
    delete pSecond;
    // Only pFirst is a Counted still alive; the map deletes it and its key at destruction, which
    // TearDown checks.
    EXPECT_EQ(Counted::alive, 1);
}

TEST_F(HashMapTest, StringKeysMatchByContentCaseSensitively) {
    HashMap map(SingleObjectDeleter);
    map.Construct();
    ASSERT_EQ(map.Add(new String(L"Key"), new Counted(1)), E_SUCCESS);
    ASSERT_EQ(map.Add(new String(L"key"), new Counted(2)), E_SUCCESS);
    // Stored from a wide literal; the lookup below uses the UTF-8 bytes of the same text, which
    // must give an equal String.
    ASSERT_EQ(map.Add(new String(L"\u00e9t\u00e9"), new Counted(3)), E_SUCCESS);
    EXPECT_EQ(map.GetCount(), 3);

    String probe(L"key");
    EXPECT_EQ(static_cast<Counted*>(map.GetValue(probe))->id, 2);
    EXPECT_EQ(static_cast<Counted*>(map.GetValue(String("\xc3\xa9t\xc3\xa9")))->id, 3);  // UTF-8 form
    bool found = false;
    EXPECT_EQ(map.ContainsKey(String(L"Key"), found), E_SUCCESS);
    EXPECT_TRUE(found);
    // ContainsKey succeeds whether or not the key is present and reports through found; "KEY"
    // matches neither stored spelling.
    EXPECT_EQ(map.ContainsKey(String(L"KEY"), found), E_SUCCESS);
    EXPECT_FALSE(found);

    SetLastResult(E_SUCCESS);
    const IMap& view = map;  // read-only use, as a request's extra data is read
    // The const GetValue reports a missing key both by null and through the last result.
    EXPECT_EQ(view.GetValue(String(L"KEY")), nullptr);
    EXPECT_EQ(GetLastResult(), E_OBJ_NOT_FOUND);
}

TEST_F(HashMapTest, RemoveAndReplaceGoThroughTheDeleter) {
    HashMap map(SingleObjectDeleter);
    // Counted keys work because their Equals and GetHashCode follow the id.
    map.Add(new Counted(1), new Counted(101));
    map.Add(new Counted(2), new Counted(102));
    EXPECT_EQ(Counted::alive, 4);

    EXPECT_EQ(map.Remove(Counted(1)), E_SUCCESS);  // key and value deleted
    EXPECT_EQ(Counted::alive, 2);
    EXPECT_EQ(map.Remove(Counted(1)), E_OBJ_NOT_FOUND);

    EXPECT_EQ(map.SetValue(Counted(2), new Counted(202)), E_SUCCESS);  // 102 deleted
    EXPECT_EQ(Counted::alive, 2);
    EXPECT_EQ(static_cast<Counted*>(map.GetValue(Counted(2)))->id, 202);
    Counted stray(5);
    // The key 9 is absent, so the map refuses and does not take stray.
    EXPECT_EQ(map.SetValue(Counted(9), &stray), E_OBJ_NOT_FOUND);
    EXPECT_EQ(map.Add(nullptr, &stray), E_INVALID_ARG);
    EXPECT_EQ(map.Add(&stray, nullptr), E_INVALID_ARG);

    // Removing with the stored key object itself is safe.
    Object* pStoredKey = nullptr;
    {
        // The enumerator is destroyed at the end of this block, before Remove changes the map.
        std::unique_ptr<IMapEnumerator> pEnum(map.GetMapEnumeratorN());
        ASSERT_EQ(pEnum->MoveNext(), E_SUCCESS);
        pStoredKey = pEnum->GetKey();
    }
    // pStoredKey is the map's own key object, which this Remove deletes through the deleter; the
    // pointer must not be used afterwards.
    EXPECT_EQ(map.Remove(*pStoredKey), E_SUCCESS);
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_EQ(Counted::alive, 1);  // only the stray
}

TEST_F(HashMapTest, DefaultDeleterAndLegacyRemoveAll) {
    Counted k1(1), v1(11), k2(2), v2(12);
    {
        // The default map uses the no-op deleter, so the stack objects are only borrowed.
        HashMap map;
        map.Add(&k1, &v1);
        map.Add(&k2, &v2);
        EXPECT_EQ(map.Remove(k1), E_SUCCESS);
        map.RemoveAll();
        map.Add(&k1, &v1);
    }
    EXPECT_EQ(Counted::alive, 4);

    HashMap map;
    map.Add(new Counted(3), new Counted(13));
    // RemoveAll(true) deletes the new key and value despite the no-op deleter, taking the count
    // from 6 back to 4.
    map.RemoveAll(true);
    EXPECT_EQ(Counted::alive, 4);
    EXPECT_EQ(map.GetCount(), 0);
}

TEST_F(HashMapTest, EnumerationKeysAndValuesFollowInsertionOrder) {
    HashMap map(SingleObjectDeleter);
    const std::vector<int> order = {5, 3, 9, 1, 7};
    // Keys go in unsorted; each value is 100 plus its key.
    for (int k : order) map.Add(new Counted(k), new Counted(100 + k));

    std::unique_ptr<IMapEnumerator> pEnum(map.GetMapEnumeratorN());
    ASSERT_NE(pEnum, nullptr);
    EXPECT_EQ(pEnum->GetKey(), nullptr);
    std::vector<int> keys, values;
    while (pEnum->MoveNext() == E_SUCCESS) {
        // GetCurrent yields a MapEntry holding the same key and value pointers as GetKey and
        // GetValue.
        auto* pEntry = static_cast<MapEntry*>(pEnum->GetCurrent());
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->GetKey(), pEnum->GetKey());
        EXPECT_EQ(pEntry->GetValue(), pEnum->GetValue());
        keys.push_back(static_cast<Counted*>(pEnum->GetKey())->id);
        values.push_back(static_cast<Counted*>(pEnum->GetValue())->id);
    }
    // Enumeration follows insertion order, not key order.
    EXPECT_EQ(keys, order);
    EXPECT_EQ(values, (std::vector<int>{105, 103, 109, 101, 107}));

    std::unique_ptr<IList> pKeys(map.GetKeysN());
    std::unique_ptr<IList> pValues(map.GetValuesN());
    ASSERT_EQ(pKeys->GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(static_cast<Counted*>(pKeys->GetAt(i))->id, order[static_cast<size_t>(i)]);
        // The values list lines up with the keys list index by index.
        EXPECT_EQ(pValues->GetAt(i), map.GetValue(*pKeys->GetAt(i)));
    }
    pKeys.reset();  // the lists own nothing
    pValues.reset();
    // Five keys and five values, none deleted by dropping the lists.
    EXPECT_EQ(Counted::alive, 10);

    // A change makes the enumerator refuse to go on.
    pEnum->Reset();
    map.Remove(Counted(5));
    EXPECT_EQ(pEnum->MoveNext(), E_INVALID_OPERATION);
    EXPECT_EQ(pEnum->GetValue(), nullptr);
}

TEST_F(HashMapTest, ManyKeysSurviveGrowthAndRemoval) {
    HashMap map(SingleObjectDeleter);
    // 2000 entries from a capacity of 16 at load factor 0.75 force the map to grow several times.
    map.Construct(16, 0.75f);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(map.Add(new Integer(i), new Counted(i)), E_SUCCESS);
    }
    for (int i = 0; i < 2000; i += 2) {
        // Temporary Integer probes find the stored Integer keys by value; every even key and its
        // value are deleted.
        ASSERT_EQ(map.Remove(Integer(i)), E_SUCCESS);
    }
    EXPECT_EQ(map.GetCount(), 1000);
    EXPECT_EQ(Counted::alive, 1000);
    for (int i = 0; i < 2000; ++i) {
        const Object* pValue = map.GetValue(Integer(i));
        if (i % 2 == 0) {
            EXPECT_EQ(pValue, nullptr);
        } else {
            ASSERT_NE(pValue, nullptr);
            EXPECT_EQ(static_cast<const Counted*>(pValue)->id, i);
        }
    }
    // found starts true so a false result shows ContainsValue wrote it; values are matched through
    // Counted::Equals.
    bool found = true;
    map.ContainsValue(Counted(4), found);
    EXPECT_FALSE(found);
    map.ContainsValue(Counted(5), found);
    EXPECT_TRUE(found);
}

TEST_F(HashMapTest, ConstructFromAnotherMapSharesItsPairs) {
    HashMap source(SingleObjectDeleter);
    source.Add(new String(L"a"), new Counted(1));
    source.Add(new String(L"b"), new Counted(2));
    HashMap copy;
    // The copy holds the same key and value pointers; its no-op deleter leaves them to source.
    ASSERT_EQ(copy.Construct(source), E_SUCCESS);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetValue(String(L"b")), source.GetValue(String(L"b")));
    EXPECT_EQ(copy.Construct(-1, 0.75f), E_INVALID_ARG);
    EXPECT_EQ(copy.Construct(16, 0.0f), E_INVALID_ARG);
}

TEST(MapEntryTest, EqualWhenKeyAndValueAreEqual) {
    String k1(L"k"), k2(L"k"), v1(L"v"), v2(L"w");
    // Different key objects with equal text make equal entries; a different value does not.
    EXPECT_TRUE(MapEntry(k1, v1).Equals(MapEntry(k2, v1)));
    EXPECT_FALSE(MapEntry(k1, v1).Equals(MapEntry(k1, v2)));
    EXPECT_EQ(MapEntry(k1, v1).GetHashCode(), MapEntry(k2, v1).GetHashCode());
}

}  // namespace
