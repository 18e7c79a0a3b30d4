/*
 * Passes a user's answer to an authentication request back to the page load it belongs to. The
 * load is held weakly, so once it has ended Process and Cancel do nothing. Copies share the same
 * load.
 */
#include <Tizen/Web/Controls/AuthenticationChallenge.h>

#include "_WebLoad.h"

namespace Tizen { namespace Web { namespace Controls {

AuthenticationChallenge::AuthenticationChallenge() = default;
AuthenticationChallenge::AuthenticationChallenge(const AuthenticationChallenge& other) = default;
AuthenticationChallenge& AuthenticationChallenge::operator=(const AuthenticationChallenge& other) = default;
AuthenticationChallenge::~AuthenticationChallenge() = default;
AuthenticationChallenge::AuthenticationChallenge(const std::weak_ptr<_WebLoad>& load) : __load(load) {}

void AuthenticationChallenge::Process(const Tizen::Base::String& userId, const Tizen::Base::String& password) const {
    // The user id and password reach the load as UTF-8.
    if (std::shared_ptr<_WebLoad> p = __load.lock()) p->Authenticate(userId.ToUtf8(), password.ToUtf8());
}

void AuthenticationChallenge::Cancel() const {
    if (std::shared_ptr<_WebLoad> p = __load.lock()) p->CancelAuthentication();
}

}}}  // namespace Tizen::Web::Controls
