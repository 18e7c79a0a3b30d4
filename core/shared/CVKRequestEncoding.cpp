/*
 * Escapes or encodes values for request bodies, paths and headers. XmlText and CData work on the
 * wide characters directly. The form and path encodings start from the platform's URL encoder and
 * then rewrite a few sequences. PathSegmentUnreserved encodes the UTF-8 bytes itself. The two
 * Basic credentials differ only in whether the UTF-8 buffer's terminating zero byte is part of
 * what goes into Base64.
 */
#include "CVKRequestEncoding.h"

#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/Utility/StringUtil.h>
#include <Tizen/Base/Utility/UrlEncoder.h>

#include <memory>
#include <string>

using namespace Tizen::Base;
using namespace Tizen::Base::Utility;

String CVKRequestEncoding::XmlText(const String& value) {
    String out;
    const int n = value.GetLength();
    const wchar_t* p = value.GetPointer();
    for (int i = 0; i < n; ++i) {
        switch (p[i]) {
            case L'&': out.Append(L"&amp;"); break;
            case L'<': out.Append(L"&lt;"); break;
            case L'>': out.Append(L"&gt;"); break;
            default: out.Append(p[i]); break;
        }
    }
    return out;
}

String CVKRequestEncoding::CData(const String& value) {
    String inner(value);
    // Example: "a]]>b" becomes "<![CDATA[a]]]]><![CDATA[>b]]>", which a parser reads back as
    // "a]]>b".
    inner.Replace(String(L"]]>"), String(L"]]]]><![CDATA[>"));
    String out(L"<![CDATA[");
    out.Append(inner);
    out.Append(L"]]>");
    return out;
}

String CVKRequestEncoding::FormValue(const String& value) {
    String encoded = FormValueStrict(value);
    // The strict encoding is made first, then each "%40" in it is turned back into "@".
    encoded.Replace(String(L"%40"), String(L"@"));
    return encoded;
}

String CVKRequestEncoding::FormValueStrict(const String& value) {
    String encoded;
    // A failed encoding gives an empty string rather than a partial one.
    if (IsFailed(UrlEncoder::Encode(value, L"UTF-8", encoded))) {
        return String();
    }
    return encoded;
}

String CVKRequestEncoding::PathSegment(const String& value) {
    String encoded = FormValue(value);
    // The form encoder writes a literal "+" as "%2B", so every "+" left is a space.
    encoded.Replace(String(L"+"), String(L"%20"));
    return encoded;
}

String CVKRequestEncoding::PathSegmentUnreserved(const String& value) {
    static const char kHex[] = "0123456789ABCDEF";
    const std::string bytes = value.ToUtf8();
    std::string out;
    // Example: a space (0x20) gives "%20", and "é", whose UTF-8 bytes are 0xC3 0xA9, gives
    // "%C3%A9", always with uppercase hex digits from kHex.
    for (unsigned char c : bytes) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return String(out.c_str());
}

result CVKRequestEncoding::Base64WithZero(const String& text, String& out) {
    std::unique_ptr<ByteBuffer> pBytes(StringUtil::StringToUtf8N(text));
    // A null buffer means the conversion failed. A capacity below 1 has not even the zero byte, so
    // it is refused as well.
    if (pBytes == nullptr || pBytes->GetCapacity() < 1) {
        return E_FAILURE;
    }
    // The buffer holds the text's bytes and its terminating zero byte; the
    // encoding covers both.
    return StringUtil::EncodeToBase64String(*pBytes, out);
}

result CVKRequestEncoding::BasicCredential(const String& clientId, const String& clientSecret, String& out) {
    String text(clientId);
    text.Append(L":");
    text.Append(clientSecret);
    String encoded;
    // Any failed result of the encoding is reported as E_FAILURE.
    result r = Base64WithZero(text, encoded);
    if (IsFailed(r)) {
        return E_FAILURE;
    }
    out = L"Basic ";
    out.Append(encoded);
    return E_SUCCESS;
}

result CVKRequestEncoding::BasicCredentialWithoutZero(const String& clientId, const String& clientSecret, String& out) {
    std::unique_ptr<ByteBuffer> pBytes(StringUtil::StringToUtf8N(clientId + L":" + clientSecret));
    if (pBytes == nullptr || pBytes->GetCapacity() < 1) {
        return E_FAILURE;
    }
    // The encoded bytes are the text without the buffer's terminating zero byte.
    pBytes->SetLimit(pBytes->GetCapacity() - 1);
    String encoded;
    if (StringUtil::EncodeToBase64String(*pBytes, encoded) != E_SUCCESS) {
        return E_FAILURE;
    }
    out = String(L"Basic ") + encoded;
    return E_SUCCESS;
}

const char* CVKRequestEncoding::Presence(const String& value) { return value.IsEmpty() ? "empty" : "exist"; }
