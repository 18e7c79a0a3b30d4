#pragma once
// A URI reference parsed after RFC 3986:
//   [scheme ":"] ["//" authority] path ["?" query] ["#" fragment]
// authority = [userinfo "@"] host [":" port]. Characters outside ASCII that are
// neither controls nor spaces are accepted in every component except the
// scheme and port (GetEncoded... gives them as %XX of their UTF-8 bytes).
// A scheme is an ASCII letter followed by letters, digits, "+", "-" or ".",
// ended by ":" before any "/", "?" or "#": "localhost:8443" has the scheme
// "localhost", "host/path" has none.
#include <Tizen/Base/String.h>

namespace Tizen { namespace Base { namespace Utility {

class Uri : public Object {
public:
    Uri();
    Uri(const Uri& uri);
    Uri& operator=(const Uri& uri);
    ~Uri() override;

    // E_INVALID_FORMAT for text that is not a URI reference; the object keeps
    // its earlier value then.
    result SetUri(const String& str);
    result SetUri(const Uri& uri);
    void Clear();

    // Components with %XX escapes decoded (as UTF-8); empty when absent.
    String GetScheme() const;
    String GetSchemeSpecificPart() const;
    String GetAuthority() const;
    String GetUserInfo() const;
    String GetHost() const;  // an IP literal keeps its brackets
    int GetPort() const;     // -1 when absent or empty
    String GetPath() const;
    String GetQuery() const;
    String GetFragment() const;

    // Components as written, with characters outside ASCII percent-encoded.
    String GetEncodedAuthority() const;
    String GetEncodedUserInfo() const;
    String GetEncodedPath() const;
    String GetEncodedQuery() const;
    String GetEncodedFragment() const;
    String GetEncodedSchemeSpecificPart() const;
    String GetEncodedString() const;

    // The URI as it was set.
    String ToString() const;

    bool IsAbsolute() const;  // has a scheme
    bool IsOpaque() const;    // has a scheme and the rest does not begin with "/"

    // Same scheme (ignoring case) and the same remaining text.
    bool Equals(const Object& obj) const override;
    int GetHashCode() const override;

private:
    std::wstring __uri;
    std::wstring __scheme;
    std::wstring __ssp;
    std::wstring __authority;
    std::wstring __userInfo;
    std::wstring __host;
    std::wstring __path;
    std::wstring __query;
    std::wstring __fragment;
    int __port;
    bool __hasAuthority;
    bool __hasQuery;
    bool __hasFragment;
};

}}}  // namespace Tizen::Base::Utility
