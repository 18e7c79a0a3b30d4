// The show-password row shared by the screens that take a password.
#include "CVKShowPasswordRow.h"
#include "CJXUtil.h"
#include "TextIds.h"
#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Color.h>
#include <Tizen/Ui/AccessibilityContainer.h>
#include <Tizen/Ui/AccessibilityElement.h>
#include <Tizen/Ui/Container.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/EditField.h>
#include <Tizen/Ui/Controls/Label.h>
#include <memory>
#include <new>

using namespace Tizen::Base;
using namespace Tizen::Graphics;
using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;

CVKShowPasswordRow::CVKShowPasswordRow() : __shown(false), __keepsTrait(false), __pButton(nullptr), __pLabel(nullptr) {}

result CVKShowPasswordRow::AddButton(Container& parent, const Rectangle& bounds, const wchar_t* pName, int actionId,
                                     IActionEventListener& listener, const Dresser& dress, bool clearOthers) {
    std::unique_ptr<Button> pButton(new (std::nothrow) Button());
    if (!pButton) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pButton->Construct(bounds, String());
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    pButton->SetName(pName);
    __dress = dress;
    if (__dress) {
        __dress(*pButton, __shown);
    }
    pButton->SetActionId(actionId);
    pButton->AddActionEventListener(listener);
    r = parent.AddControl(pButton.get());
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    __pButton = pButton.release();
    SetElementLabel(__pButton, L"ButtonText", AccessibilityLabel(__shown), clearOthers);
    return E_SUCCESS;
}

result CVKShowPasswordRow::AddLabel(Container& parent, const Rectangle& bounds, const String& text,
                                    const wchar_t* pName, unsigned int textColor, ITouchEventListener& listener,
                                    bool clearOthers) {
    std::unique_ptr<Label> pLabel(new (std::nothrow) Label());
    if (!pLabel) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pLabel->Construct(bounds, text);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    pLabel->SetTextHorizontalAlignment(ALIGNMENT_LEFT);
    pLabel->SetTextVerticalAlignment(ALIGNMENT_MIDDLE);
    pLabel->SetTextColor(Color(textColor, true));
    pLabel->SetMargin(0, 0);
    pLabel->SetName(pName);
    pLabel->AddTouchEventListener(listener);
    r = parent.AddControl(pLabel.get());
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    __pLabel = pLabel.release();
    UpdateLabelAccessibility(clearOthers);
    return E_SUCCESS;
}

result CVKShowPasswordRow::Toggle(std::initializer_list<EditField*> fields, bool clearOthers) {
    __shown = !__shown;
    if (__pButton != nullptr) {
        if (__dress) {
            __dress(*__pButton, __shown);
        }
        __pButton->Invalidate(false);
    }
    UpdateAccessibility(clearOthers);
    return ApplyTo(fields);
}

result CVKShowPasswordRow::ApplyTo(std::initializer_list<EditField*> fields) const {
    for (EditField* pField : fields) {
        if (pField == nullptr) {
            continue;
        }
        const result r = pField->SetPasswordVisible(__shown);
        if (IsFailed(r)) {
            AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
            return r;
        }
    }
    return E_SUCCESS;
}

void CVKShowPasswordRow::UpdateAccessibility(bool clearOthers) const {
    SetElementLabel(__pButton, L"ButtonText", AccessibilityLabel(__shown), clearOthers);
    UpdateLabelAccessibility(clearOthers);
}

void CVKShowPasswordRow::UpdateLabelAccessibility(bool clearOthers) const {
    SetElementLabel(__pLabel, L"LabelText", AccessibilityLabel(__shown), clearOthers);
}

String CVKShowPasswordRow::AccessibilityLabel(bool shown) {
    return CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_SHOW_PASSWORD) + L" " +
           CJXUtil::GetLocalLanguage(shown ? TextId::IDS_QELIMAC_SCREEN_READER_CHECK
                                           : TextId::IDS_QELIMAC_SCREEN_READER_UNCHECK);
}

void CVKShowPasswordRow::SetElementLabel(Control* pControl, const wchar_t* pElementName, const String& label,
                                         bool clearOthers) const {
    if (pControl == nullptr || pControl->GetAccessibilityContainer() == nullptr) {
        return;
    }
    AccessibilityElement* pElement = pControl->GetAccessibilityContainer()->GetElement(pElementName);
    if (pElement == nullptr) {
        return;
    }
    if (__keepsTrait) {
        pElement->SetTrait(__trait);
    }
    pElement->SetLabel(label);
    if (clearOthers) {
        pElement->SetHint(String());
        pElement->SetTrait(String());
        pElement->SetValue(String());
    }
}
