/*
 * Frame lifecycle callbacks that only log their entry and return E_SUCCESS, so neither step can
 * fail.
 */
#include "VarnekFrame.h"

#include "PrefixSqelog.h"

VarnekFrame::VarnekFrame() { VK_LOG_ENTRY(); }

VarnekFrame::~VarnekFrame() { VK_LOG_ENTRY(); }

result VarnekFrame::OnInitializing() {
    VK_LOG_ENTRY();
    return E_SUCCESS;
}

result VarnekFrame::OnTerminating() {
    VK_LOG_ENTRY();
    return E_SUCCESS;
}
