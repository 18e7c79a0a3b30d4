// SendUserEvent: queued, FIFO, never re-entrant, the same list pointer, dropped
// for a deleted control, and delivered to a form that was never added to a frame.
#include "TestScreen.h"

#include <Tizen/Base/Integer.h>

namespace UiTest { namespace {

using Tizen::Base::Collection::ArrayList;
using Tizen::Base::Collection::IList;

class Receiver : public Form {
public:
    struct Got {
        RequestId id;
        IList* pArgs;
        int depth;
    };
    std::vector<Got> got;
    int depth = 0;
    bool resend = false;

    void OnUserEventReceivedN(RequestId id, IList* pArgs) override {
        ++depth;
        got.push_back({id, pArgs, depth});
        // Sending from inside a handler only queues.
        if (resend && id < 3) SendUserEvent(id + 10, nullptr);
        --depth;
    }
};

TEST(UserEventTest, QueuedInOrderWithTheSameListAndNeverReentrant) {
    Sim::EventLoop::Main().Reset();
    Receiver receiver;  // never added to a frame
    ASSERT_EQ(E_SUCCESS, receiver.Construct(FORM_STYLE_NORMAL));
    receiver.resend = true;
    ArrayList args;
    args.Construct();
    args.Add(new Tizen::Base::Integer(7));
    receiver.SendUserEvent(1, &args);
    receiver.SendUserEvent(2, nullptr);
    receiver.SendUserEvent(3, &args);
    EXPECT_TRUE(receiver.got.empty());  // nothing inside the send
    Sim::EventLoop::Main().RunUntilIdle();
    ASSERT_EQ(5u, receiver.got.size());
    const RequestId order[] = {1, 2, 3, 11, 12};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(order[i], receiver.got[i].id);
        EXPECT_EQ(1, receiver.got[i].depth);
    }
    EXPECT_EQ(&args, receiver.got[0].pArgs);
    EXPECT_EQ(nullptr, receiver.got[1].pArgs);
    EXPECT_EQ(&args, receiver.got[2].pArgs);
    // The platform neither copied nor released the list.
    EXPECT_EQ(1, args.GetCount());
    args.RemoveAll(true);
}

TEST(UserEventTest, EventForADeletedControlIsDropped) {
    Sim::EventLoop::Main().Reset();
    std::unique_ptr<Receiver> pGone(new Receiver());
    pGone->Construct(FORM_STYLE_NORMAL);
    Receiver stays;
    stays.Construct(FORM_STYLE_NORMAL);
    pGone->SendUserEvent(5, nullptr);
    stays.SendUserEvent(6, nullptr);
    pGone.reset();
    Sim::EventLoop::Main().RunUntilIdle();  // under the sanitizer a delivery would be a use after free
    ASSERT_EQ(1u, stays.got.size());
    EXPECT_EQ(6, stays.got[0].id);
}

}}  // namespace UiTest

namespace UiTest { namespace {

TEST(MessageBoxTest, ShowAndWaitReturnsTheScriptedResultAtOnce) {
    MessageBox box;
    int answer = -1;
    EXPECT_EQ(E_INVALID_STATE, box.ShowAndWait(answer));
    ASSERT_EQ(E_SUCCESS, box.Construct(L"Varnek", L"Continue?", MSGBOX_STYLE_YESNO, 3000));
    const int shown = MessageBox::_GetShownCount();
    Sim::UiInput::SetMessageBoxResult(MSGBOX_RESULT_YES);
    ASSERT_EQ(E_SUCCESS, box.ShowAndWait(answer));
    EXPECT_EQ(MSGBOX_RESULT_YES, answer);
    EXPECT_EQ(shown + 1, MessageBox::_GetShownCount());
    EXPECT_EQ(String(L"Continue?"), MessageBox::_GetLastText());
    Sim::UiInput::SetMessageBoxResult(MSGBOX_RESULT_CLOSE);
}

}}  // namespace UiTest
