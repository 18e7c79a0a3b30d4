/*
 * Accumulates the request text in one String. Each builder call appends to it and returns *this,
 * so calls chain in document order, and BodyN converts the finished text only when asked.
 */
#include "CVKXmlBody.h"

#include "CVKRequestEncoding.h"

#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/Utility/StringUtil.h>

using Tizen::Base::ByteBuffer;
using Tizen::Base::String;

CVKXmlBody::CVKXmlBody(const wchar_t* pDeclaration) {
    if (pDeclaration != nullptr) __text.Append(pDeclaration);
}

// Element names are appended as given, without escaping; only values pass through
// CVKRequestEncoding.
CVKXmlBody& CVKXmlBody::Open(const wchar_t* pName) {
    __text.Append(L"<");
    __text.Append(pName);
    __text.Append(L">");
    return *this;
}

CVKXmlBody& CVKXmlBody::Close(const wchar_t* pName) {
    __text.Append(L"</");
    __text.Append(pName);
    __text.Append(L">");
    return *this;
}

CVKXmlBody& CVKXmlBody::Element(const wchar_t* pName, const String& value) {
    Open(pName);
    __text.Append(CVKRequestEncoding::XmlText(value));
    return Close(pName);
}

CVKXmlBody& CVKXmlBody::Secret(const wchar_t* pName, const String& value) {
    Open(pName);
    __text.Append(CVKRequestEncoding::CData(value));
    return Close(pName);
}

CVKXmlBody& CVKXmlBody::Raw(const String& text) {
    __text.Append(text);
    return *this;
}

// Each call makes a new buffer from the current text, so the builder can keep growing afterwards.
ByteBuffer* CVKXmlBody::BodyN() const { return Tizen::Base::Utility::StringUtil::StringToUtf8N(__text); }
