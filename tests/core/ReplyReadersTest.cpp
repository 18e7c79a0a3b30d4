// Readers of the server replies: error-code lookup, JSON flattening, the XML
// readers (whitespace between elements changes nothing) and the terms
// checklist record.
#include "CVKXmlReply.h"
#include "UtilTestFixture.h"

#include <Sim/Log.h>

#include <Tizen/Base/Collection/ArrayList.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using Tizen::Base::String;
using Tizen::Base::Collection::ArrayList;
using Tizen::Base::Collection::SingleObjectDeleter;

namespace {

// Converts a platform String to a UTF-8 std::string so gtest can compare it with plain literals
// and print it when a check fails.
std::string Utf8(const String& s) { return s.ToUtf8(); }

// Copies the list into a vector of UTF-8 strings in list order, so a whole list can be checked
// with one EXPECT_EQ; every element must be a String, because the static_cast does no type check.
std::vector<std::string> Items(const ArrayList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i) {
        out.push_back(Utf8(*static_cast<const String*>(list.GetAt(i))));
    }
    return out;
}

// Listener that counts SetTncMandatoryParam calls and keeps the last record, so a test can check
// both how many records a reader delivered and what the last one held.
class RecordingListener : public ITncMandatoryParamListener {
public:
    void SetTncMandatoryParam(TncMandatoryParam* pParam) override {
        ++calls;
        // Assigns the record by value instead of keeping pParam, so the checks read the listener's
        // own copy and not the reader's object.
        last = *pParam;
    }
    // Tests set this back to 0 before each run, so a count shows only the calls made by that run.
    int calls = 0;
    TncMandatoryParam last;
};

}  // namespace

// The XML readers below take a full path, while the JSON, file and checklist readers take a bare
// file name; Xml bridges the two by writing the file and handing back its full path.
class ReplyReadersTest : public VarnekTest::UtilTest {
protected:
    // Writes content under name and returns DataFile(name) as a std::string; callers keep that
    // string alive while the reader uses its c_str().
    std::string Xml(const std::string& name, const std::string& content) {
        WriteDataFile(name, content);
        return DataFile(name);
    }
};

TEST_F(ReplyReadersTest, ErrorCodesMapToMessageIds) {
    // Codes are wide strings, as GetErrorPopupMsg takes them, while ids are narrow strings, to
    // compare with the Utf8 result; SSO_2000 and USR_1011 both map to the same invalid-email id.
    const struct {
        const wchar_t* code;
        const char* id;
    } cases[] = {
        {L"SSO_2000", "IDS_QELMAC_POP_INVALID_EMAIL_ADDRESS"},
        {L"ERR_0000", "IDS_QELMAC_POP_PROCESSING_FAILED"},
        {L"NET_0000", "IDS_QELMAC_POP_NETWORK_NOT_AVAILABLE"},
        {L"AUT_1013", "IDS_QELMAC_POP_INCORRECT_PASSWORD"},
        {L"IDM_3300", "IDS_QELIMAC_POP_ACCOUNT_ALREADY_EXISTS"},
        {L"PRT_1001", "IDS_QELMAC_BODY_INVALID_DATE_OF_BIRTH"},
        {L"SSO_2200", "IDS_QELMAC_POP_USER_ACCOUNT_BLOCKED"},
        {L"AAC_1000", "IDS_QELMAC_POP_INVALID_APPLICATION"},
        {L"PRT_3011", "IDS_QELMAC_POP_YOU_MUST_BE_AT_LEAST_PD_YEARS_OLD_TO_SIGN_UP"},
        {L"USR_3112", "IDS_QELMAC_POP_THIS_SERVICE_IS_NOT_AVAILABLE_IN_YOUR_COUNTRY"},
        {L"USR_1011", "IDS_QELMAC_POP_INVALID_EMAIL_ADDRESS"},
        {L"sso_2000", ""},
        {L"", ""},
        {L"XYZ_0000", ""},
    };
    // Each code is looked up on its own, and the code is streamed after a failure so the message
    // names the case that broke; the lookup is case-sensitive ("sso_2000" finds nothing), and
    // empty or unknown codes give an empty id.
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(util->GetErrorPopupMsg(c.code)), c.id) << Utf8(c.code);
    }
}

