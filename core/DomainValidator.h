#pragma once
// Decides whether a host name is a domain name under a known top-level domain
// (or, when local names are allowed, a single label).
#include <Tizen/Base/String.h>

class DomainValidator {
public:
    static const Tizen::Base::String DOMAIN_LABEL_REGEX;
    static const Tizen::Base::String TOP_LABEL_REGEX;
    static const Tizen::Base::String DOMAIN_NAME_REGEX;

    explicit DomainValidator(bool allowLocal);
    ~DomainValidator();

    bool isValid(Tizen::Base::String domain);
    bool isValidTld(Tizen::Base::String tld);
    bool isValidLocalTld(Tizen::Base::String tld);
    bool isValidInfrastructureTld(Tizen::Base::String tld);
    bool isValidGenericTld(Tizen::Base::String tld);
    bool isValidCountryCodeTld(Tizen::Base::String tld);
    bool CheckValidTld(Tizen::Base::String tld, const Tizen::Base::String* pTable, int count);
    Tizen::Base::String chompLeadingDot(Tizen::Base::String text);

private:
    bool __allowLocal;
};

extern const Tizen::Base::String INFRASTRUCTURE_TLDS[2];
extern const Tizen::Base::String LOCAL_TLDS[2];
extern const Tizen::Base::String GENERIC_TLDS[20];
extern const Tizen::Base::String COUNTRY_CODE_TLDS[249];
