#pragma once
// A native object that the page's script reaches by name. A page call delivers
// one JSON value: the control parses the page's JSON text with JsonParser and
// calls HandleJavaScriptRequestN on the main loop.
//
// HandleJavaScriptRequestN: the callee owns pArg (delete it), which is null when
// the page called without an argument. Text that is not valid JSON reaches no
// bridge. The page's address is Web::GetUrl() of the control at the time of the
// call: a bridge that trusts only some pages checks it there.
#include <Tizen/Base/String.h>
#include <Tizen/Web/Json/IJsonValue.h>

namespace Tizen { namespace Web { namespace Controls {

class IJavaScriptBridge {
public:
    virtual ~IJavaScriptBridge() {}

    virtual void HandleJavaScriptRequestN(Tizen::Web::Json::IJsonValue* pArg) = 0;
    // The name under which the page reaches this bridge (e.g. "MyJsBridge").
    virtual Tizen::Base::String GetName() = 0;
};

}}}  // namespace Tizen::Web::Controls
