/*
 * Holds the options of a web control as a plain copyable value with accessors; each setter stores
 * its argument unchanged, with no range check. Equals compares all seven options, and GetHashCode
 * mixes the encoding's hash with shifted option values.
 */
#include <Tizen/Web/Controls/WebSetting.h>

namespace Tizen { namespace Web { namespace Controls {

using Tizen::Base::String;

// Defaults: auto-fitting, JavaScript and automatic image loading on, UTF-8 text, font size 17,
// full-screen input, and user confirmation of certificate errors.
WebSetting::WebSetting()
    : __autoFitting(true),
      __encoding(L"UTF-8"),
      __fontSize(17),
      __inputStyle(Tizen::Ui::INPUT_STYLE_FULLSCREEN),
      __certificateMode(WEB_CERTIFICATE_ERROR_HANDLING_MODE_USER_CONFIRM),
      __javascript(true),
      __autoImageLoad(true) {}
WebSetting::WebSetting(const WebSetting& setting) = default;
WebSetting& WebSetting::operator=(const WebSetting& setting) = default;
WebSetting::~WebSetting() = default;

void WebSetting::SetAutoFittingEnabled(bool enable) { __autoFitting = enable; }
bool WebSetting::IsAutoFittingEnabled() const { return __autoFitting; }
void WebSetting::SetDefaultTextEncoding(const String& encoding) { __encoding = encoding; }
String WebSetting::GetDefaultTextEncoding() const { return __encoding; }
void WebSetting::SetFontSize(int fontSize) { __fontSize = fontSize; }
int WebSetting::GetFontSize() const { return __fontSize; }
void WebSetting::SetInputStyle(Tizen::Ui::InputStyle inputStyle) { __inputStyle = inputStyle; }
Tizen::Ui::InputStyle WebSetting::GetInputStyle() const { return __inputStyle; }
void WebSetting::SetCertificateErrorHandlingMode(CertificateErrorHandlingMode mode) { __certificateMode = mode; }
CertificateErrorHandlingMode WebSetting::GetCertificateErrorHandlingMode() const { return __certificateMode; }
void WebSetting::SetJavascriptEnabled(bool enable) { __javascript = enable; }
bool WebSetting::IsJavascriptEnabled() const { return __javascript; }
void WebSetting::SetAutoImageLoadEnabled(bool enable) { __autoImageLoad = enable; }
bool WebSetting::IsAutoImageLoadEnabled() const { return __autoImageLoad; }

// Any object that is not a WebSetting compares unequal through the failed dynamic_cast.
bool WebSetting::Equals(const Tizen::Base::Object& obj) const {
    const auto* p = dynamic_cast<const WebSetting*>(&obj);
    return p != nullptr && p->__autoFitting == __autoFitting && p->__encoding == __encoding &&
           p->__fontSize == __fontSize && p->__inputStyle == __inputStyle &&
           p->__certificateMode == __certificateMode && p->__javascript == __javascript &&
           p->__autoImageLoad == __autoImageLoad;
}

// Reads only fields that Equals compares, so equal settings hash alike. With the defaults, the
// font size contributes 17 << 8 = 4352, and auto-fitting and JavaScript set the low bits 1 and 2.
int WebSetting::GetHashCode() const {
    return __encoding.GetHashCode() ^ (__fontSize << 8) ^ (static_cast<int>(__certificateMode) << 4) ^
           (__autoFitting ? 1 : 0) ^ (__javascript ? 2 : 0) ^ (static_cast<int>(__inputStyle) << 3);
}

}}}  // namespace Tizen::Web::Controls
