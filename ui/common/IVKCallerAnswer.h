#pragma once
// What the screens need of the caller's side of the UI program: the pending
// request, its answer (the result map) and the flow marker AppControlState. The
// AppControl manager implements it; the application registers it with
// CVKFlowLink at start, and the screens reach it there.
#include "AppControlTypes.h"

#include <Tizen/App/AppTypes.h>
#include <Tizen/Base/String.h>

class IVKCallerAnswer {
public:
    virtual ~IVKCallerAnswer() = default;

    // The request every answer goes to; NO_REQUEST until a request arrived.
    static constexpr Tizen::App::RequestId NO_REQUEST = -1;
    virtual Tizen::App::RequestId GetRequestId() const = 0;
    // Whether the pending request has been answered (a second answer is not sent).
    virtual bool IsAnswered() const = 0;

    // The flow marker; APP_CONTROL_STATE_NONE until a screen sets it.
    virtual AppControlState GetState() const = 0;
    virtual void SetState(AppControlState state) = 0;

    // Answers the pending request with code (message for codes 1 and 3), then,
    // when terminate is true, ends the program (End).
    virtual void SendResultToAppControlManager(ResultCode code, const Tizen::Base::String& message, bool terminate) = 0;
    // The program's one end: the pending request is done, and the program ends unless another
    // request is in hand or waits (then it ends once they are served). A screen that ends the
    // program ends it here, never through the platform's App::Terminate.
    virtual result End() = 0;
};
