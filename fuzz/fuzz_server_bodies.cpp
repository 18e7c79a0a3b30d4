// Request bodies as the local account servers read them: XML bodies, form bodies and
// queries, Base64 credentials and the JSON bodies of the control interface.
// Property: Base64 decoding undoes encoding.
#include "FuzzDevice.h"

#include "FailureRule.h"
#include "Text.h"
#include "UserRecord.h"
#include "XmlBody.h"

#include <nlohmann/json.hpp>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // The name lookups run only when Ok() reports that the bytes parsed as XML; their results are
    // not checked, so this part can only crash or hang, not fail a property.
    const Servers::XmlBody xml(bytes);
    if (xml.Ok()) {
        xml.RootName();
        for (const char* name : {"loginID", "password", "userID", "deviceUniqueID", "physicalAddressText",
                                 "countryCode", "mobileCountryCode", "tncAccepted", "birthDate", "emailId"}) {
            xml.Has(name);
            xml.Text(name);
        }
    }

    const Servers::Text::Pairs form = Servers::Text::ParseForm(bytes);
    for (const char* key : {"grant_type", "userauth_token", "password", "client_id", "actionID"})
        Servers::Text::Find(form, key);
    Servers::Text::PercentDecode(bytes, true);
    Servers::Text::ValidUtf8(bytes);
    std::string decoded;
    // Decoding the raw input is expected to fail for most inputs, so its result is ignored; the
    // check below applies to any bytes, including empty input.
    Servers::Text::Base64Decode(bytes, decoded);
    if (!Servers::Text::Base64Decode(Servers::Text::Base64Encode(bytes), decoded) || decoded != bytes)
        Fuzz::FuzzDevice::Fail("Base64 does not round-trip");

    // With exceptions off (the third argument), invalid JSON gives a discarded value instead of
    // throwing, so only parsed documents reach the readers.
    const nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (!json.is_discarded()) {
        std::string error;
        Servers::FailureRule rule;
        Servers::FailureRule::FromJson(json, rule, error);
        Servers::UserRecord user;
        Servers::UserRecord::FromJson(json, user, error);
    }
    return 0;
}
