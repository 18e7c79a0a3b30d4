/*
 * Maps a caller's client id and secret to the store client's name. The id must equal the fixed
 * constant, and the secret must equal the package setting, which GetOrCreate seeds from the
 * default on first use. Any mismatch gives an empty String.
 */
#include "CVKStoreClient.h"

#include "CVKPackageSetting.h"

using Tizen::Base::String;

namespace {

const wchar_t* const STORE_CLIENT_ID = L"w3np8zq6hc";
// Default of the store client's secret setting.
const wchar_t* const STORE_CLIENT_SECRET_DEFAULT = L"7B593055C0100DDF649A1D44CB831100";
const wchar_t* const STORE_CLIENT_NAME = L"VarnekStore, Games";

}  // namespace

String CVKStoreClient::CallerAppName(const String& clientId, const String& clientSecret) {
    if (!clientId.Equals(STORE_CLIENT_ID, true)) {
        return String();
    }
    const String storeSecret =
        CVKPackageSetting::GetOrCreate(CVKPackageSetting::STORE_CLIENT_SECRET, STORE_CLIENT_SECRET_DEFAULT);
    if (!clientSecret.Equals(storeSecret, true)) {
        return String();
    }
    return String(STORE_CLIENT_NAME);
}
