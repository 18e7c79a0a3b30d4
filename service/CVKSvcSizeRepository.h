#pragma once
// Layout numbers of the service program for the screen widths 240, 320 and
// 480. The service has no screens: nothing calls Initialize in the running
// service, so every number stays 0 there. The only readers are two helpers of
// CVKSvcUtil that the service's flow does not call: BitmapFromFilename
// (DEFAULT_FORM_W picks the density folder) and GetTotalStringHeight
// (DEFAULT_FORM_W the font size, DEFAULT_FORM_H the layout height). The other
// numbers are kept for the whole table; nothing reads them.
#include <Tizen/Base/Result.h>

class CVKSvcSizeRepository {
public:
    CVKSvcSizeRepository();
    virtual ~CVKSvcSizeRepository();

    // Assigns the numbers for the device's screen width ("ScreenWidth").
    // 0x80000000 when the width cannot be read or is not 240, 320 or 480
    // ("[VKService][VKSSR] Not Support resolution"; nothing assigned then).
    static result Initialize();

    static int DEFAULT_FORM_W;
    static int DEFAULT_FORM_H;
    static int DEFAULT_PANEL_H;
    static int DEFAULT_PANEL_H_FOR_NOHEADER;
    static int DEFAULT_EDIT_FIELD_W;
    static int DEFAULT_EDIT_FIELD_H;
    static int DEFAULT_LABEL_H;
    static int DEFAULT_INFORMATION_POPUP_W;
    static int DEFAULT_INFORMATION_POPUP_H;
    static int DEFAULT_WAITINGPOPUP_W;
    static int DEFAULT_YESNO_POPUP_H;
    static int DEFAULT_WAIT_ANIMATION_FRAME_W;
};
