// Where the two landing screens' ways into a sign-up lead for each SIM and country: a SIM of
// a country where the service is offered goes straight on, one of a country where it is not
// stops at the not-available message, and without a SIM (or with a code the table does not
// know) the network's country zone is asked for first, unless it is known already.
#include "VarnekScreenTest.h"

#include "CVKSigninSignupForm.h"
#include "CVKSigninSignupWizard.h"

namespace WebFormsTest { namespace {

struct GateCase {
    const char* name;
    bool wizard;
    bool makersAccount;       // the maker's-account button, else Create account
    const char* mcc;          // "" for no SIM
    const wchar_t* zone;      // the network's country zone already known ("" for none)
    std::vector<int> posted;  // what the screen posted
    const char* popupText;    // a popup showing this ("" for none)
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

const char* const kNotOffered = "This service is not available in your country.";
const char* const kMakersQuestion = "You can sign up with your Dravik account.";

class CountryGateTest : public VarnekScreenTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(CountryGateTest, TheSimOrTheNetworkDecidesWhereTheSignUpGoes) {
    const GateCase& c = GetParam();
    Sim::Device::SetFact("sim_present", *c.mcc != '\0' ? "true" : "false");
    if (*c.mcc != '\0') Sim::Device::SetFact("mcc", c.mcc);
    StartProgram(c.wizard ? SERVICE_CATEGORY_SETUP_WIZARD : SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_UP);
    Repository().SetMyCountryZone(c.zone);
    GoTo(c.wizard ? L"SIGNINUPWIZARDSCENE" : L"SIGNINUPSCENE");
    TakePosted();
    Tizen::Ui::Controls::Form* pForm = Sim::UiInput::GetCurrentForm();
    ASSERT_NE(nullptr, pForm);
    const int action = c.makersAccount ? CVKSigninSignupForm::ACTION_ID_SIGN_UP_WITH_JX
                                       : CVKSigninSignupForm::ACTION_ID_CREATE_ACCOUNT;
    static_assert(CVKSigninSignupForm::ACTION_ID_SIGN_UP_WITH_JX == CVKSigninSignupWizard::ACTION_ID_SIGN_UP_WITH_JX &&
                      CVKSigninSignupForm::ACTION_ID_CREATE_ACCOUNT == CVKSigninSignupWizard::ACTION_ID_CREATE_ACCOUNT,
                  "both landings number their actions alike");
    // What the button's tap does.
    dynamic_cast<Tizen::Ui::IActionEventListener&>(*pForm).OnActionPerformed(*pForm, action);
    EXPECT_EQ(c.posted, TakePosted());
    // The busy popup is up from the tap until the request it waits for ends, which on a busy
    // machine may be before the program is idle: it is read at once.
    const bool busy = std::string(c.popupText) == "Connecting";
    if (busy) {
        EXPECT_TRUE(PopupShows(c.popupText)) << Sim::UiDriver::DumpScreen();
    }
    Sim::UiDriver::WaitIdle();
    if (*c.popupText != '\0' && !busy) {
        EXPECT_TRUE(PopupShows(c.popupText)) << Sim::UiDriver::DumpScreen();
    } else if (*c.popupText == '\0') {
        EXPECT_FALSE(PopupShows(kNotOffered));
        EXPECT_FALSE(PopupShows(kMakersQuestion));
    }
    // The maker's-account sign-up is marked as such once the country let it go on.
    const bool stopped = *c.popupText != '\0' && std::string(c.popupText) == kNotOffered;
    EXPECT_EQ(c.makersAccount && !stopped, Repository().IsSignupWithJX());
}

INSTANTIATE_TEST_SUITE_P(
    Countries, CountryGateTest,
    ::testing::Values(
        GateCase{"CreateServed", false, false, "234", L"", {JX_RM_GET_SIGN_UP_FIELD}, "Connecting"},
        GateCase{"CreateNotServed", false, false, "412", L"", {}, kNotOffered},
        GateCase{"CreateNoSim", false, false, "", L"", {JX_RM_GET_MY_COUNTRYZONE}, "Connecting"},
        GateCase{"CreateNoSimZoneKnown", false, false, "", L"GB", {JX_RM_GET_SIGN_UP_FIELD}, "Connecting"},
        GateCase{"CreateUnknownCodeZoneKnown", false, false, "999", L"GB", {JX_RM_GET_SIGN_UP_FIELD}, "Connecting"},
        GateCase{"MakersServed", false, true, "234", L"", {}, kMakersQuestion},
        GateCase{"MakersNotServed", false, true, "412", L"", {}, kNotOffered},
        GateCase{"MakersNoSim", false, true, "", L"", {JX_RM_GET_MY_COUNTRYZONE}, "Connecting"},
        GateCase{"MakersNoSimZoneKnown", false, true, "", L"GB", {}, kMakersQuestion},
        GateCase{"WizardCreateServed", true, false, "234", L"", {JX_RM_GET_SIGN_UP_FIELD}, "Connecting"},
        GateCase{"WizardCreateNotServed", true, false, "412", L"", {}, kNotOffered},
        GateCase{"WizardCreateNoSim", true, false, "", L"", {JX_RM_GET_MY_COUNTRYZONE}, "Connecting"},
        GateCase{"WizardCreateNoSimZoneKnown", true, false, "", L"GB", {JX_RM_GET_SIGN_UP_FIELD}, "Connecting"},
        GateCase{"WizardMakersNotServed", true, true, "412", L"", {}, kNotOffered},
        GateCase{"WizardMakersNoSimZoneKnown", true, true, "", L"GB", {}, kMakersQuestion}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

}}  // namespace WebFormsTest
