// Small utilities: labelled field lists, the password/e-mail rule, URI schemes,
// the account host, the store client's name and text measurement.
#include "UtilTestFixture.h"

#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Graphics/Dimension.h>
#include <Tizen/Ui/TouchEffect.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using Tizen::Base::String;
using Tizen::Base::Collection::HashMap;

namespace {

std::string Utf8(const String& s) { return s.ToUtf8(); }

std::string ValueOf(const HashMap& map, const wchar_t* key) {
    const String* pValue = static_cast<const String*>(map.GetValue(String(key)));
    return pValue != nullptr ? Utf8(*pValue) : std::string("<none>");
}

}  // namespace

class TextUtilitiesTest : public VarnekTest::UtilTest {};

TEST_F(TextUtilitiesTest, TaggedFieldList) {
    // With SingleObjectDeleter, the map deletes the keys and values it holds.
    HashMap map(Tizen::Base::Collection::SingleObjectDeleter);
    map.Construct();
    // Entries are separated by ';', and the key ends at the first ':' while later colons stay in
    // the value ("s:e:c"). Entries without a colon or with an empty key are dropped, and a
    // repeated APPID keeps its first value. The last entry, which has no ';' after it, is not
    // read.
    util->GetTagFieldList(
        L"NOTICASE2;noticase:noti_tnc;APPID:abc;APPSECRET:s:e:c;MCC:450;LOGINID:a@b.c;"
        L":skipped;nocolon;empty:;APPID:second;TAIL:notread",
        map);
    // The six keys kept are noticase, APPID, APPSECRET, MCC, LOGINID and empty.
    EXPECT_EQ(map.GetCount(), 6);
    EXPECT_EQ(ValueOf(map, L"noticase"), "noti_tnc");
    EXPECT_EQ(ValueOf(map, L"APPID"), "abc");
    EXPECT_EQ(ValueOf(map, L"APPSECRET"), "s:e:c");
    EXPECT_EQ(ValueOf(map, L"MCC"), "450");
    EXPECT_EQ(ValueOf(map, L"LOGINID"), "a@b.c");
    EXPECT_EQ(ValueOf(map, L"empty"), "");
    EXPECT_EQ(ValueOf(map, L"TAIL"), "<none>");
    EXPECT_EQ(ValueOf(map, L"NOTICASE2"), "<none>");
}

TEST_F(TextUtilitiesTest, UriSchemeAndAccountHost) {
    // A second argument of 1 gives https, while 0 and 2 both give http.
    EXPECT_EQ(Utf8(util->AddUriScheme(L"host.example/path", 0)), "http://host.example/path");
    EXPECT_EQ(Utf8(util->AddUriScheme(L"host.example/path", 2)), "http://host.example/path");
    EXPECT_EQ(Utf8(util->AddUriScheme(L"host.example/path", 1)), "https://host.example/path");
    // A text that already has a scheme is returned unchanged, even when the argument asks for
    // http.
    EXPECT_EQ(Utf8(util->AddUriScheme(L"https://host.example/p", 0)), "https://host.example/p");
    // An empty text still gets the scheme.
    EXPECT_EQ(Utf8(util->AddUriScheme(L"", 1)), "https://");

    std::string host = Utf8(util->GetAccountBaseHost());
    EXPECT_EQ(host.rfind("https://", 0), 0u);
    EXPECT_NE(host.back(), '/');
    EXPECT_EQ(Utf8(util->EmailToUrl(L"user@mail.example")), "url:http://www.mail.example");
}

TEST_F(TextUtilitiesTest, StoreClientNameNeedsBothIdAndSecret) {
    EXPECT_EQ(Utf8(util->GetCallerAppName(L"w3np8zq6hc", L"7B3F0C92E41DA685C03E9F17B2D4A860")), "VarnekStore, Games");
    // The secret is compared with its case: the same secret in lowercase gives no name.
    EXPECT_EQ(Utf8(util->GetCallerAppName(L"w3np8zq6hc", L"7b3f0c92e41da685c03e9f17b2d4a860")), "");
    // With an unknown id, even the right secret gives no name.
    EXPECT_EQ(Utf8(util->GetCallerAppName(L"other", L"7B3F0C92E41DA685C03E9F17B2D4A860")), "");
    // The secret is a package setting, not a literal of the comparison.
    EXPECT_EQ(DataFileMode(".store_client_secret"), 0600);
    // After the file is rewritten, the earlier secret fails and the new one matches. This shows
    // the comparison reads the file's content.
    WriteDataFile(".store_client_secret", "00112233445566778899AABBCCDDEEFF");
    EXPECT_EQ(Utf8(util->GetCallerAppName(L"w3np8zq6hc", L"7B3F0C92E41DA685C03E9F17B2D4A860")), "");
    EXPECT_EQ(Utf8(util->GetCallerAppName(L"w3np8zq6hc", L"00112233445566778899AABBCCDDEEFF")), "VarnekStore, Games");
}

