#pragma once
// The settings of a web control: a value the program fills and hands to
// Web::SetSetting (the control keeps a copy; Web::GetSetting returns one).
// Every value is kept as set, so tests and the driver can read it back.
//
// Defaults: auto fitting on, default text encoding "UTF-8", font size 17,
// input style full screen, certificate mode 0 (user confirmation), JavaScript on.
//
// Default text encoding: "UTF-8", "UTF-16LE", "UTF-16BE" or "NONE" (decide from
// the page). It is used for a page that carries neither a byte-order mark nor a
// charset in its Content-Type; "NONE", an empty or an unknown name mean UTF-8.
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>
#include <Tizen/Ui/UiTypes.h>
#include <Tizen/Web/Controls/WebTypes.h>

namespace Tizen { namespace Web { namespace Controls {

class WebSetting : public Tizen::Base::Object {
public:
    WebSetting();
    WebSetting(const WebSetting& setting);
    WebSetting& operator=(const WebSetting& setting);
    ~WebSetting() override;

    void SetAutoFittingEnabled(bool enable);
    bool IsAutoFittingEnabled() const;
    void SetDefaultTextEncoding(const Tizen::Base::String& encoding);
    Tizen::Base::String GetDefaultTextEncoding() const;
    void SetFontSize(int fontSize);
    int GetFontSize() const;
    void SetInputStyle(Tizen::Ui::InputStyle inputStyle);
    Tizen::Ui::InputStyle GetInputStyle() const;
    void SetCertificateErrorHandlingMode(CertificateErrorHandlingMode mode);
    CertificateErrorHandlingMode GetCertificateErrorHandlingMode() const;
    void SetJavascriptEnabled(bool enable);
    bool IsJavascriptEnabled() const;
    void SetAutoImageLoadEnabled(bool enable);
    bool IsAutoImageLoadEnabled() const;

    bool Equals(const Tizen::Base::Object& obj) const override;
    int GetHashCode() const override;

private:
    bool __autoFitting;
    Tizen::Base::String __encoding;
    int __fontSize;
    Tizen::Ui::InputStyle __inputStyle;
    CertificateErrorHandlingMode __certificateMode;
    bool __javascript;
    bool __autoImageLoad;
};

}}}  // namespace Tizen::Web::Controls
