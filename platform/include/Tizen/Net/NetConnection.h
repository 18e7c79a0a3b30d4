#pragma once
// A handle on a network connection. The programs only make and delete it, so
// it stands for the device's default connection and needs no network.
#include <Tizen/Base/Object.h>

namespace Tizen { namespace Net {

typedef int NetAccountId;

class NetConnection : public Tizen::Base::Object {
public:
    NetConnection();
    ~NetConnection() override;
    NetConnection(const NetConnection&) = delete;
    NetConnection& operator=(const NetConnection&) = delete;

    result Construct(NetAccountId netAccountId);
    NetAccountId GetNetAccountId() const { return __accountId; }

private:
    NetAccountId __accountId = 0;
};

}}  // namespace Tizen::Net
