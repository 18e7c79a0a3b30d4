// A long e-mail address on the screens that show the user's address (the e-mail verification,
// the temporary e-mail screen and the account card): the whole address is read, upright and
// turned, on both widths. A label that cannot hold it on one line breaks it at the address's own
// break points (after '@', '.', '-' or '_') and is as high as its lines.
#include "VarnekScreenTest.h"

#include "DriverTestHelpers.h"
#include "ScreenFit.h"

#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Integer.h>
#include <Tizen/Ui/UiTypes.h>

#include <cstring>
#include <ostream>
#include <string>
#include <tuple>

namespace WebFormsTest { namespace {

using nlohmann::json;

struct AddressScreen {
    const char* name;
    const wchar_t* pScene;
    const char* pLabel;
    bool takesArgs;  // the scene reads the launch's arguments (and so takes them over)
};

void PrintTo(const AddressScreen& s, std::ostream* os) { *os << s.name; }

const AddressScreen kScreens[] = {{"email_verification", L"EMAILVERIFICATIONSCENE", "EmailLabel", true},
                                  {"temporary_email", L"TEMPEMAILSCENE", "EmailLabel", true},
                                  {"account_card", L"ACCOUNTDETAILFRONTSCENE", "LabelEmailId", false}};

const char* const kAddresses[] = {
    "annabel.newbury.long@example-mail.com",                        // 37 characters
    "annabel_catherine.newbury-long@mail-of-the-example-firms.org"  // 60 characters
};

class LongAddressTest : public VarnekScreenTest,
                        public ::testing::WithParamInterface<std::tuple<int, AddressScreen, const char*>> {
protected:
    int ScreenWidth() const override { return std::get<0>(GetParam()); }
};

TEST_P(LongAddressTest, TheWholeAddressIsRead) {
    const AddressScreen& s = std::get<1>(GetParam());
    const std::string address = std::get<2>(GetParam());
    ASSERT_EQ(address.size() == 37 ? 37u : 60u, address.size());
    StartProgram(SERVICE_CATEGORY_START_NOTI1, APP_CONTROL_STATE_NONE);
    Repository().SetSignInTryId(Tizen::Base::String(address.c_str()));
    Tizen::Base::Collection::ArrayList args(Tizen::Base::Collection::SingleObjectDeleter);
    args.Construct();
    args.Add(new Tizen::Base::Integer(0));
    args.Add(new Tizen::Base::String(L""));
    GoTo(s.pScene, s.takesArgs ? &args : nullptr);
    ASSERT_EQ(Tizen::Base::String(s.pScene).ToUtf8(), Scene());
    for (Tizen::Ui::OrientationStatus to : {Tizen::Ui::ORIENTATION_STATUS_NONE, Tizen::Ui::ORIENTATION_STATUS_LANDSCAPE,
                                            Tizen::Ui::ORIENTATION_STATUS_PORTRAIT}) {
        if (to != Tizen::Ui::ORIENTATION_STATUS_NONE) {
            ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Rotate(to));
        }
        SCOPED_TRACE("turned to " + std::to_string(static_cast<int>(to)));
        const json screen = Screen();
        const json* pLabel = FindNode(screen, s.pLabel);
        ASSERT_NE(nullptr, pLabel);
        // The lines the label shows, as the screen wraps its text.
        const std::string text = pLabel->value("text", std::string());
        const std::wstring wide = Sim::Utf8ToWideLenient(text.data(), text.size());
        const bool bold = (pLabel->value("textStyle", 0) & 0x1) != 0;
        const int size = pLabel->value("textSize", 32);
        const std::vector<int> box = pLabel->at("screenBounds").get<std::vector<int>>();
        const std::vector<std::wstring> lines = Sim::TextMetrics::WrapWords(wide, bold, size, box[2]);
        const int lineHeight = Sim::TextMetrics::Line(bold, size).lineHeight;
        std::string read;
        for (const std::wstring& line : lines) {
            EXPECT_LE(VarnekTest::LineWidth(line, bold, size), box[2]) << Sim::WideToUtf8(line);
            read += Sim::WideToUtf8(line);
        }
        EXPECT_EQ(address, read) << "the lines read together";
        EXPECT_LE(lineHeight * static_cast<int>(lines.size()), box[3]) << text;
        // Every line ends at a break point of the address, or at its end.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            const std::wstring& line = lines[i];
            ASSERT_FALSE(line.empty());
            EXPECT_NE(std::wstring::npos, std::wstring(L"@.-_").find(line.back())) << Sim::WideToUtf8(line);
        }
        EXPECT_EQ(std::vector<std::string>(), VarnekTest::OffScreenControls(screen));
        for (const std::string& cut : VarnekTest::CutTexts(screen))
            EXPECT_EQ(std::string::npos, cut.find(std::string("'") + s.pLabel + "'")) << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LongAddressTest,
                         ::testing::Combine(::testing::Values(480, 720), ::testing::ValuesIn(kScreens),
                                            ::testing::ValuesIn(kAddresses)),
                         [](const ::testing::TestParamInfo<LongAddressTest::ParamType>& info) {
                             return std::string(std::get<1>(info.param).name) + "_" +
                                    std::to_string(std::strlen(std::get<2>(info.param))) + "_At" +
                                    std::to_string(std::get<0>(info.param));
                         });

}}  // namespace WebFormsTest