TEST_F(TextUtilitiesTest, Utf8BufferExcludesTheTerminatingZero) {
    std::unique_ptr<Tizen::Base::ByteBuffer> buffer(util->ConvertStringToByteBuffer(L"aé"));
    ASSERT_TRUE(buffer);
    // 'a' takes one UTF-8 byte and 'é' takes two, so 3 remaining bytes means no zero byte follows.
    // The BodyN buffers of the request encodings, by contrast, do carry one.
    EXPECT_EQ(buffer->GetRemaining(), 3);
}

TEST_F(TextUtilitiesTest, TextMeasurementUsesTheLayoutNumbers) {
    util->SetLayoutMetrics(720, 1280, 32);
    int height = -1;
    ASSERT_EQ(util->GetTotalStringHeight(L"one two three four five six seven", 200, height), E_SUCCESS);
    EXPECT_GT(height, 0);
    int narrow = -1;
    ASSERT_EQ(util->GetTotalStringHeight(L"one two three four five six seven", 60, narrow), E_SUCCESS);
    // The same text in a narrower width wraps into more lines, so the height grows.
    EXPECT_GT(narrow, height);

    // The extent starts at zero, so positive sizes show that the call filled it in.
    Tizen::Graphics::Dimension extent(0, 0);
    util->GetHelpTextExtent(extent, L"help text");
    EXPECT_GT(extent.width, 0);
    EXPECT_GT(extent.height, 0);
    // The size the screens pass gives the same extent; a larger one a wider text.
    Tizen::Graphics::Dimension same(0, 0);
    util->GetHelpTextExtent(same, L"help text", 32);
    EXPECT_EQ(same.width, extent.width);
    Tizen::Graphics::Dimension larger(0, 0);
    util->GetHelpTextExtent(larger, L"help text", 64);
    EXPECT_GT(larger.width, extent.width);
}

TEST_F(TextUtilitiesTest, InfoPopupMessageWithATextValueAndItsRebuild) {
    // The strings file goes into the folder that Sim::Device::ResPath names, and the language fact
    // selects eng-GB.ini for the lookups below.
    std::filesystem::create_directories(Sim::Device::ResPath() + "strings");
    std::ofstream(Sim::Device::ResPath() + "strings/eng-GB.ini") << "IDS_T_WORD=The word %s cannot be used\n"
                                                                 << "IDS_T_CHARS=Only %ls are allowed\n"
                                                                 << "IDS_T_NUMBER=Number %d\n"
                                                                 << "IDS_T_AGE=At least %d years\n";
    Sim::Device::SetFact("language", "eng_GB");

    const struct {
        const wchar_t* id;
        int maxLength;
        const char* value;
        const char* shown;
    } cases[] = {
        {L"IDS_T_WORD", 255, "admin", "The word admin cannot be used"},
        {L"IDS_T_CHARS", 255, ".-_", "Only .-_ are allowed"},
        {L"IDS_T_NUMBER", 255, "x", "Number %d"},   // a text never goes into a number
        {L"IDS_T_WORD", 10, "admin", "The word "},  // cut to the maximum length
    };
    for (const auto& c : cases) {
        // A const char* value selects the text form of SetInfoPopupMessage. The argument count and
        // the three integers are all zero.
        repo->SetInfoPopupMessage(String(c.id), c.maxLength, c.value, 0, 0, 0, 0);
        EXPECT_EQ(Utf8(repo->GetInfoPopupMessage()), c.shown) << c.value;
        // A text message leaves the stored integer value at 0.
        EXPECT_EQ(repo->GetInfoPopupMessageValue(), 0);
    }

    // A language change rebuilds from the stored record, text value included.
    repo->SetInfoPopupMessage(L"IDS_T_WORD", 255, "tizen", 0, 0, 0, 0);
    // The message is rebuilt only from the stored getters. Getting the same text back shows the
    // text value "tizen" was kept in the record.
    repo->SetInfoPopupMessage(repo->GetInfoPopupMessageId(), repo->GetInfoPopupMessageMaxLength(),
                              repo->GetInfoPopupMessageValue(), repo->GetInfoPopupMessageArgCount(),
                              repo->GetInfoPopupMessageArg1(), repo->GetInfoPopupMessageArg2(),
                              repo->GetInfoPopupMessageArg3());
    EXPECT_EQ(Utf8(repo->GetInfoPopupMessage()), "The word tizen cannot be used");

    // An integer message replaces the text value; a null text falls back to the integers.
    repo->SetInfoPopupMessage(L"IDS_T_AGE", 70, 14, 0, 0, 0, 0);
    EXPECT_EQ(Utf8(repo->GetInfoPopupMessage()), "At least 14 years");
    // A literal 0 carries no text, so %s stays as written.
    repo->SetInfoPopupMessage(L"IDS_T_WORD", 255, 0, 0, 0, 0, 0);
    EXPECT_EQ(Utf8(repo->GetInfoPopupMessage()), "The word %s cannot be used");
    // An explicit null text, one argument and 16 as the first integer: the integers fill %d.
    repo->SetInfoPopupMessage(L"IDS_T_AGE", 70, static_cast<const char*>(nullptr), 1, 16, 0, 0);
    EXPECT_EQ(Utf8(repo->GetInfoPopupMessage()), "At least 16 years");
}

