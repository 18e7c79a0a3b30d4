// The service's readers of server replies on sample replies: compact and
// indented XML, empty, truncated and HTML files, the terms checklist handed to
// the engine, and JSON error replies.
#include "ServiceTestFixture.h"

#include <Tizen/Base/Collection/ArrayList.h>

#include <memory>
#include <vector>

using Tizen::Base::String;

namespace {
// Feeds sample reply files to the service utility's readers and checks what each returns: elements
// by name, network error code and message, the terms checklist, JSON error pairs and test property
// hosts. SetUp registers a recording listener with SetChecklistListener, so ParseXmlSetValues
// hands each parsed checklist to it and tests can count calls and inspect the last value. Replies
// are written into the program's data folder by name, and readers that take a full path get the
// path WriteDataFile returns.
std::string Utf8(const String& s) { return s.ToUtf8(); }

// Copies the parameter so checks can run after the parse returns.
struct RecordingListener : ISvcChecklistListener {
    void SetChecklistValues(TncMandatoryParam* pParam) override {
        ++calls;
        last = *pParam;
    }
    int calls = 0;
    TncMandatoryParam last;
};
}  // namespace

class ServiceReplyReadersTest : public VarnekTest::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        util->SetChecklistListener(&listener);
    }
    // A fixture member, so it lives through every parse in the test.
    RecordingListener listener;
};

TEST_F(ServiceReplyReadersTest, CountryZoneReadsTheSameCompactAndIndented) {
    // The element is found compact, indented after a declaration, or nested two levels down, in
    // any position among its siblings.
    const char* replies[] = {
        "<result><countryCode>KR</countryCode><ip>1.2.3.4</ip></result>",
        "<?xml version=\"1.0\"?>\n<result>\n  <ip>1.2.3.4</ip>\n  <countryCode>KR</countryCode>\n</result>\n",
        "<zone>\n <info>\n  <countryCode>KR</countryCode>\n </info>\n</zone>",
    };
    for (const char* reply : replies) {
        const std::string path = WriteDataFile("Result.xml", reply);
        EXPECT_EQ(Utf8(util->GetValueofXmlElement(path.c_str(), L"countryCode")), "KR") << reply;
        // An absent element gives empty text, not an error.
        EXPECT_EQ(Utf8(util->GetValueofXmlElement(path.c_str(), L"absent")), "") << reply;
        EXPECT_TRUE(util->IsXmlFile(path.c_str()));
    }
    // The engine finds the reply in the program's data folder.
    EXPECT_EQ(Utf8(CVKSvcUtil::GetDataFilePath(L"Result.xml")), DataFile("Result.xml"));
}

TEST_F(ServiceReplyReadersTest, NotAvailableReadsAsEmpty) {
    // N/A, alone or repeated, reads as empty.
    for (const char* text : {"N/A", "N/A N/A"}) {
        const std::string path =
            WriteDataFile("Result.xml", std::string("<r><countryCode>") + text + "</countryCode></r>");
        EXPECT_EQ(Utf8(util->GetValueofXmlElement(path.c_str(), L"countryCode")), "") << text;
    }
}

TEST_F(ServiceReplyReadersTest, UnreadableFilesGiveEmptyOrFailure) {
    // Empty, truncated, HTML, plain text and an empty element.
    const char* bad[] = {"", "<result><countryCode>KR</count", "<HTML><HEAD><title>502</title></HEAD></HTML>",
                         "not xml at all", "<result/>"};
    for (const char* content : bad) {
        const std::string path = WriteDataFile("Result.xml", content);
        EXPECT_EQ(Utf8(util->GetValueofXmlElement(path.c_str(), L"countryCode")), "") << content;
        String code(L"keep");
        String message(L"keep");
        const result r = util->GetValueofXmlElementForNetError(path.c_str(), code, message);
        // These files may give success or failure; only on failure must the code be left as it
        // was.
        if (IsFailed(r)) {
            EXPECT_EQ(Utf8(code), "keep");
        }
        // The checklist parse fails on every one of them.
        EXPECT_EQ(util->ParseXmlSetValues(L"Result.xml"), E_FAILURE) << content;
    }
    EXPECT_EQ(listener.calls, 0);  // an unreadable checklist is a failure, not "nothing required"
    const std::string html = WriteDataFile("page.html", "<HTML><HEAD></HEAD><BODY>x</BODY></HTML>");
    EXPECT_TRUE(util->IsHtmlFile(html.c_str()));
    // A missing file is not XML, and parsing it fails as well.
    EXPECT_FALSE(util->IsXmlFile(DataFile("missing.xml").c_str()));
    EXPECT_EQ(util->ParseXmlSetValues(L"missing.xml"), E_FAILURE);
}

TEST_F(ServiceReplyReadersTest, NetErrorReadsOnlyCodeAndMessage) {
    const std::string path =
        WriteDataFile("Result.xml", "<error>\n <code>USR_3113</code>\n <message>Deactivated</message>\n</error>");
    String code;
    String message;
    ASSERT_EQ(util->GetValueofXmlElementForNetError(path.c_str(), code, message), E_SUCCESS);
    EXPECT_EQ(Utf8(code), "USR_3113");
    EXPECT_EQ(Utf8(message), "Deactivated");

    // The UI program's reader also takes "ErrorCode" and "ErrorDesc"; the service's does not.
    const std::string other =
        WriteDataFile("Result.xml", "<error><ErrorCode>AUT_1302</ErrorCode><ErrorDesc>expired</ErrorDesc></error>");
    // Start non-empty: elements with other names leave both outputs as they were, and the call
    // still succeeds.
    String otherCode(L"kept");
    String otherMessage(L"kept");
    ASSERT_EQ(util->GetValueofXmlElementForNetError(other.c_str(), otherCode, otherMessage), E_SUCCESS);
    EXPECT_EQ(Utf8(otherCode), "kept");
    EXPECT_EQ(Utf8(otherMessage), "kept");
}

