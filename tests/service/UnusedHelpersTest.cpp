// Operations of the service's utility and server client that its own flow does not call,
// kept with the UI program's behaviour: texts, bitmaps and text height after the service's
// layout numbers, the field-list and update-check readers, and the reply file of a client.
#include "ServiceTestFixture.h"

#include "CVKSvcCommunicateServer.h"
#include "CVKSvcSizeRepository.h"

#include <Sim/Log.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Graphics/Bitmap.h>

#include <filesystem>
#include <fstream>
#include <memory>

using Tizen::Base::String;
using Tizen::Base::Collection::ArrayList;

namespace {

// Shorthand that turns String results into std::string for EXPECT_EQ comparisons.
std::string Utf8(const String& s) { return s.ToUtf8(); }

class UnusedHelpersTest : public VarnekTest::ServiceTest {
protected:
    // DEFAULT_FORM_W and DEFAULT_FORM_H are static fields shared by every test. The layout test
    // changes them, so they are reset before the base TearDown runs.
    void TearDown() override {
        // The running service never sets them: back to 0 for the next test.
        CVKSvcSizeRepository::DEFAULT_FORM_W = 0;
        CVKSvcSizeRepository::DEFAULT_FORM_H = 0;
        ServiceTest::TearDown();
    }
};

TEST_F(UnusedHelpersTest, LocalTextComesFromTheStringResources) {
    // The resource file is named after the language fact: the fact "eng_GB" selects
    // strings/eng-GB.ini, so IDS_T_PLAIN resolves to "Plain text".
    std::filesystem::create_directories(Sim::Device::ResPath() + "strings");
    std::ofstream(Sim::Device::ResPath() + "strings/eng-GB.ini") << "IDS_T_PLAIN=Plain text\n";
    Sim::Device::SetFact("language", "eng_GB");
    EXPECT_EQ(Utf8(CVKSvcUtil::GetLocalLanguage(L"IDS_T_PLAIN")), "Plain text");

    Sim::StartLogCapture();
    // An id missing from the resource file gives an empty string and a logged failure, not an
    // error code.
    EXPECT_EQ(Utf8(CVKSvcUtil::GetLocalLanguage(L"IDS_NO_SUCH_ID")), "");
    Sim::StopLogCapture();
    EXPECT_TRUE(Sim::LogContains("[VKService][VKSU] Failed to create local language because ["));
}

TEST_F(UnusedHelpersTest, BitmapAndTextHeightFollowTheServicesLayoutNumbers) {
    const int kArgb = Tizen::Graphics::BITMAP_PIXEL_FORMAT_ARGB8888;
    // In the running service the numbers stay 0: no density folder, and no font size.
    Sim::StartLogCapture();
    // With both layout numbers at 0 the lookup finds no file, logs "File not found" and returns
    // null.
    EXPECT_EQ(util->BitmapFromFilename(L"check.png", kArgb), nullptr);
    Sim::StopLogCapture();
    EXPECT_TRUE(Sim::LogContains("[VKService][VKSU] File not found"));
    int height = -1;
    // Text height also fails while the numbers are 0. The -1 start value only shows whether the
    // call wrote the output.
    EXPECT_TRUE(IsFailed(util->GetTotalStringHeight(L"one two three", 200, height)));

    // The image is copied into the ScreenDensity-High folder. Once the form is set to 480 by 800,
    // the bitmap lookup finds it there.
    std::filesystem::create_directories(Sim::Device::ResPath() + "ScreenDensity-High");
    std::filesystem::copy_file(std::string(VARNEK_SOURCE_DIR) + "/res/480x800/00_check_bg.png",
                               Sim::Device::ResPath() + "ScreenDensity-High/check.png");
    CVKSvcSizeRepository::DEFAULT_FORM_W = 480;
    CVKSvcSizeRepository::DEFAULT_FORM_H = 800;
    std::unique_ptr<Tizen::Graphics::Bitmap> bitmap(util->BitmapFromFilename(L"check.png", kArgb));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_GT(bitmap->GetWidth(), 0);

    ASSERT_EQ(util->GetTotalStringHeight(L"one two three four five six seven", 200, height), E_SUCCESS);
    EXPECT_GT(height, 0);
    int narrow = -1;
    // A width of 60 instead of 200 wraps the same seven words onto more lines, so the height must
    // grow.
    ASSERT_EQ(util->GetTotalStringHeight(L"one two three four five six seven", 60, narrow), E_SUCCESS);
    EXPECT_GT(narrow, height);
    CVKSvcSizeRepository::DEFAULT_FORM_W = 240;  // a smaller font lays the text out lower
    CVKSvcSizeRepository::DEFAULT_FORM_H = 400;
    int small = -1;
    ASSERT_EQ(util->GetTotalStringHeight(L"one two three four five six seven", 200, small), E_SUCCESS);
    EXPECT_LT(small, height);
}

TEST_F(UnusedHelpersTest, FieldListAndUpdateCheckReadersMatchTheUiPrograms) {
    // Of the four elements, the empty one is expected to be left out, giving a count of 3.
    const std::string fields = WriteDataFile("SignUpField.xml",
                                             "<joinFields><loginId>Y</loginId>"
                                             "<genderTypeCode selectionElementList=\"M|F\">N</genderTypeCode>"
                                             "<empty/><birthDate>Y</birthDate></joinFields>");
    ArrayList names(Tizen::Base::Collection::SingleObjectDeleter);
    int count = -1;
    // Names come back in document order, so index 1 is genderTypeCode. Each value is stored under
    // the Join section, and a selectionElementList attribute is also stored under ListableField.
    ASSERT_EQ(util->XmlParsingToReg(L"signUpField.ini", fields.c_str(), count, names), E_SUCCESS);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(names.GetCount(), 3);
    EXPECT_EQ(Utf8(*static_cast<String*>(names.GetAt(1))), "genderTypeCode");
    EXPECT_EQ(Utf8(util->RegistryGetValue(L"signUpField.ini", L"Join", L"birthDate")), "Y");
    EXPECT_EQ(Utf8(util->RegistryGetValue(L"signUpField.ini", L"ListableField", L"genderTypeCode")), "M|F");
    ArrayList none(Tizen::Base::Collection::SingleObjectDeleter);
    // A file that does not exist gives E_FAILURE.
    EXPECT_EQ(util->XmlParsingToReg(L"signUpField.ini", DataFile("missing.xml").c_str(), count, none), E_FAILURE);

    // Each item is read by its name attribute from the first list. All four values come back in
    // one call.
    const std::string update = WriteDataFile("Update.xml",
                                             "<result><lists><list>"
                                             "<item name=\"upgrade\">1</item><item name=\"version\">2.1</item>"
                                             "<item name=\"downLoadURI\">https://store.example/a</item>"
                                             "<item name=\"contentSize\">4096</item>"
                                             "</list></lists></result>");
    String upgrade, version, uri, size;
    ASSERT_EQ(util->GetValueofXmlElementForUpdateCheck(update.c_str(), upgrade, version, uri, size), E_SUCCESS);
    EXPECT_EQ(Utf8(upgrade) + " " + Utf8(version) + " " + Utf8(uri) + " " + Utf8(size),
              "1 2.1 https://store.example/a 4096");
    const std::string empty = WriteDataFile("Empty.xml", "<result><lists/></result>");
    Sim::StartLogCapture();
    // A lists element without any list gives E_FAILURE and logs "First element is null".
    EXPECT_EQ(util->GetValueofXmlElementForUpdateCheck(empty.c_str(), upgrade, version, uri, size), E_FAILURE);
    Sim::StopLogCapture();
    EXPECT_TRUE(Sim::LogContains("[VKService][VKSU] First element is null"));
}

// A client whose reply file cannot be opened says so; the engine's first client, made with
// no path, has none either.
TEST_F(UnusedHelpersTest, ClientConstructAnswersWhetherItHasAReplyFile) {
    const std::string old = WriteDataFile("Result.xml", "an earlier reply");
    {
        CVKSvcCommunicateServer client;
        // Construct succeeds on an existing path and empties the earlier reply, so old content
        // never precedes a new reply.
        EXPECT_EQ(client.Construct(String(old.c_str())), E_SUCCESS);
        EXPECT_EQ(ReadDataFile("Result.xml"), "") << "a new reply never follows an old one";
    }
    CVKSvcCommunicateServer first;
    // An empty path gives E_FAILURE.
    EXPECT_EQ(first.Construct(String()), E_FAILURE);
    CVKSvcCommunicateServer lost;
    // Construct does not create missing folders, so this path gives E_FAILURE as well.
    EXPECT_EQ(lost.Construct(String(DataFile("no/such/folder/Result.xml").c_str())), E_FAILURE);
}

}  // namespace
