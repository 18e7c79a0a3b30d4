// JSON: parsing from a reply-file buffer, walking objects and arrays in document
// order, number text, and invalid input.
#include <Tizen/Web/Json.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Web::Json;

namespace {

// As the programs read a reply: a buffer one byte longer than the file, position at the end.
std::unique_ptr<ByteBuffer> ReplyBuffer(const std::string& text) {
    std::unique_ptr<ByteBuffer> b(new ByteBuffer());
    // The capacity leaves one spare byte after the text, as the programs' reply buffers have.
    // SetArray copies the text from index 0, so that spare byte is the last byte of storage, and
    // it follows the closing brace.
    b->Construct(static_cast<int>(text.size()) + 1);
    b->SetArray(reinterpret_cast<const byte*>(text.data()), 0, static_cast<int>(text.size()));
    return b;
}

std::unique_ptr<IJsonValue> Parse(const std::string& text) {
    // The temporary buffer lives until the end of this full expression, so it outlasts ParseN. The
    // caller owns the returned value, which is null when parsing fails.
    return std::unique_ptr<IJsonValue>(JsonParser::ParseN(*ReplyBuffer(text)));
}

// Flattens a value the way the reply readers do: "name=value" for scalar members, nested
// objects and arrays in place.
void Flatten(IJsonValue* v, const String& name, std::string& out) {
    // Members of an object pass their own key down as the name, while elements of an array reuse
    // the array's name. So "list":[1,true] yields "list=1;list=true;", and an object inside the
    // array yields its own keys. The root is flattened with an empty name.
    switch (v->GetType()) {
        case JSON_TYPE_OBJECT: {
            std::unique_ptr<JsonMapEnumerator> e(static_cast<JsonObject*>(v)->GetMapEnumeratorN());
            // MoveNext ends the loop at the last member. The enumerator belongs to this function
            // and is freed by unique_ptr when the case ends.
            while (e->MoveNext() == E_SUCCESS) {
                const String* key = nullptr;
                IJsonValue* child = nullptr;
                // A failing ASSERT inside this void helper returns only from the current call. The
                // calls further up the recursion keep going, and the test still reports the
                // failure.
                ASSERT_EQ(E_SUCCESS, e->GetKey(key));
                ASSERT_EQ(E_SUCCESS, e->GetValue(child));
                Flatten(child, *key, out);
            }
            break;
        }
        case JSON_TYPE_ARRAY: {
            std::unique_ptr<JsonEnumerator> e(static_cast<JsonArray*>(v)->GetEnumeratorN());
            while (e->MoveNext() == E_SUCCESS) {
                IJsonValue* child = nullptr;
                ASSERT_EQ(E_SUCCESS, e->GetCurrent(child));
                Flatten(child, name, out);
            }
            break;
        }
        case JSON_TYPE_STRING: out += name.ToUtf8() + "=" + static_cast<JsonString*>(v)->ToUtf8() + ";"; break;
        case JSON_TYPE_NUMBER:
            // The number is written through its ToString. So the expected text below needs the
            // 20-digit integer back digit for digit, which a double alone cannot hold.
            out += name.ToUtf8() + "=" + static_cast<JsonNumber*>(v)->ToString().ToUtf8() + ";";
            break;
        case JSON_TYPE_BOOL: out += name.ToUtf8() + "=" + static_cast<JsonBool*>(v)->ToString().ToUtf8() + ";"; break;
        case JSON_TYPE_NULL: out += name.ToUtf8() + "=null;"; break;
    }
}

TEST(JsonParserTest, WalksNestedRepliesInDocumentOrder) {
    auto root = Parse(R"({"zeta":"last?","access_token":"AT==","expires_in":14,
        "user":{"userId":"u1","name":"\ud55c\uad6d","age":-3,"ratio":0.5,"big":12345678901234567890},
        "list":[1,2.25,true,null,{"deep":"x"}],"alpha":false})");
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(E_SUCCESS, GetLastResult());
    ASSERT_EQ(JSON_TYPE_OBJECT, root->GetType());
    std::string flat;
    Flatten(root.get(), String(), flat);
    // "zeta" first and "alpha" last show that members come out in document order, not sorted by
    // key. The escaped characters of "name" appear as their UTF-8 bytes.
    EXPECT_EQ(
        "zeta=last?;access_token=AT==;expires_in=14;userId=u1;name=\xed\x95\x9c\xea\xb5\xad;age=-3;"
        "ratio=0.5;big=12345678901234567890;list=1;list=2.25;list=true;list=null;deep=x;alpha=false;",
        flat);

