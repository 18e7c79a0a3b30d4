#pragma once
// How values go into requests so that no value can change a request's shape:
// XML text is escaped, passwords go in CDATA sections that stay whole, form,
// query and path values are percent-encoded. Letters, digits, "-", ".", "_",
// "*" and "@" stay as they are, so ordinary values give the same bytes as
// unencoded ones.
#include <Tizen/Base/String.h>

class CVKRequestEncoding {
public:
    // "&" -> "&amp;", "<" -> "&lt;", ">" -> "&gt;".
    static Tizen::Base::String XmlText(const Tizen::Base::String& value);
    // "<![CDATA[" value "]]>"; a "]]>" inside the value is split over two
    // sections ("]]" + "]]><![CDATA[" + ">"), so the parsed text equals value.
    static Tizen::Base::String CData(const Tizen::Base::String& value);
    // Form encoding of the UTF-8 bytes (space -> "+", others "%XX"), keeping "@".
    static Tizen::Base::String FormValue(const Tizen::Base::String& value);
    // Like FormValue, with a space as "%20": one path segment.
    static Tizen::Base::String PathSegment(const Tizen::Base::String& value);
    // Base64 of the UTF-8 bytes of text followed by one zero byte. E_FAILURE
    // when text cannot be converted.
    static result Base64WithZero(const Tizen::Base::String& text, Tizen::Base::String& out);
    // "Basic " + Base64WithZero(clientId + ":" + clientSecret).
    static result BasicCredential(const Tizen::Base::String& clientId, const Tizen::Base::String& clientSecret,
                                  Tizen::Base::String& out);
    // "exist" or "empty": what a log line shows of a secret value.
    static const char* Presence(const Tizen::Base::String& value);

    CVKRequestEncoding() = delete;
};
