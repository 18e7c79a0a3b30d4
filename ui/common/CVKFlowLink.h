#pragma once
// The one place where the screens and popups find the UI program's flow
// (IVKFormFlow) and the caller's answer (IVKCallerAnswer). The application sets
// both at start, once the form manager and the AppControl manager exist, and
// sets them back to null before it destroys them; neither is owned here.
//
// The getters never return null: while nothing is set they return a stand-in
// that logs "[VKApp][VKUI] no form flow" (or "no caller answer") and does
// nothing (results E_INVALID_STATE, no pending request, no flow marker), so a
// screen left without its flow cannot crash the program. Main event loop only.
#include "IVKCallerAnswer.h"
#include "IVKFormFlow.h"

class CVKFlowLink {
public:
    static void SetFormFlow(IVKFormFlow* pFlow);
    static void SetCallerAnswer(IVKCallerAnswer* pAnswer);

    static IVKFormFlow* GetFormFlow();
    static IVKCallerAnswer* GetCallerAnswer();
    // Whether the application has set them (false: the getters give the stand-ins).
    static bool HasFormFlow();
    static bool HasCallerAnswer();

private:
    CVKFlowLink() = delete;

    static IVKFormFlow* __pFormFlow;
    static IVKCallerAnswer* __pCallerAnswer;
};
