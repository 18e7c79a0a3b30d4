#pragma once
// A minimal form built from the layout resource "IDF_FORM_LOADING"; the back key
// ends the application. No scene registers it and nothing creates it; it stands
// outside CVKBaseForm and reads no layout constants.
#include <Tizen/Ui/Controls/Form.h>
#include <Tizen/Ui/Controls/IFormBackEventListener.h>
#include <Tizen/Ui/IActionEventListener.h>

class CVKLoadingForm : public Tizen::Ui::Controls::Form,
                       public Tizen::Ui::IActionEventListener,
                       public Tizen::Ui::Controls::IFormBackEventListener {
public:
    CVKLoadingForm();
    ~CVKLoadingForm() override;

    // Constructs the form from "IDF_FORM_LOADING"; true whatever that returns.
    bool Initialize();
    result OnInitializing() override;
    result OnTerminating() override;
    // Ends the application.
    void OnFormBackRequested(Tizen::Ui::Controls::Form& source) override;
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;
};
