/*
 * Records the network account id passed to Construct, which always returns E_SUCCESS.
 */
#include <Tizen/Net/NetConnection.h>

namespace Tizen { namespace Net {

NetConnection::NetConnection() = default;
NetConnection::~NetConnection() = default;

result NetConnection::Construct(NetAccountId netAccountId) {
    __accountId = netAccountId;
    return E_SUCCESS;
}

}}  // namespace Tizen::Net