    auto* obj = static_cast<JsonObject*>(root.get());
    // Only the six top-level members count; the members of "user" and the array's elements do not.
    EXPECT_EQ(6, obj->GetCount());
    const String key(L"expires_in"), missing(L"nope");
    IJsonValue* v = nullptr;
    ASSERT_EQ(E_SUCCESS, obj->GetValue(&key, v));
    ASSERT_EQ(JSON_TYPE_NUMBER, v->GetType());
    EXPECT_EQ(14.0, static_cast<JsonNumber*>(v)->ToDouble());
    EXPECT_EQ(String(L"14"), static_cast<JsonNumber*>(v)->ToString());
    // A failed lookup returns E_OBJ_NOT_FOUND and leaves the out-parameter holding its earlier
    // value, which the pointer comparison checks.
    IJsonValue* untouched = v;
    EXPECT_EQ(E_OBJ_NOT_FOUND, obj->GetValue(&missing, v));
    EXPECT_EQ(untouched, v);

    // Keys and values lists in the same order as the enumerator.
    std::unique_ptr<IList> keys(obj->GetKeysN());
    std::unique_ptr<IList> values(obj->GetValuesN());
    ASSERT_EQ(6, keys->GetCount());
    ASSERT_EQ(6, values->GetCount());
    EXPECT_EQ(String(L"zeta"), *static_cast<const String*>(keys->GetAt(0)));
    EXPECT_EQ(String(L"alpha"), *static_cast<const String*>(keys->GetAt(5)));
    // GetAt of the values list returns a base pointer, so dynamic_cast checks that the first entry
    // really is a JSON value before its type is read.
    IJsonValue* first = dynamic_cast<IJsonValue*>(values->GetAt(0));
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(JSON_TYPE_STRING, first->GetType());
    EXPECT_EQ(String(L"last?"), *static_cast<JsonString*>(first));

    const String list(L"list");
    ASSERT_EQ(E_SUCCESS, obj->GetValue(&list, v));
    auto* arr = static_cast<JsonArray*>(v);
    EXPECT_EQ(5, arr->GetCount());
    IJsonValue* item = nullptr;
    ASSERT_EQ(E_SUCCESS, arr->GetAt(4, item));
    EXPECT_EQ(JSON_TYPE_OBJECT, item->GetType());
    // Valid indexes run from 0 to 4; 5, equal to the count, is out of range.
    EXPECT_EQ(E_OUT_OF_RANGE, arr->GetAt(5, item));
}

TEST(JsonParserTest, ReadsFromTheStartOfTheStorageUpToTheFirstZero) {
    auto buffer = ReplyBuffer(R"({"a":"1"})");  // position at the end, limit = capacity
    std::unique_ptr<IJsonValue> atEnd(JsonParser::ParseN(*buffer));
    ASSERT_NE(nullptr, atEnd);
    EXPECT_EQ(JSON_TYPE_OBJECT, atEnd->GetType());

    // Garbage after the first zero byte is not read.
    std::string withTail = std::string(R"(["x"])") + std::string(1, '\0') + "garbage";
    ByteBuffer b;
    b.Construct(static_cast<int>(withTail.size()));
    b.SetArray(reinterpret_cast<const byte*>(withTail.data()), 0, static_cast<int>(withTail.size()));
    // Position 3 points at '"]', which is not JSON on its own. A successful parse here therefore
    // shows that ParseN starts at index 0 whatever the position.
    b.SetPosition(3);
    std::unique_ptr<IJsonValue> cut(JsonParser::ParseN(b));
    ASSERT_NE(nullptr, cut);
    EXPECT_EQ(JSON_TYPE_ARRAY, cut->GetType());

    // No terminator at all: up to the capacity.
    ByteBuffer full;
    // A capacity of exactly four leaves no byte after "true", so the parse has to stop at the end
    // of storage.
    full.Construct(4);
    full.SetArray(reinterpret_cast<const byte*>("true"), 0, 4);
    std::unique_ptr<IJsonValue> scalar(JsonParser::ParseN(full));
    ASSERT_NE(nullptr, scalar);
    EXPECT_EQ(JSON_TYPE_BOOL, scalar->GetType());
}

