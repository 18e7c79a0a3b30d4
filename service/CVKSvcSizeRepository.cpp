/*
 * Looks up the device's screen width in a fixed table of three columns and copies the matching
 * column into the class's static layout numbers. The statics start at 0 and change only when
 * Initialize finds a column whose width equals the device's; then all twelve are set together from
 * that one column.
 */
#include "CVKSvcSizeRepository.h"

#include "PrefixSqelog.h"

#include <Tizen/Base/Log.h>
#include <Tizen/System/SystemInfo.h>

int CVKSvcSizeRepository::DEFAULT_FORM_W = 0;
int CVKSvcSizeRepository::DEFAULT_FORM_H = 0;
int CVKSvcSizeRepository::DEFAULT_PANEL_H = 0;
int CVKSvcSizeRepository::DEFAULT_PANEL_H_FOR_NOHEADER = 0;
int CVKSvcSizeRepository::DEFAULT_EDIT_FIELD_W = 0;
int CVKSvcSizeRepository::DEFAULT_EDIT_FIELD_H = 0;
int CVKSvcSizeRepository::DEFAULT_LABEL_H = 0;
int CVKSvcSizeRepository::DEFAULT_INFORMATION_POPUP_W = 0;
int CVKSvcSizeRepository::DEFAULT_INFORMATION_POPUP_H = 0;
int CVKSvcSizeRepository::DEFAULT_WAITINGPOPUP_W = 0;
int CVKSvcSizeRepository::DEFAULT_YESNO_POPUP_H = 0;
int CVKSvcSizeRepository::DEFAULT_WAIT_ANIMATION_FRAME_W = 0;

namespace {

// Prefix of this class's log messages.
const char* const TAG = "[VKService][VKSSR]";

// One column of numbers per supported screen width.
struct Column {
    // The key of a column: compared with the width read from "ScreenWidth".
    int width;
    int formW, formH, panelH, panelNoHeaderH, editW, editH, labelH, infoPopupW, infoPopupH, waitPopupW, yesNoH,
        waitFrameW;
};

// Each row lists its numbers in the order of Column's fields; e.g. the 320 row gives formW 320,
// formH 480 and panelH 366.
const Column kColumns[] = {
    {240, 240, 400, 307, 335, 228, 50, 28, 220, 90, 224, 150, 44},
    {320, 320, 480, 366, 410, 310, 60, 34, 280, 100, 280, 180, 34},
    {480, 480, 800, 614, 670, 456, 100, 56, 440, 180, 448, 300, 88},
};

}  // namespace

CVKSvcSizeRepository::CVKSvcSizeRepository() { VK_LOG_ENTRY(); }

CVKSvcSizeRepository::~CVKSvcSizeRepository() { VK_LOG_ENTRY(); }

result CVKSvcSizeRepository::Initialize() {
    VK_LOG_ENTRY();
    int width = 0;
    result r = Tizen::System::SystemInfo::GetValue(L"ScreenWidth", width);
    // Only E_FAILURE returns here; with any other result the width read so far is looked up in the
    // table.
    if (r == E_FAILURE) {
        return E_FAILURE;
    }
    AppLog("%s ScreenWidth : %d", TAG, width);
    // The widths of the columns differ, so at most one column matches, and its numbers are
    // assigned.
    for (const Column& c : kColumns) {
        if (c.width != width) {
            continue;
        }
        DEFAULT_FORM_W = c.formW;
        DEFAULT_FORM_H = c.formH;
        DEFAULT_PANEL_H = c.panelH;
        DEFAULT_PANEL_H_FOR_NOHEADER = c.panelNoHeaderH;
        DEFAULT_EDIT_FIELD_W = c.editW;
        DEFAULT_EDIT_FIELD_H = c.editH;
        DEFAULT_LABEL_H = c.labelH;
        DEFAULT_INFORMATION_POPUP_W = c.infoPopupW;
        DEFAULT_INFORMATION_POPUP_H = c.infoPopupH;
        DEFAULT_WAITINGPOPUP_W = c.waitPopupW;
        DEFAULT_YESNO_POPUP_H = c.yesNoH;
        DEFAULT_WAIT_ANIMATION_FRAME_W = c.waitFrameW;
        // r is the result of reading the width.
        return r;
    }
    AppLog("%s Not Support resolution", TAG);
    // No column matched: every number keeps the value it had, 0 unless an earlier call assigned
    // it.
    return E_FAILURE;
}