// GetValueofJSONKeyValue searches the whole object tree for the key and returns a scalar value as
// text; a key whose value is an array or an object gives an empty string.
TEST_F(ReplyReadersTest, JsonFlatteningSkipsArrayValuesAndObjectNames) {
    WriteDataFile("r.json", R"({"a":"1","b":[7,8],"c":"3"})");
    EXPECT_EQ(Utf8(util->GetValueofJSONKeyValue(L"r.json", L"a")), "1");
    EXPECT_EQ(Utf8(util->GetValueofJSONKeyValue(L"r.json", L"c")), "3");
    // Key b holds an array, so nothing is returned even though its items 7 and 8 are scalars.
    EXPECT_EQ(Utf8(util->GetValueofJSONKeyValue(L"r.json", L"b")), "");

    // Writing the same file name replaces the first reply, so these checks see only this object.
    WriteDataFile("r.json", R"({"x":{"y":"2"},"z":true,"n":14,"nil":null,"list":[{"deviceID":"D-7"}]})");
    EXPECT_EQ(Utf8(util->GetValueofJSONKeyValue(L"r.json", L"y")), "2");
    EXPECT_EQ(Utf8(util->GetValueofJSONKeyValue(L"r.json", L"z")), "true");
    // x names an object, not a scalar, so it is empty, while y inside that object is still found.
    EXPECT_EQ(Utf8(util->GetValueofJSONKeyValue(L"r.json", L"x")), "");
    EXPECT_EQ(Utf8(util->GetValueofJSONKeyValue(L"r.json", L"n")), "14");
    // A JSON null comes back as the text "null", not as an empty string, so an empty result cannot
    // be used to detect null.
    EXPECT_EQ(Utf8(util->GetValueofJSONKeyValue(L"r.json", L"nil")), "null");
    // deviceID sits in an object inside an array; the array's items are not values of list, but
    // names in objects inside it are still searched.
    EXPECT_EQ(Utf8(util->GetValueofJSONKeyValue(L"r.json", L"deviceID")), "D-7");
    // Keys are case-sensitive: Z does not match z.
    EXPECT_EQ(Utf8(util->GetValueofJSONKeyValue(L"r.json", L"Z")), "");
}

// ParseJsonNetError copies error_code into code and error_description into description and returns
// E_SUCCESS; a field missing from the reply leaves its out-parameter as it was.
TEST_F(ReplyReadersTest, JsonNetErrorAndBadReplies) {
    WriteDataFile("e.json", R"({"error_code":"SSO_2101","error_description":"bad client"})");
    // Starting from "old" shows that both out-parameters are overwritten on the first success.
    String code(L"old");
    String description(L"old");
    ASSERT_EQ(util->ParseJsonNetError(L"e.json", code, description), E_SUCCESS);
    EXPECT_EQ(Utf8(code), "SSO_2101");
    EXPECT_EQ(Utf8(description), "bad client");

    WriteDataFile("e.json", R"({"error_code":"AUT_1805"})");
    ASSERT_EQ(util->ParseJsonNetError(L"e.json", code, description), E_SUCCESS);
    EXPECT_EQ(Utf8(code), "AUT_1805");
    // This reply has no error_description, so description still holds "bad client" from the
    // previous reply; a caller that needs it empty must clear it first.
    EXPECT_EQ(Utf8(description), "bad client");

    // The third text lacks its closing brace, so the whole parse fails and even the error_code it
    // begins is not read, by either reader.
    for (const char* bad : {"", "not json", "{\"error_code\":\"X\"", "<html></html>"}) {
        WriteDataFile("e.json", bad);
        EXPECT_EQ(util->ParseJsonNetError(L"e.json", code, description), E_FAILURE) << bad;
        EXPECT_EQ(Utf8(util->GetValueofJSONKeyValue(L"e.json", L"error_code")), "") << bad;
    }
    // None of the failing replies touched code: it still holds the value from the last successful
    // parse.
    EXPECT_EQ(Utf8(code), "AUT_1805");
    EXPECT_EQ(util->ParseJsonNetError(L"missing.json", code, description), E_FAILURE);
}

