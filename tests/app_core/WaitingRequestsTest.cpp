// The bounds on the requests that wait for their turn in Varnek: per caller and over all
// callers, each refused with its own message (their order: RequestTurnsTest).
#include "CVKWaitingRequests.h"

#include <Tizen/Base/Collection/HashMap.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

// Extra data of entries entries (short keys, empty values).
std::unique_ptr<HashMap> ExtraOf(int entries) {
    std::unique_ptr<HashMap> map(new HashMap(SingleObjectDeleter));
    map->Construct();
    for (int i = 0; i < entries; ++i) map->Add(new String(std::to_wstring(i).c_str()), new String());
    return map;
}

// Past a caller's own bound, and past the bound of all callers together (here in entries of
// extra data: eight callers of 4,096 entries fill it), a request is not kept and its caller
// hears which bound it met; a request taken makes room again.
TEST(WaitingRequestsTest, PastTheBoundsARequestIsNotKeptAndTheRefusalSaysWhichBound) {
    CVKWaitingRequests waiting;
    int id = 0;
    for (int i = 0; i < CVKWaitingBound::PER_CALLER.requests; ++i)
        ASSERT_EQ(CVKWaitingBound::FITS, waiting.Add(++id, L"view", nullptr, "app:pile"));
    const CVKWaitingBound::Verdict overCaller = waiting.Add(++id, L"view", nullptr, "app:pile");
    EXPECT_EQ(CVKWaitingBound::OVER_CALLER, overCaller);
    EXPECT_STREQ(L"Too many requests of this caller waiting", CVKWaitingBound::MessageOf(overCaller));

    const std::unique_ptr<HashMap> wide = ExtraOf(static_cast<int>(CVKWaitingBound::PER_CALLER.entries));
    const int fillers = static_cast<int>(CVKWaitingBound::ALL_CALLERS.entries / CVKWaitingBound::PER_CALLER.entries);
    for (int c = 0; c < fillers; ++c)
        ASSERT_EQ(CVKWaitingBound::FITS, waiting.Add(++id, L"view", wide.get(), "process:" + std::to_string(c)));
    const std::unique_ptr<HashMap> one = ExtraOf(1);
    const CVKWaitingBound::Verdict overAll = waiting.Add(++id, L"view", one.get(), "app:other");
    EXPECT_EQ(CVKWaitingBound::OVER_ALL, overAll);
    EXPECT_STREQ(L"Too many requests waiting", CVKWaitingBound::MessageOf(overAll));
    EXPECT_EQ(CVKWaitingBound::PER_CALLER.requests + fillers, waiting.Count()) << "the refused are not kept";

    // The pile's first, then the first process's request with its 4,096 entries.
    EXPECT_EQ(1, waiting.TakeNext().reqId);
    const CVKWaitingRequests::Request filler = waiting.TakeNext();
    EXPECT_EQ(CVKWaitingBound::PER_CALLER.requests + 2, filler.reqId);
    ASSERT_NE(nullptr, filler.pExtraData);
    EXPECT_EQ(CVKWaitingBound::PER_CALLER.entries, filler.pExtraData->GetCount()) << "its texts kept";
    EXPECT_EQ(CVKWaitingBound::FITS, waiting.Add(++id, L"view", one.get(), "app:other"));
}

}  // namespace
