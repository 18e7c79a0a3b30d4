#pragma once
// Sees every user event as it is sent (Control::SendUserEvent), before it is
// queued: the target control, the request id and the argument list (valid only
// during the call; may be null). Tests use it to learn what a screen or popup
// posts without depending on what the receiver then does. One observer at a
// time; an empty function removes it. Main loop only.
#include <Tizen/Base/Collection/IList.h>

#include <functional>

namespace Tizen { namespace Ui {
class Control;
}}  // namespace Tizen::Ui

namespace Sim {

using UserEventObserver =
    std::function<void(const Tizen::Ui::Control& target, int requestId, const Tizen::Base::Collection::IList* pArgs)>;
void SetUserEventObserver(UserEventObserver observer);
// Called by Control::SendUserEvent.
void NotifyUserEventSent(const Tizen::Ui::Control& target, int requestId, const Tizen::Base::Collection::IList* pArgs);

}  // namespace Sim
