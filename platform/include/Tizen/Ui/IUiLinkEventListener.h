/*
 * Declares the single callback a listener must implement to hear link taps. It receives the source
 * control, two strings and the link's LinkType from Tizen::Base::Utility.
 */
#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/Base/String.h>
#include <Tizen/Base/Utility/LinkInfo.h>

namespace Tizen { namespace Ui {

class Control;

// A link inside a text control was tapped.
class IUiLinkEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IUiLinkEventListener() override {}
    virtual void OnLinkClicked(const Control& source, const Tizen::Base::String& text,
                               Tizen::Base::Utility::LinkType linkType, const Tizen::Base::String& link) = 0;
};

}}  // namespace Tizen::Ui
