#include <Sim/UserEventTrace.h>

namespace Sim {

namespace {
UserEventObserver& Observer() {
    static UserEventObserver observer;
    return observer;
}
}  // namespace

void SetUserEventObserver(UserEventObserver observer) { Observer() = std::move(observer); }

void NotifyUserEventSent(const Tizen::Ui::Control& target, int requestId, const Tizen::Base::Collection::IList* pArgs) {
    // A copy, so that an observer may remove itself.
    const UserEventObserver observer = Observer();
    if (observer) observer(target, requestId, pArgs);
}

}  // namespace Sim