// Replies that nest deeper than the parsers take are refused whole, without a crash: JSON
// deeper than the platform parser's 512 levels, XML deeper than libxml2's 256 (the readers
// never ask it for more). Within the limits the reply reads as usual.
TEST_F(ReplyReadersTest, DeeplyNestedRepliesAreRefusedWhole) {
    // Builds {"a":"1","deep":[[...]]} with depth - 1 nested arrays, so together with the root
    // object the text is depth levels deep; depth 3 gives {"a":"1","deep":[[]]}.
    const auto json = [](int depth) {  // the root object holds "a" and depth - 1 more levels
        return R"({"a":"1","deep":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    // At 512 levels the reply still reads and a is "1"; at 513 the whole reply is refused, so even
    // a, at the top level, is empty, and 100000 levels fail the same way.
    for (const auto& [depth, a] : {std::pair<int, const char*>{512, "1"}, {513, ""}, {100000, ""}}) {
        WriteDataFile("deep.json", json(depth));
        EXPECT_EQ(Utf8(util->GetValueofJSONKeyValue(L"deep.json", L"a")), a) << depth << " levels";
    }
    // The root counts as one level and each <d> as one more, so depth 3 gives
    // <root><a>1</a><d><d></d></d></root>.
    const auto xml = [](int depth) {  // <root><a>1</a><d><d>...</d></d></root>
        std::string text = "<root><a>1</a>";
        for (int i = 1; i < depth; ++i) text += "<d>";
        for (int i = 1; i < depth; ++i) text += "</d>";
        return text + "</root>";
    };
    // 200 levels stay within 256 and read normally; at 300 the reply is refused whole, so a, a
    // direct child of the root, comes back empty.
    for (const auto& [depth, a] : {std::pair<int, const char*>{200, "1"}, {300, ""}, {100000, ""}}) {
        const std::string path = Xml("deep.xml", xml(depth));
        EXPECT_EQ(Utf8(util->GetValueofXmlElement(path.c_str(), L"a")), a) << depth << " levels";
    }
}

// ReadFile returns the file's text unchanged, newlines included and no trailing newline added; an
// empty file and a missing file both give an empty string, so empty alone cannot tell them apart.
TEST_F(ReplyReadersTest, ReadFileGivesTheWholeText) {
    WriteDataFile("RegUserDevice.txt", "line one\nline two\nlast");
    EXPECT_EQ(Utf8(util->ReadFile(L"RegUserDevice.txt")), "line one\nline two\nlast");
    WriteDataFile("empty.txt", "");
    EXPECT_EQ(Utf8(util->ReadFile(L"empty.txt")), "");
    EXPECT_EQ(Utf8(util->ReadFile(L"missing.txt")), "");
}

// The same reply in compact and indented form must give the same values, so the whitespace text
// between elements must never be taken for an element or its text.
TEST_F(ReplyReadersTest, ElementReaderFindsTheSameValuesInCompactAndIndentedReplies) {
    const std::string compact =
        "<root><a>1</a><b>2</b><g><first>F</first><second>S</second></g>"
        "<n>N/A N/A</n><m>N/A</m></root>";
    const std::string indented =
        "<root>\n  <a>1</a>\n  <b>2</b>\n  <g>\n    <first>F</first>\n"
        "    <second>S</second>\n  </g>\n  <n>N/A N/A</n>\n  <m>N/A</m>\n</root>\n";
    for (const std::string& reply : {compact, indented}) {
        std::string path = Xml("CountryZone.xml", reply);
        EXPECT_EQ(Utf8(util->GetValueofXmlElement(path.c_str(), L"b")), "2");
        // first is a child of g, not of the root, and is still found; ElementWalkDepth shows how
        // far down the walk goes.
        EXPECT_EQ(Utf8(util->GetValueofXmlElement(path.c_str(), L"first")), "F");
        // An element whose text is N/A, alone or repeated, reads as empty, the same as a missing
        // element.
        EXPECT_EQ(Utf8(util->GetValueofXmlElement(path.c_str(), L"n")), "");
        EXPECT_EQ(Utf8(util->GetValueofXmlElement(path.c_str(), L"m")), "");
        EXPECT_EQ(Utf8(util->GetValueofXmlElement(path.c_str(), L"missing")), "");
    }
    // Empty text, an unclosed root, an empty root and plain text each give an empty value, not an
    // error.
    for (const char* bad : {"", "<root>", "<root/>", "not xml at all"}) {
        std::string path = Xml("CountryZone.xml", bad);
        EXPECT_EQ(Utf8(util->GetValueofXmlElement(path.c_str(), L"b")), "") << bad;
    }
    // A file that was never written also reads as empty.
    EXPECT_EQ(Utf8(util->GetValueofXmlElement(DataFile("none.xml").c_str(), L"b")), "");
}

TEST_F(ReplyReadersTest, ElementWalkDepth) {
    // The walk visits each root child, its first child element and that
    // element's siblings, but does not enter the first child element.
    const std::string reply = "<root>\n <a>\n  <f>\n   <x>1</x>\n   <y>2</y>\n  </f>\n  <g>3</g>\n </a>\n</root>";
    // The comment above covers the walk; here f is the first element child of a, and g is f's
    // sibling.
    std::string path = Xml("walk.xml", reply);
    EXPECT_EQ(Utf8(util->GetValueofXmlElement(path.c_str(), L"g")), "3");
    // y follows x inside f, but f is not entered, so neither x nor y is found even though both
    // hold text.
    EXPECT_EQ(Utf8(util->GetValueofXmlElement(path.c_str(), L"y")), "");
    EXPECT_EQ(Utf8(util->GetValueofXmlElement(path.c_str(), L"x")), "");
}

// GetValueofXmlTypeNElement finds the record whose type child has the given text and returns that
// record's value child; "work" gives 222 from the second contact and "home" gives 111 from the
// first.
TEST_F(ReplyReadersTest, TypedElementReader) {
    const std::string reply =
        "<user>\n <contact><type>home</type><value>111</value></contact>\n"
        " <contact><type>work</type><value>222</value></contact>\n</user>";
    std::string path = Xml("UserInfo.xml", reply);
    EXPECT_EQ(Utf8(util->GetValueofXmlTypeNElement(path.c_str(), L"type", L"work", L"value")), "222");
    EXPECT_EQ(Utf8(util->GetValueofXmlTypeNElement(path.c_str(), L"type", L"home", L"value")), "111");
    // No contact has type "other", so the result is empty.
    EXPECT_EQ(Utf8(util->GetValueofXmlTypeNElement(path.c_str(), L"type", L"other", L"value")), "");
}

// GetValueofXmlStringElement returns the root's text only when the root has the given name and
// holds nothing but text: a child element inside, or a root with another name, gives empty.
TEST_F(ReplyReadersTest, StringAndErrorReplies) {
    EXPECT_EQ(Utf8(util->GetValueofXmlStringElement(Xml("s.xml", "<string>abc</string>").c_str(), L"string")), "abc");
    EXPECT_EQ(Utf8(util->GetValueofXmlStringElement(Xml("s.xml", "<string>abc<x/></string>").c_str(), L"string")), "");
    EXPECT_EQ(Utf8(util->GetValueofXmlStringElement(Xml("s.xml", "<boolean>true</boolean>").c_str(), L"string")), "");
    EXPECT_EQ(Utf8(util->GetValueofXmlStringElement(Xml("s.xml", "<boolean>true</boolean>").c_str(), L"boolean")),
              "true");

    // Starting from "keep" shows which out-parameters each call overwrites.
    String code(L"keep");
    String message(L"keep");
    std::string path = Xml("err.xml",
                           "<error>\n <code>USR_3111</code>\n <message>exists</message>\n"
                           " <ErrorCode>USR_1513</ErrorCode>\n</error>");
    // The reply holds both code and ErrorCode; code receives USR_1513 from ErrorCode rather than
    // USR_3111, and message comes from message.
    ASSERT_EQ(util->GetValueofXmlElementForNetError(path.c_str(), code, message), E_SUCCESS);
    EXPECT_EQ(Utf8(code), "USR_1513");
    EXPECT_EQ(Utf8(message), "exists");
    // An HTML page parses as XML but has none of the error elements: the call still returns
    // E_SUCCESS and leaves code as it was, so success does not mean a code was found.
    path = Xml("err.xml", "<html><body>502</body></html>");
    ASSERT_EQ(util->GetValueofXmlElementForNetError(path.c_str(), code, message), E_SUCCESS);
    EXPECT_EQ(Utf8(code), "USR_1513");
    // An empty file cannot be parsed, so this gives E_FAILURE.
    EXPECT_EQ(util->GetValueofXmlElementForNetError(Xml("err.xml", "").c_str(), code, message), E_FAILURE);
}

// Runs each reader on a file that fails in a different way, then checks that the log captured
// between StartLogCapture and StopLogCapture holds a whole line naming that reader and the reason,
// in any order.
TEST_F(ReplyReadersTest, ReaderFailuresNameTheReader) {
    const std::string empty = Xml("empty.xml", "<root/>");
    const std::string missing = DataFile("none.xml");
    const std::string plain = Xml("plain.xml", "<r><a>1</a></r>");
    String code;
    String message;
    // The list is constructed first so the 2-depth reader gets a ready list, although with the
    // missing file nothing is added.
    ArrayList out(SingleObjectDeleter);
    out.Construct();
    Sim::StartLogCapture();
    // plain has no b, which gives the "no searching.." line; empty has no child element at all,
    // which gives "pCurrentElement is null".
    util->GetValueofXmlElement(plain.c_str(), L"b");
    util->GetValueofXmlElement(empty.c_str(), L"b");
    util->GetValueofXmlElementForNetError(missing.c_str(), code, message);
    util->GetValueofXmlElementFor2DepthNode(missing.c_str(), L"mcc", out, L"");
    util->GetValueofXmlTypeNElement(empty.c_str(), L"t", L"v", L"b");
    Sim::StopLogCapture();
    std::vector<std::string> lines;
    for (const auto& line : Sim::CapturedLog()) {
        lines.push_back(line.message);
    }
    for (const char* expected : {"[VKApp][VKU] GetValueofXmlElement no searching..",
                                 "[VKApp][VKU] GetValueofXmlElement pCurrentElement is null",
                                 "[VKApp][VKU] GetValueofXmlElementForNetError Xml file is not exist",
                                 "[VKApp][VKU] GetValueofXmlElementFor2DepthNode Xml file is not exist",
                                 "[VKApp][VKU] GetValueofXmlTypeNElement pCurrentElement is null"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    }
}

// This reader is called through the class name CJXUtil; with the group "Varnek" it collects host
// from each server whose name is Varnek, in document order, and with an empty group it returns
// only the first server's host.
TEST_F(ReplyReadersTest, TwoDepthReaderWithAndWithoutGroupFilter) {
    const std::string compact =
        "<servers><server><name>Other</name><host>https://o</host></server>"
        "<server><name>Varnek</name><host>https://v1</host></server>"
        "<server><name>Varnek</name><host>https://v2</host></server></servers>";
    const std::string indented =
        "<servers>\n <server>\n  <name>Other</name>\n  <host>https://o</host>\n </server>\n"
        " <server>\n  <name>Varnek</name>\n  <host>https://v1</host>\n </server>\n"
        " <server>\n  <name>Varnek</name>\n  <host>https://v2</host>\n </server>\n"
        "</servers>\n";
    for (const std::string& reply : {compact, indented}) {
        std::string path = Xml("zud_service.prop", reply);
        ArrayList hosts(SingleObjectDeleter);
        ASSERT_EQ(CJXUtil::GetValueofXmlElementFor2DepthNode(path.c_str(), L"host", hosts, L"Varnek"), E_SUCCESS);
        // Two servers match, so the list holds v1 then v2; Other's host is skipped by the filter.
        EXPECT_EQ(Items(hosts), (std::vector<std::string>{"https://v1", "https://v2"}));

        ArrayList first(SingleObjectDeleter);
        ASSERT_EQ(CJXUtil::GetValueofXmlElementFor2DepthNode(path.c_str(), L"host", first, L""), E_SUCCESS);
        EXPECT_EQ(Items(first), std::vector<std::string>{"https://o"});
    }
    // Here mcc is a direct child of the root with no record around it, and it is still read.
    std::string path = Xml("zud_service.prop", "<prop>\n <testid>T-42</testid>\n <mcc>450</mcc>\n</prop>");
    ArrayList ids(SingleObjectDeleter);
    ASSERT_EQ(CJXUtil::GetValueofXmlElementFor2DepthNode(path.c_str(), L"mcc", ids, L""), E_SUCCESS);
    EXPECT_EQ(Items(ids), std::vector<std::string>{"450"});
    ArrayList none(SingleObjectDeleter);
    // A missing file and an unclosed root both give E_FAILURE, and the list passed in stays empty.
    EXPECT_EQ(CJXUtil::GetValueofXmlElementFor2DepthNode(DataFile("no.prop").c_str(), L"mcc", none, L""), E_FAILURE);
    EXPECT_EQ(CJXUtil::GetValueofXmlElementFor2DepthNode(Xml("bad.prop", "<prop>").c_str(), L"mcc", none, L""),
              E_FAILURE);
    EXPECT_EQ(none.GetCount(), 0);
}

// ParsingCountryData reads countryName and mobileCountryCode from each country into two parallel
// lists and adds the number of records it took to count.
TEST_F(ReplyReadersTest, CountryAndSpecialTermsLists) {
    WriteDataFile("CountryList.xml",
                  "<countries>\n <country><countryName>Korea</countryName><mobileCountryCode>450</mobileCountryCode>"
                  "</country>\n <country><countryName>France</countryName><mobileCountryCode>208</mobileCountryCode>"
                  "</country>\n</countries>");
    ArrayList names(SingleObjectDeleter);
    ArrayList codes(SingleObjectDeleter);
    // Starting at 1 shows count is added to rather than set: 1 + 2 records = 3.
    int count = 1;
    ASSERT_EQ(util->ParsingCountryData(L"CountryList.xml", count, &names, &codes), E_SUCCESS);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Items(names), (std::vector<std::string>{"Korea", "France"}));
    EXPECT_EQ(Items(codes), (std::vector<std::string>{"450", "208"}));

    WriteDataFile("SpecialTerms.xml",
                  "<list><terms><displayName>Privacy</displayName>"
                  "<fileName>privacy.xml</fileName></terms></list>");
    ArrayList shown(SingleObjectDeleter);
    ArrayList files(SingleObjectDeleter);
    // Reset to 0 so count ends as just the number of records, here 1.
    count = 0;
    ASSERT_EQ(util->ParsingSpecialTermsData(L"SpecialTerms.xml", count, &shown, &files), E_SUCCESS);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Items(files), std::vector<std::string>{"privacy.xml"});

    // A record with only one of the two elements would put the lists out of
    // step: it is skipped, and not counted.
    WriteDataFile("CountryList.xml",
                  "<countries><country><countryName>Nameonly</countryName></country>"
                  "<country><mobileCountryCode>999</mobileCountryCode></country>"
                  "<country><mobileCountryCode>262</mobileCountryCode><countryName>Germany</countryName>"
                  "<countryName>Again</countryName></country></countries>");
    // Only the third record has both elements, with the code before the name: it yields Germany
    // and 262, and its second countryName, Again, is not added, so the lists stay one-to-one.
    ArrayList pairedNames(SingleObjectDeleter);
    ArrayList pairedCodes(SingleObjectDeleter);
    count = 0;
    ASSERT_EQ(util->ParsingCountryData(L"CountryList.xml", count, &pairedNames, &pairedCodes), E_SUCCESS);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Items(pairedNames), std::vector<std::string>{"Germany"});
    EXPECT_EQ(Items(pairedCodes), std::vector<std::string>{"262"});

    // With an unclosed root the call fails, count keeps 5, and names keeps its 2 items from the
    // first call: a failed parse neither adds nor clears.
    WriteDataFile("CountryList.xml", "<countries>");
    count = 5;
    EXPECT_EQ(util->ParsingCountryData(L"CountryList.xml", count, &names, &codes), E_FAILURE);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(names.GetCount(), 2);
}

