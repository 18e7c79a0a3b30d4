#pragma once
// The country check in front of a sign-in or a sign-up, in one place for the sign-in screen,
// both landing screens and the account detail list. A SIM whose country code the table knows
// decides: the service is offered in that country or not. Without a SIM, or with a code the
// table does not know, the country comes from the network address: the form manager asks for
// the country zone (JX_RM_GET_MY_COUNTRYZONE) unless it is known already. Each screen keeps
// what it does for each verdict (its busy popup, its next request, its own country rules).
// Main event loop only; reads the state store and the country table, sends nothing itself.
class CVKCountryGate {
public:
    enum Verdict {
        SIM_COUNTRY_OFFERED,      // the SIM's country is known and the service is offered there
        SIM_COUNTRY_NOT_OFFERED,  // the SIM's country is known and the service is not offered there
        NETWORK_ZONE_KNOWN,       // no usable SIM; the network's country zone is known already
        NETWORK_ZONE_UNKNOWN,     // no usable SIM; the country zone is to be asked for first
    };

    static Verdict Check();
    // Whether the SIM decides the country: one is present and the country table knows its code.
    // The program's other country questions start from this same rule (the password
    // confirmation's next request, the look-up at a Wi-Fi connection).
    static bool SimDecidesCountry();
    // Whether the verdict came from the SIM (offered or not).
    static bool IsSimVerdict(Verdict verdict) {
        return verdict == SIM_COUNTRY_OFFERED || verdict == SIM_COUNTRY_NOT_OFFERED;
    }
    // "This service is not available in your country." with OK, started through the flow;
    // closing it goes back to the landing screen (EJX_ERROR_STATUS_BACK_TO_SIGN_INUP).
    static void ShowNotOffered();

    CVKCountryGate() = delete;
};