TEST_F(ServiceReplyReadersTest, ChecklistIsHandedToTheEngine) {
    struct Case {
        const char* name;
        std::string reply;
        bool addInformation;
    };
    const std::string fields =
        "<mobileCountryCode>450</mobileCountryCode><requireTncAccepted>Y</requireTncAccepted>"
        "<privacyAccepted>N</privacyAccepted><requireNameCheck>N</requireNameCheck>"
        "<requireEmailValidation>Y</requireEmailValidation>";
    // The five fields read the same in every case. The add-information flag is true only when the
    // checklist block comes after the fields and its last element is not the gender selection.
    const Case cases[] = {
        {"compact, extra field last",
         "<TnC>" + fields +
             "<mandatoryCheckListVO><birthDate>1</birthDate>"
             "</mandatoryCheckListVO></TnC>",
         true},
        {"indented",
         "<TnC>\n " + fields +
             "\n <mandatoryCheckListVO>\n  <birthDate>1</birthDate>\n"
             " </mandatoryCheckListVO>\n</TnC>\n",
         true},
        {"selection field last",
         "<TnC>" + fields +
             "<mandatoryCheckListVO><birthDate>1</birthDate>"
             "<genderTypeCode>M</genderTypeCode></mandatoryCheckListVO></TnC>",
         false},
        {"checklist not last",
         "<TnC><mandatoryCheckListVO><birthDate>1</birthDate></mandatoryCheckListVO>" + fields + "</TnC>", false},
    };
    for (const Case& c : cases) {
        WriteDataFile("Result.xml", c.reply);
        // Reset so each case must produce exactly one listener call.
        listener.calls = 0;
        ASSERT_EQ(util->ParseXmlSetValues(L"Result.xml"), E_SUCCESS) << c.name;
        ASSERT_EQ(listener.calls, 1) << c.name;
        EXPECT_EQ(Utf8(listener.last.mobileCountryCode), "450") << c.name;
        EXPECT_EQ(Utf8(listener.last.requireTncAccepted), "Y") << c.name;
        EXPECT_EQ(Utf8(listener.last.privacyAccepted), "N") << c.name;
        EXPECT_EQ(Utf8(listener.last.requireNameCheck), "N") << c.name;
        EXPECT_EQ(Utf8(listener.last.requireEmailValidation), "Y") << c.name;
        EXPECT_EQ(listener.last.isAddInfomarion, c.addInformation) << c.name;
    }
}

TEST_F(ServiceReplyReadersTest, JsonErrorReplies) {
    WriteDataFile("Result.xml", R"({"error":"invalid_grant","error_code":"AUT_1302","error_description":"Expired"})");
    String code;
    String description;
    ASSERT_EQ(util->ParseJsonNetError(L"Result.xml", code, description), E_SUCCESS);
    // The code comes from error_code, not from error.
    EXPECT_EQ(Utf8(code), "AUT_1302");
    EXPECT_EQ(Utf8(description), "Expired");

    // Nested members before the pair do not shift it.
    WriteDataFile("Result.xml", R"({"detail":{"trace":["a","b"]},"list":[1,2],"error_code":"SSO_2101",)"
                                R"("error_description":"Processing"})");
    ASSERT_EQ(util->ParseJsonNetError(L"Result.xml", code, description), E_SUCCESS);
    EXPECT_EQ(Utf8(code), "SSO_2101");
    EXPECT_EQ(Utf8(description), "Processing");

    WriteDataFile("Result.xml", "<html>502</html>");
    // A non-JSON file fails.
    EXPECT_EQ(util->ParseJsonNetError(L"Result.xml", code, description), E_FAILURE);
}

TEST_F(ServiceReplyReadersTest, TestPropertyValuesUnderTheProgramsElement) {
    const std::string path = WriteDataFile(
        "prop.xml",
        "<prop>\n <testid>77</testid>\n <servers>\n  <name>Other</name>\n  <host>auth:other.example</host>\n"
        " </servers>\n <servers>\n  <name>Varnek</name>\n  <host>auth:stage.example:8443</host>\n"
        "  <host>license:lic.example</host>\n </servers>\n</prop>");
    // The list owns and deletes the strings the reader adds to it.
    Tizen::Base::Collection::ArrayList hosts(Tizen::Base::Collection::SingleObjectDeleter);
    hosts.Construct();
    // Only host elements in the servers block whose name matches the last argument are collected;
    // the other block's host is skipped although it comes first.
    ASSERT_EQ(CVKSvcUtil::GetValueofXmlElementFor2DepthNode(path.c_str(), L"host", hosts, L"Varnek"), E_SUCCESS);
    ASSERT_EQ(hosts.GetCount(), 2);
    EXPECT_EQ(Utf8(*static_cast<const String*>(hosts.GetAt(0))), "auth:stage.example:8443");
    Tizen::Base::Collection::ArrayList ids(Tizen::Base::Collection::SingleObjectDeleter);
    ids.Construct();
    // An empty name collects the matching element under the root, here the single testid.
    ASSERT_EQ(CVKSvcUtil::GetValueofXmlElementFor2DepthNode(path.c_str(), L"testid", ids, L""), E_SUCCESS);
    ASSERT_EQ(ids.GetCount(), 1);
    EXPECT_EQ(Utf8(*static_cast<const String*>(ids.GetAt(0))), "77");
}