TEST_F(TextUtilitiesTest, LocalizedTextAndHyperlinkSplit) {
    std::filesystem::create_directories(Sim::Device::ResPath() + "strings");
    std::ofstream(Sim::Device::ResPath() + "strings/eng-GB.ini") << "IDS_T_LINK=Read :|%the terms:|% now\n"
                                                                 << "IDS_T_ONE_MARKER=Read :|%the terms\n"
                                                                 << "IDS_T_NO_MARKER=Plain text\n";
    Sim::Device::SetFact("language", "eng_GB");
    EXPECT_EQ(Utf8(CJXUtil::GetLocalLanguage(L"IDS_T_NO_MARKER")), "Plain text");

    // before starts as "<" and ends as "<Read ", so the split appends to the outputs rather than
    // replacing them.
    String before(L"<");
    String link;
    String after;
    // The text is cut at the marker ":|%": before the first marker, between the two markers, and
    // after the second.
    util->GetHyperLinkLocalLanguage(L"IDS_T_LINK", &before, &link, &after, L":|%");
    EXPECT_EQ(Utf8(before), "<Read ");
    EXPECT_EQ(Utf8(link), "the terms");
    EXPECT_EQ(Utf8(after), " now");

    // One marker: the link cannot be cut; it gets one blank and the split ends.
    before.Clear();
    link.Clear();
    after.Clear();
    util->GetHyperLinkLocalLanguage(L"IDS_T_ONE_MARKER", &before, &link, &after, L":|%");
    EXPECT_EQ(Utf8(before), "Read ");
    EXPECT_EQ(Utf8(link), " ");
    EXPECT_EQ(Utf8(after), "");

    before.Clear();
    // Only before was cleared here, so link and after still hold earlier values and are not
    // checked.
    util->GetHyperLinkLocalLanguage(L"IDS_T_NO_MARKER", &before, &link, &after, L":|%");
    EXPECT_EQ(Utf8(before), "");
}

TEST_F(TextUtilitiesTest, TouchFeedbackPlaysOncePerCall) {
    // The counter is reset so the count covers only the two calls below.
    Tizen::Ui::TouchEffect::ResetPlayCount();
    util->PlayTouchEffect();
    util->PlayTouchEffect();
    EXPECT_EQ(Tizen::Ui::TouchEffect::GetPlayCount(), 2);
}

TEST_F(TextUtilitiesTest, MissingStringResourceGivesEmptyText) {
    EXPECT_EQ(Utf8(CJXUtil::GetLocalLanguage(L"IDS_NO_SUCH_ID_ANYWHERE")), "");
    String before(L"b");
    String link(L"l");
    String after(L"a");
    util->GetHyperLinkLocalLanguage(L"IDS_NO_SUCH_ID_ANYWHERE", &before, &link, &after, L":|%");
    // "bla" shows that a missing id leaves each of the three outputs holding its initial value.
    EXPECT_EQ(Utf8(before) + Utf8(link) + Utf8(after), "bla");
}

TEST_F(TextUtilitiesTest, BitmapFromAFileOfTheSmallScreenFolder) {
    // The PNG is copied from the source tree into the 480x800 folder under the resource path.
    std::filesystem::create_directories(Sim::Device::ResPath() + "480x800");
    std::filesystem::copy_file(std::string(VARNEK_SOURCE_DIR) + "/res/480x800/00_check_bg.png",
                               Sim::Device::ResPath() + "480x800/check.png",
                               std::filesystem::copy_options::overwrite_existing);
    // With these metrics, a bare name is looked up in the 480x800 folder, and a file that is not
    // there gives nullptr.
    util->SetLayoutMetrics(480, 800, 24);
    std::unique_ptr<Tizen::Graphics::Bitmap> small(
        util->BitmapFromFilename(L"check.png", Tizen::Graphics::BITMAP_PIXEL_FORMAT_ARGB8888));
    ASSERT_NE(small, nullptr);
    EXPECT_GT(small->GetWidth(), 0);
    EXPECT_EQ(util->BitmapFromFilename(L"none.png", Tizen::Graphics::BITMAP_PIXEL_FORMAT_ARGB8888), nullptr);

    // On the large screen the name is the path itself.
    util->SetLayoutMetrics(720, 1280, 32);
    // At 720x1280 the same bare name finds nothing.
    EXPECT_EQ(util->BitmapFromFilename(L"check.png", Tizen::Graphics::BITMAP_PIXEL_FORMAT_ARGB8888), nullptr);
    // The path beginning "/Res/480x800/" reaches the file that was copied under ResPath.
    std::unique_ptr<Tizen::Graphics::Bitmap> byPath(
        util->BitmapFromFilename(L"/Res/480x800/check.png", Tizen::Graphics::BITMAP_PIXEL_FORMAT_ARGB8888));
    EXPECT_NE(byPath, nullptr);
}
