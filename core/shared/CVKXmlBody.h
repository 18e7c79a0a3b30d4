#pragma once
// The XML text of a request body, built element by element on one line, with no
// white space between elements: element text is escaped (CVKRequestEncoding::XmlText)
// and passwords go in CDATA sections that stay whole (CVKRequestEncoding::CData).
// Both programs build their XML bodies with it.
#include <Tizen/Base/String.h>

namespace Tizen { namespace Base {
class ByteBuffer;
}}  // namespace Tizen::Base

class CVKXmlBody {
public:
    // pDeclaration (e.g. <?xml version="1.0" standalone="yes"?>) starts the text; null: none.
    explicit CVKXmlBody(const wchar_t* pDeclaration = nullptr);

    CVKXmlBody& Open(const wchar_t* pName);   // <name>
    CVKXmlBody& Close(const wchar_t* pName);  // </name>
    // <name>value, escaped</name>; an empty value gives <name></name>.
    CVKXmlBody& Element(const wchar_t* pName, const Tizen::Base::String& value);
    // <name><![CDATA[value]]></name>.
    CVKXmlBody& Secret(const wchar_t* pName, const Tizen::Base::String& value);
    // Text already in XML form (another CVKXmlBody's text), as given.
    CVKXmlBody& Raw(const Tizen::Base::String& text);

    const Tizen::Base::String& Text() const { return __text; }
    // A new buffer of the text's UTF-8 bytes followed by one zero byte
    // (StringUtil::StringToUtf8N); the caller owns it; null when not convertible.
    Tizen::Base::ByteBuffer* BodyN() const;

private:
    Tizen::Base::String __text;
};
