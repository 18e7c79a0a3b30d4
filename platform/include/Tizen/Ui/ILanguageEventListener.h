#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/Base/String.h>

namespace Tizen { namespace Ui {

// The display language changed (language codes such as "eng", "kor").
class ILanguageEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~ILanguageEventListener() override {}
    virtual void OnLanguageChanged(const Tizen::Base::String& oldLanguage, const Tizen::Base::String& newLanguage) = 0;
};

}}  // namespace Tizen::Ui
