// The request encodings both programs use, the key=value lists of their form bodies and
// queries and the XML text of their bodies: what each encoding keeps and what it escapes.
#include "CVKFormQuery.h"
#include "CVKRequestEncoding.h"
#include "CVKXmlBody.h"

#include "StringPrinter.h"

#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/String.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Tizen::Base::ByteBuffer;
using Tizen::Base::String;

namespace {

// One input and the output expected from each of the five CVKRequestEncoding functions. The test
// turns each result back into UTF-8 with ToUtf8, so every field is compared byte for byte.
struct EncodingCase {
    const char* name;
    const char* value;  // UTF-8
    const char* formValue;
    // In this table the strict form differs from formValue only on '@', which it writes as %40
    // while formValue keeps it.
    const char* formValueStrict;
    const char* pathSegment;
    // Compared with pathSegment, this form keeps '~' but escapes '*' as %2A and '@' as %40.
    const char* pathSegmentUnreserved;
    const char* xmlText;
};

// Across the rows, a space becomes '+' in both form encodings and %20 in both path encodings, and
// '+' is always %2B. XmlText escapes only '&', '<' and '>', and leaves quotes and every other
// character as given.
const EncodingCase kEncodingCases[] = {
    {"letters and digits", "abcXYZ019", "abcXYZ019", "abcXYZ019", "abcXYZ019", "abcXYZ019", "abcXYZ019"},
    {"empty", "", "", "", "", "", ""},
    {"marks kept by the form encoding", "a-b.c_d*e", "a-b.c_d*e", "a-b.c_d*e", "a-b.c_d*e", "a-b.c_d%2Ae", "a-b.c_d*e"},
    {"e-mail address", "user@example.com", "user@example.com", "user%40example.com", "user@example.com",
     "user%40example.com", "user@example.com"},
    {"space and plus", "a b+c", "a+b%2Bc", "a+b%2Bc", "a%20b%2Bc", "a%20b%2Bc", "a b+c"},
    {"tilde", "x~y", "x%7Ey", "x%7Ey", "x%7Ey", "x~y", "x~y"},
    {"query and path syntax", "k=v&w?#/", "k%3Dv%26w%3F%23%2F", "k%3Dv%26w%3F%23%2F", "k%3Dv%26w%3F%23%2F",
     "k%3Dv%26w%3F%23%2F", "k=v&amp;w?#/"},
    {"markup", "<a>\"'", "%3Ca%3E%22%27", "%3Ca%3E%22%27", "%3Ca%3E%22%27", "%3Ca%3E%22%27", "&lt;a&gt;\"'"},
    {"Base64 token", "QmFz/ZQ+==", "QmFz%2FZQ%2B%3D%3D", "QmFz%2FZQ%2B%3D%3D", "QmFz%2FZQ%2B%3D%3D",
     "QmFz%2FZQ%2B%3D%3D", "QmFz/ZQ+=="},
    {"non-ASCII", "\xC3\xA9\xE4\xB8\xAD", "%C3%A9%E4%B8%AD", "%C3%A9%E4%B8%AD", "%C3%A9%E4%B8%AD", "%C3%A9%E4%B8%AD",
     "\xC3\xA9\xE4\xB8\xAD"},
};

TEST(RequestEncodingTest, EachEncodingKeepsAndEscapesItsOwnCharacters) {
    for (const EncodingCase& c : kEncodingCases) {
        // Without the trace, a failure inside the loop would not say which row it came from.
        SCOPED_TRACE(c.name);
        const String value(c.value);
        EXPECT_EQ(CVKRequestEncoding::FormValue(value).ToUtf8(), c.formValue);
        EXPECT_EQ(CVKRequestEncoding::FormValueStrict(value).ToUtf8(), c.formValueStrict);
        EXPECT_EQ(CVKRequestEncoding::PathSegment(value).ToUtf8(), c.pathSegment);
        EXPECT_EQ(CVKRequestEncoding::PathSegmentUnreserved(value).ToUtf8(), c.pathSegmentUnreserved);
        EXPECT_EQ(CVKRequestEncoding::XmlText(value).ToUtf8(), c.xmlText);
    }
}

TEST(RequestEncodingTest, AValueThatIsNoTextGivesAnEmptyFormValue) {
    // 0xD800 is a high surrogate with no low surrogate after it, so this String cannot be turned
    // into UTF-8.
    const wchar_t loneSurrogate[] = {L'a', static_cast<wchar_t>(0xD800), L'b', L'\0'};
    // Both form encodings give an empty String for the whole value, not a partial result such as
    // "a" or "ab".
    EXPECT_EQ(CVKRequestEncoding::FormValue(String(loneSurrogate)), String());
    EXPECT_EQ(CVKRequestEncoding::FormValueStrict(String(loneSurrogate)), String());
}

TEST(RequestEncodingTest, PasswordSectionStaysWholeAndBase64CoversTheZeroByte) {
    // The "]]>" inside the value is split across two sections. The first section closes right
    // after "pa]]", and a new one opens before ">ss", so a parser reading both sections gets the
    // original text back.
    EXPECT_EQ(CVKRequestEncoding::CData(L"pa]]>ss").ToUtf8(), "<![CDATA[pa]]]]><![CDATA[>ss]]>");
    String out;
    // The result goes into out, and the return code reports success. Here the Base64 input is the
    // text followed by one zero byte.
    ASSERT_EQ(CVKRequestEncoding::Base64WithZero(L"ab", out), E_SUCCESS);
    EXPECT_EQ(out.ToUtf8(), "YWIA");  // "ab" and the zero byte
    // The expected text is "Basic " and then the Base64 of the id and the secret together with a
    // trailing zero byte, as the next comment's contrast implies.
    ASSERT_EQ(CVKRequestEncoding::BasicCredential(L"id", L"se", out), E_SUCCESS);
    EXPECT_EQ(out.ToUtf8(), "Basic aWQ6c2UA");
    // The service's variant leaves the zero byte out.
    ASSERT_EQ(CVKRequestEncoding::BasicCredentialWithoutZero(L"id", L"se", out), E_SUCCESS);
    EXPECT_EQ(out.ToUtf8(), "Basic aWQ6c2U=");
    // A pair that is no text: a failure, and out stays as it was.
    const wchar_t loneSurrogate[] = {L'i', static_cast<wchar_t>(0xD800), L'\0'};
    EXPECT_EQ(CVKRequestEncoding::BasicCredential(String(loneSurrogate), L"se", out), E_FAILURE);
    EXPECT_EQ(CVKRequestEncoding::BasicCredentialWithoutZero(String(loneSurrogate), L"se", out), E_FAILURE);
    EXPECT_EQ(out.ToUtf8(), "Basic aWQ6c2U=");
}

// The key=value list: each pair's value encoded as the pair says, joined by "&".
struct FormQueryCase {
    const char* name;
    // A plain function pointer is enough here, because the lambdas in the table capture nothing
    // and convert to it.
    void (*build)(CVKFormQuery& q);
    const char* text;
};

const FormQueryCase kFormQueryCases[] = {
    {"one pair", [](CVKFormQuery& q) { q.Value(L"emailID", L"user@example.com"); }, "emailID=user@example.com"},
    {"each encoding in order",
     [](CVKFormQuery& q) {
         // Each call returns the query, so the pairs chain in order. Value keeps '@' and turns the
         // space into '+', giving "a+b@c". StrictValue escapes '@', '&' and '='. Add appends its
         // value exactly as given.
         q.Value(L"username", L"a b@c").StrictValue(L"password", L"p@ss&w=rd").Add(L"service_type", L"M");
     },
     "username=a+b@c&password=p%40ss%26w%3Drd&service_type=M"},
    {"empty values keep their key",
     [](CVKFormQuery& q) { q.StrictValue(L"userauth_token", String()).Add(L"scope", String()).Value(L"x", L"1"); },
     "userauth_token=&scope=&x=1"},
    {"a value given encoded stays as given", [](CVKFormQuery& q) { q.Add(L"response_type", L"to%20ken"); },
     "response_type=to%20ken"},
};

TEST(FormQueryTest, PairsAreJoinedInOrderWithTheirOwnEncoding) {
    for (const FormQueryCase& c : kFormQueryCases) {
        SCOPED_TRACE(c.name);
        CVKFormQuery q;
        c.build(q);
        EXPECT_EQ(q.Text().ToUtf8(), c.text);
        // QueryText is the same list with a leading '?'.
        EXPECT_EQ(q.QueryText().ToUtf8(), std::string("?") + c.text);

        // The unique_ptr deletes the buffer that BodyN returns.
        std::unique_ptr<ByteBuffer> pBody(q.BodyN());
        ASSERT_NE(pBody, nullptr);
        const std::string text(c.text);
        ASSERT_EQ(pBody->GetCapacity(), static_cast<int>(text.size()) + 1) << "the text and one zero byte";
        std::string bytes;
        // Each byte is read by absolute index up to the capacity, so the trailing zero is included
        // whatever the buffer's position.
        for (int i = 0; i < pBody->GetCapacity(); ++i) {
            byte b = 0;
            pBody->GetByte(i, b);
            bytes += static_cast<char>(b);
        }
        // std::string(1, '\0') is needed because appending a "\0" literal would add nothing.
        EXPECT_EQ(bytes, text + std::string(1, '\0'));
    }
}

// The XML text of a body: elements on one line, values escaped, passwords in whole CDATA.
struct XmlBodyCase {
    const char* name;
    // When this is nullptr, no declaration is written and the text begins with the first element.
    const wchar_t* declaration;
    void (*build)(CVKXmlBody& x);
    const char* text;
};

const XmlBodyCase kXmlBodyCases[] = {
    {"declaration and escaped elements", L"<?xml version=\"1.0\" standalone=\"yes\"?>",
     [](CVKXmlBody& x) { x.Open(L"Root").Element(L"loginID", L"a&b<c>@d").Element(L"empty", String()).Close(L"Root"); },
     "<?xml version=\"1.0\" standalone=\"yes\"?><Root><loginID>a&amp;b&lt;c&gt;@d</loginID><empty></empty></Root>"},
    {"password section", nullptr, [](CVKXmlBody& x) { x.Secret(L"password", L"p<]]>"); },
     "<password><![CDATA[p<]]]]><![CDATA[>]]></password>"},
    {"a part built apart", nullptr,
     [](CVKXmlBody& x) {
         CVKXmlBody part;
         part.Element(L"givenName", L"Ada");
         // part is constructed without a declaration, so its Text is only the element. Raw copies
         // that text in without escaping it again.
         x.Open(L"user").Raw(part.Text()).Close(L"user");
     },
     "<user><givenName>Ada</givenName></user>"},
};

TEST(XmlBodyTest, ElementsOnOneLineWithTheirValuesEscaped) {
    for (const XmlBodyCase& c : kXmlBodyCases) {
        SCOPED_TRACE(c.name);
        CVKXmlBody x(c.declaration);
        c.build(x);
        EXPECT_EQ(x.Text().ToUtf8(), c.text);
        std::unique_ptr<ByteBuffer> pBody(x.BodyN());
        ASSERT_NE(pBody, nullptr);
        // Only the size is checked here: the text's byte count plus one zero byte.
        EXPECT_EQ(pBody->GetCapacity(), static_cast<int>(std::string(c.text).size()) + 1)
            << "the text and one zero byte";
    }
}

}  // namespace
