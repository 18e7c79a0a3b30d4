#pragma once
// The UI program's one frame ("Varnek"), made by the start-up and owned by the
// platform once added to the application.
#include <Tizen/Ui/Controls/Frame.h>

class VarnekFrame : public Tizen::Ui::Controls::Frame {
public:
    VarnekFrame();
    virtual ~VarnekFrame();

    result OnInitializing() override;
    result OnTerminating() override;
};
