#pragma once
// How values go into the requests of both programs so that no value can change a
// request's shape: XML text is escaped, passwords go in CDATA sections that stay
// whole, form, query and path values are percent-encoded. Letters, digits, "-",
// ".", "_" and "*" always stay as they are, so ordinary ids, tokens and codes give
// the same bytes as unencoded ones. Key=value lists (form bodies and URL queries)
// are put together by CVKFormQuery.
//
// The two programs have kept different encodings of a few values, and their servers
// see them that way: the UI program keeps "@" (FormValue, PathSegment), its passwords
// and every value the service sends encode it (FormValueStrict), and the service's
// path segments keep "~" and encode "*" (PathSegmentUnreserved).
#include <Tizen/Base/String.h>

class CVKRequestEncoding {
public:
    // "&" -> "&amp;", "<" -> "&lt;", ">" -> "&gt;".
    static Tizen::Base::String XmlText(const Tizen::Base::String& value);
    // "<![CDATA[" value "]]>"; a "]]>" inside the value is split over two
    // sections ("]]" + "]]><![CDATA[" + ">"), so the parsed text equals value.
    static Tizen::Base::String CData(const Tizen::Base::String& value);
    // Form encoding of the UTF-8 bytes (space -> "+", others "%XX"), keeping "@".
    // Empty when the value cannot be encoded.
    static Tizen::Base::String FormValue(const Tizen::Base::String& value);
    // Form encoding of the UTF-8 bytes with "@" encoded too ("%40"). Empty when
    // the value cannot be encoded.
    static Tizen::Base::String FormValueStrict(const Tizen::Base::String& value);
    // Like FormValue, with a space as "%20": one path segment.
    static Tizen::Base::String PathSegment(const Tizen::Base::String& value);
    // One path segment with only the RFC 3986 unreserved characters (letters,
    // digits, "-", ".", "_", "~") kept and every other UTF-8 byte as "%XX".
    static Tizen::Base::String PathSegmentUnreserved(const Tizen::Base::String& value);
    // Base64 of the UTF-8 bytes of text followed by one zero byte. E_FAILURE
    // when text cannot be converted.
    static result Base64WithZero(const Tizen::Base::String& text, Tizen::Base::String& out);
    // The Authorization value of a client pair. The UI program's servers read it with the
    // zero byte: "Basic " + Base64WithZero(clientId + ":" + clientSecret); the service's
    // without it: "Basic " + Base64 of the UTF-8 bytes of clientId + ":" + clientSecret
    // (BasicCredentialWithoutZero). E_FAILURE when the text cannot be converted; out is
    // only assigned on success.
    static result BasicCredential(const Tizen::Base::String& clientId, const Tizen::Base::String& clientSecret,
                                  Tizen::Base::String& out);
    static result BasicCredentialWithoutZero(const Tizen::Base::String& clientId,
                                             const Tizen::Base::String& clientSecret, Tizen::Base::String& out);
    // "exist" or "empty": what a log line shows of a secret value.
    static const char* Presence(const Tizen::Base::String& value);

    CVKRequestEncoding() = delete;
};
