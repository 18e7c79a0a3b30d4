#pragma once
// The store client that both programs name when it calls them: its client id,
// and its secret kept as a package setting (created with the default once).
#include <Tizen/Base/String.h>

class CVKStoreClient {
public:
    // "VarnekStore, Games" for the store client's id and secret, else empty.
    static Tizen::Base::String CallerAppName(const Tizen::Base::String& clientId,
                                             const Tizen::Base::String& clientSecret);

    CVKStoreClient() = delete;
};
