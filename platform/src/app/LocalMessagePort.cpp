/*
 * Keeps a named local port's listeners as a list of pointers it does not own, with each listener
 * on the list at most once.
 */
#include <Tizen/Io/LocalMessagePort.h>

#include <algorithm>

namespace Tizen { namespace Io {

LocalMessagePort::LocalMessagePort(const Tizen::Base::String& name) : __name(name) {}

LocalMessagePort::~LocalMessagePort() = default;

result LocalMessagePort::AddMessagePortListener(IMessagePortListener& listener) {
    // Listeners are compared by address, so adding the same object twice gives
    // E_OBJ_ALREADY_EXIST.
    if (std::find(__listeners.begin(), __listeners.end(), &listener) != __listeners.end()) return E_OBJ_ALREADY_EXIST;
    __listeners.push_back(&listener);
    return E_SUCCESS;
}

result LocalMessagePort::RemoveMessagePortListener(IMessagePortListener& listener) {
    auto it = std::find(__listeners.begin(), __listeners.end(), &listener);
    if (it == __listeners.end()) return E_OBJ_NOT_FOUND;
    __listeners.erase(it);
    return E_SUCCESS;
}

}}  // namespace Tizen::Io
