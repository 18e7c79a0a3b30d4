#pragma once
// A server's request for credentials during a load. A copyable handle: the
// copies refer to the same request. Answer it once: Process sends the request
// again with the credentials (HTTP Basic), Cancel gives up
// (OnHttpAuthenticationCanceled, then the load ends with the server's 401 as an
// HTTP error). A handle whose load has ended or was answered does nothing.
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>

#include <memory>

namespace Tizen { namespace Web { namespace Controls {

class _WebLoad;

class AuthenticationChallenge : public Tizen::Base::Object {
public:
    AuthenticationChallenge();
    AuthenticationChallenge(const AuthenticationChallenge& other);
    AuthenticationChallenge& operator=(const AuthenticationChallenge& other);
    ~AuthenticationChallenge() override;

    void Process(const Tizen::Base::String& userId, const Tizen::Base::String& password) const;
    void Cancel() const;

    // Stand-in: made by the control for one request.
    explicit AuthenticationChallenge(const std::weak_ptr<_WebLoad>& load);

private:
    std::weak_ptr<_WebLoad> __load;
};

}}}  // namespace Tizen::Web::Controls