// ParseXmlSetValues reads the checklist reply, hands one record to the listener set with
// SetTncMandatoryParamListener and stores userID where repo->GetUserId() returns it; of the cases,
// only the second, whose checklist ends with birthDate, sets the flag.
TEST_F(ReplyReadersTest, ChecklistRecordFromCompactAndIndentedReplies) {
    RecordingListener listener;
    util->SetTncMandatoryParamListener(&listener);
    const struct {
        const char* reply;
        bool addInformation;
    } cases[] = {
        {"<tnc><userCountryCode>KOR</userCountryCode><mobileCountryCode>450</mobileCountryCode>"
         "<requireTncAccepted>Y</requireTncAccepted><privacyAccepted>N</privacyAccepted>"
         "<requireNameCheck>Y</requireNameCheck><requireEmailValidation>N</requireEmailValidation>"
         "<userID>U-1</userID><mandatoryCheckListVO><birthDate/><prefixName/></mandatoryCheckListVO></tnc>",
         false},
        {"<tnc>\n <userCountryCode>KOR</userCountryCode>\n <mobileCountryCode>450</mobileCountryCode>\n"
         " <requireTncAccepted>Y</requireTncAccepted>\n <privacyAccepted>N</privacyAccepted>\n"
         " <requireNameCheck>Y</requireNameCheck>\n <requireEmailValidation>N</requireEmailValidation>\n"
         " <userID>U-1</userID>\n <mandatoryCheckListVO>\n  <prefixName/>\n  <birthDate/>\n"
         " </mandatoryCheckListVO>\n</tnc>\n",
         true},
        {"<tnc><userCountryCode>KOR</userCountryCode><mobileCountryCode>450</mobileCountryCode>"
         "<requireTncAccepted>Y</requireTncAccepted><privacyAccepted>N</privacyAccepted>"
         "<requireNameCheck>Y</requireNameCheck><requireEmailValidation>N</requireEmailValidation>"
         "<userID>U-1</userID><mandatoryCheckListVO>\n <prefixName/>\n <genderTypeCode/>\n"
         "</mandatoryCheckListVO></tnc>",
         false},
    };
    for (const auto& c : cases) {
        WriteDataFile("TnCMandatory.xml", c.reply);
        // Reset for each case so ASSERT_EQ(listener.calls, 1) shows each parse delivers exactly
        // one record.
        listener.calls = 0;
        ASSERT_EQ(util->ParseXmlSetValues(L"TnCMandatory.xml"), E_SUCCESS) << c.reply;
        ASSERT_EQ(listener.calls, 1);
        EXPECT_EQ(Utf8(listener.last.userCountryCode), "KOR");
        EXPECT_EQ(Utf8(listener.last.mobileCountryCode), "450");
        EXPECT_EQ(Utf8(listener.last.requireTncAccepted), "Y");
        EXPECT_EQ(Utf8(listener.last.privacyAccepted), "N");
        EXPECT_EQ(Utf8(listener.last.requireNameCheck), "Y");
        EXPECT_EQ(Utf8(listener.last.requireEmailValidation), "N");
        EXPECT_EQ(listener.last.isAddInfomarion, c.addInformation) << c.reply;
        // The user id is checked through repo, where the parse stores it, not through the
        // listener's record.
        EXPECT_EQ(Utf8(repo->GetUserId()), "U-1");
    }
    // The last field of the checklist decides; an element with content after
    // the checklist clears the flag.
    WriteDataFile("TnCMandatory.xml",
                  "<tnc><requireTncAccepted>N</requireTncAccepted>"
                  "<mandatoryCheckListVO><birthDate/></mandatoryCheckListVO></tnc>");
    ASSERT_EQ(util->ParseXmlSetValues(L"TnCMandatory.xml"), E_SUCCESS);
    // birthDate is the checklist's last field and nothing with content follows it, so the flag is
    // set.
    EXPECT_TRUE(listener.last.isAddInfomarion);
    WriteDataFile("TnCMandatory.xml",
                  "<tnc><requireTncAccepted>N</requireTncAccepted>"
                  "<mandatoryCheckListVO><birthDate/></mandatoryCheckListVO>"
                  "<extra>x</extra></tnc>");
    ASSERT_EQ(util->ParseXmlSetValues(L"TnCMandatory.xml"), E_SUCCESS);
    // extra holds the text x after the checklist, so the flag ends cleared.
    EXPECT_FALSE(listener.last.isAddInfomarion);
    // In this program the checklist's own fields and the user id leave the
    // flag alone (the service's reader clears it on any later field).
    WriteDataFile("TnCMandatory.xml",
                  "<tnc><mandatoryCheckListVO><birthDate/></mandatoryCheckListVO>"
                  "<requireTncAccepted>N</requireTncAccepted><userCountryCode>KOR</userCountryCode>"
                  "<userID>U-2</userID></tnc>");
    ASSERT_EQ(util->ParseXmlSetValues(L"TnCMandatory.xml"), E_SUCCESS);
    EXPECT_TRUE(listener.last.isAddInfomarion);
    // ParseChecklistN returns a record held by the unique_ptr so it is deleted; on this same file
    // its flag is false, while this program's reader gave true.
    std::unique_ptr<TncMandatoryParam> serviceRecord(
        CVKXmlReply::ParseChecklistN(DataFile("TnCMandatory.xml").c_str(), "[test]"));
    ASSERT_TRUE(serviceRecord);
    EXPECT_FALSE(serviceRecord->isAddInfomarion);

    // Reset so the check after the loop shows none of the failing replies reached the listener.
    listener.calls = 0;
    // Anything that is not a checklist fails, so the sign-in cannot go on as if nothing were required.
    for (const char* bad : {"", "<tnc>", "<tnc/>", "<tnc>\n</tnc>", "<html><head></head></html>x",
                            "<error><code>SSO_2101</code><message>failed</message></error>"}) {
        // The bad replies are empty text, an unclosed root, an empty tnc, a tnc with only
        // whitespace, HTML with trailing text and an error reply; each must give E_FAILURE.
        WriteDataFile("TnCMandatory.xml", bad);
        EXPECT_EQ(util->ParseXmlSetValues(L"TnCMandatory.xml"), E_FAILURE) << bad;
    }
    EXPECT_EQ(util->ParseXmlSetValues(L"Missing.xml"), E_FAILURE);
    // Neither the failing replies nor the missing file called the listener.
    EXPECT_EQ(listener.calls, 0);
}