TEST(JsonParserTest, InvalidInputGivesNull) {
    const std::string cases[] = {
        "",
        "{",
        R"({"a":"1",})",
        R"({"a":"1"} trailing)",
        R"({"a":"1")",  // a partial answer
        "<html>error</html>",
        std::string("{\"a\":\"\xc3\x28\"}"),            // invalid UTF-8 in a string
        std::string(600, '[') + std::string(600, ']'),  // nested too deep
    };
    for (const auto& text : cases) {
        // Resetting the last result first means each E_PARSING_FAILED below must come from this
        // parse, not from an earlier case.
        SetLastResult(E_SUCCESS);
        // Only the first 40 characters go into the failure message, which keeps the 1200-bracket
        // case readable.
        EXPECT_EQ(nullptr, Parse(text)) << text.substr(0, 40);
        EXPECT_EQ(E_PARSING_FAILED, GetLastResult()) << text.substr(0, 40);
    }
}

TEST(JsonParserTest, RepeatedKeysKeepTheFirstValue) {
    auto root = Parse(R"({"k":"first","k":{"nested":[1,2]},"j":1,"j":"two"})");
    ASSERT_NE(nullptr, root);
    auto* obj = static_cast<JsonObject*>(root.get());
    // The count is two, not four: a repeated key adds nothing, and the later object value for "k"
    // does not replace the first string.
    EXPECT_EQ(2, obj->GetCount());
    const String k(L"k");
    IJsonValue* v = nullptr;
    ASSERT_EQ(E_SUCCESS, obj->GetValue(&k, v));
    ASSERT_EQ(JSON_TYPE_STRING, v->GetType());
    EXPECT_EQ(String(L"first"), *static_cast<JsonString*>(v));
}

TEST(JsonParserTest, ObjectsBuiltByHandOwnTheirChildren) {
    JsonObject obj;
    ASSERT_EQ(E_SUCCESS, obj.Construct());
    // Keys and values given to a successful Add are heap objects, since obj keeps them from then
    // on.
    ASSERT_EQ(E_SUCCESS, obj.Add(new String(L"name"), new JsonString(L"value")));
    auto* arr = new JsonArray();
    arr->Add(new JsonNumber(1.5));
    arr->Add(new JsonNull());
    ASSERT_EQ(E_SUCCESS, obj.Add(new String(L"arr"), arr));
    String dupKey(L"name");
    JsonBool dupValue(true);
    EXPECT_EQ(E_OBJ_ALREADY_EXIST, obj.Add(&dupKey, &dupValue));  // refused: the caller keeps them
    // A null key is refused too, so the count below is still two: "name" and "arr".
    EXPECT_EQ(E_INVALID_ARG, obj.Add(nullptr, &dupValue));
    EXPECT_EQ(2, obj.GetCount());
    EXPECT_EQ(String(L"1.5"), JsonNumber(1.5).ToString());
    // Removal matches by key text. dupKey is a different String from the stored key, yet removing
    // it takes "name" out.
    ASSERT_EQ(E_SUCCESS, obj.Remove(&dupKey));
    EXPECT_EQ(1, obj.GetCount());
}

}  // namespace
