/*
 * Fills the sign-in part of a form query from the repository. The token is read once and decides
 * the branch. The re-sign-in category always takes the name-and-password path, even when a token
 * exists.
 */
#include "CVKSignInCredentials.h"

#include "CVKFormQuery.h"

#include <CVKAppRepository.h>
#include <ServiceCategory.h>

using Tizen::Base::String;

void CVKSignInCredentials::AddTo(CVKFormQuery& query, const CVKAppRepository& repository) {
    const String token = repository.GetUserAuthToken();
    query.Value(L"client_id", repository.GetCallerAppId()).Value(L"client_secret", repository.GetCallerAppSecret());
    // An empty token, or a user signing in again, sends the password instead of the token.
    if (!token.IsEmpty() && repository.GetServiceCategory() != SERVICE_CATEGORY_START_RESIGN_IN) {
        query.Value(L"userauth_token", token);
    } else {
        query.Value(L"username", repository.GetSignInTryId())
            .StrictValue(L"password", repository.GetSignInTryPw())
            .Value(L"signin_client_id", repository.GetCallerAppId())
            .Value(L"signin_client_secret", repository.GetCallerAppSecret());
    }
}