// For each reply the listener's record from ParseXmlSetValues and the record from
// CVKXmlReply::ParseChecklistN must agree on every field and the flag; the second reply has only
// requireTncAccepted and a checklist, so missing fields must come out the same in both.
TEST_F(ReplyReadersTest, BothProgramsReadTheSameChecklistRecord) {
    RecordingListener listener;
    util->SetTncMandatoryParamListener(&listener);
    for (const char* reply :
         {"<tnc><userCountryCode>KOR</userCountryCode><mobileCountryCode>450</mobileCountryCode>"
          "<requireTncAccepted>Y</requireTncAccepted><privacyAccepted>N</privacyAccepted>"
          "<requireNameCheck>N</requireNameCheck><requireEmailValidation>Y</requireEmailValidation>"
          "<mandatoryCheckListVO><prefixName/><birthDate/></mandatoryCheckListVO></tnc>",
          "<tnc>\n <requireTncAccepted>N</requireTncAccepted>\n <mandatoryCheckListVO>\n  <birthDate/>\n"
          "  <genderTypeCode/>\n </mandatoryCheckListVO>\n</tnc>\n"}) {
        WriteDataFile("TnCMandatory.xml", reply);
        ASSERT_EQ(util->ParseXmlSetValues(L"TnCMandatory.xml"), E_SUCCESS);
        std::unique_ptr<TncMandatoryParam> shared(
            CVKXmlReply::ParseChecklistN(DataFile("TnCMandatory.xml").c_str(), "[test]"));
        ASSERT_TRUE(shared);
        EXPECT_EQ(Utf8(shared->userCountryCode), Utf8(listener.last.userCountryCode));
        EXPECT_EQ(Utf8(shared->mobileCountryCode), Utf8(listener.last.mobileCountryCode));
        EXPECT_EQ(Utf8(shared->requireTncAccepted), Utf8(listener.last.requireTncAccepted));
        EXPECT_EQ(Utf8(shared->privacyAccepted), Utf8(listener.last.privacyAccepted));
        EXPECT_EQ(Utf8(shared->requireNameCheck), Utf8(listener.last.requireNameCheck));
        EXPECT_EQ(Utf8(shared->requireEmailValidation), Utf8(listener.last.requireEmailValidation));
        EXPECT_EQ(shared->isAddInfomarion, listener.last.isAddInfomarion);
    }
    // Confirms the last record came from the second reply, so its comparisons were made against
    // new values, not ones left from the first pass.
    EXPECT_EQ(Utf8(listener.last.requireTncAccepted), "N");
}

// ParseJsonTNCMandatory fills the same record from a JSON reply and stores userID in repo; this
// reply has no checklist, so the flag stays false.
TEST_F(ReplyReadersTest, ChecklistRecordFromJson) {
    RecordingListener listener;
    util->SetTncMandatoryParamListener(&listener);
    WriteDataFile("TnCMandatory.json", R"({"requireTncAccepted":"Y","mobileCountryCode":"450","userID":"U-5"})");
    ASSERT_EQ(util->ParseJsonTNCMandatory(L"TnCMandatory.json"), E_SUCCESS);
    ASSERT_EQ(listener.calls, 1);
    EXPECT_EQ(Utf8(listener.last.requireTncAccepted), "Y");
    EXPECT_EQ(Utf8(listener.last.mobileCountryCode), "450");
    EXPECT_FALSE(listener.last.isAddInfomarion);
    EXPECT_EQ(Utf8(repo->GetUserId()), "U-5");
    WriteDataFile("TnCMandatory.json", "{");
    // A lone "{" fails, and calls stays 1, so a failed parse never reaches the listener.
    EXPECT_EQ(util->ParseJsonTNCMandatory(L"TnCMandatory.json"), E_FAILURE);
    EXPECT_EQ(listener.calls, 1);
}

// IsXmlFile is true only for text that parses as XML; plain text and a missing file give false.
TEST_F(ReplyReadersTest, XmlAndHtmlFileTests) {
    EXPECT_TRUE(util->IsXmlFile(Xml("a.xml", "<a>1</a>").c_str()));
    EXPECT_FALSE(util->IsXmlFile(Xml("a.xml", "plain text").c_str()));
    EXPECT_FALSE(util->IsXmlFile(DataFile("none.xml").c_str()));

    // IsHtmlFile matches upper-case HTML and HEAD tags, even after leading text such as x; the
    // checks below show HTML without HEAD, HEAD without HTML, lower-case tags, an empty file and a
    // missing file all give false.
    EXPECT_TRUE(util->IsHtmlFile(Xml("p.html", "x<HTML><HEAD></HEAD></HTML>").c_str()));
    EXPECT_FALSE(util->IsHtmlFile(Xml("p.html", "<HTML><BODY></BODY></HTML>").c_str()));
    EXPECT_FALSE(util->IsHtmlFile(Xml("p.html", "<HEAD></HEAD>").c_str()));
    // Lower-case tags are not matched, so the test is case-sensitive.
    EXPECT_FALSE(util->IsHtmlFile(Xml("p.html", "<html><head></head></html>").c_str()));
    EXPECT_FALSE(util->IsHtmlFile(Xml("p.html", "").c_str()));
    EXPECT_FALSE(util->IsHtmlFile(DataFile("none.html").c_str()));
}
