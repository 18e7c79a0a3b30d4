/*
 * Builds the detail scene of the UI test program. Its form shows the previous scene and the
 * arguments it was reached with, counts its activations, and lists five items, reporting the one
 * picked. The form is its own back listener, button listener, list item provider and item
 * listener, so the list asks it for items by index and both back paths end in GoBack. Controls are
 * found again by the names given in OnInitializing, so OnSceneActivatedN and
 * OnListViewItemStateChanged depend on those names.
 */
#include "UiTestDetailForm.h"

#include <Tizen/Base/Integer.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/Footer.h>
#include <Tizen/Ui/Controls/Header.h>
#include <Tizen/Ui/Controls/CustomItem.h>
#include <Tizen/Ui/Controls/Label.h>
#include <Tizen/Ui/Controls/ListView.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <memory>

namespace UiTestApp {

using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using namespace Tizen::Ui::Scenes;
using Tizen::Base::Integer;
using Tizen::Base::String;
using Tizen::Base::Collection::IList;
using Tizen::Graphics::Dimension;
using Tizen::Graphics::Rectangle;

namespace {
// The number of rows the list asks for. Rows are shown numbered from 1 to this count.
constexpr int kItems = 5;
// The element id of each row's text inside its CustomItem.
constexpr int kItemText = 1;
}  // namespace

// The count lives as long as the form object, so it keeps growing across visits.
UiTestDetailForm::UiTestDetailForm() : __activations(0) {}

UiTestDetailForm::~UiTestDetailForm() = default;

result UiTestDetailForm::Initialize() {
    const result r = Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_FOOTER);
    if (r != E_SUCCESS) return r;
    SetName(L"DetailForm");
    return E_SUCCESS;
}

result UiTestDetailForm::OnInitializing() {
    SetFormBackEventListener(this);
    GetHeader()->SetTitleText(L"Details");
    GetFooter()->SetBackButton();
    const Rectangle client = GetClientAreaBounds();
    // All sizes derive from the client width. At width 480, pad is 20 and rowH is 60, so the args
    // label spans 20 to 140, the count label starts at 160 and the button at 240.
    const int w = client.width, pad = w / 24, rowH = w / 8;
    Label* pArgs = new Label();
    pArgs->Construct(Rectangle(pad, pad, w - 2 * pad, rowH * 2), L"");
    pArgs->SetName(L"args");
    AddControl(pArgs);
    Label* pCount = new Label();
    pCount->Construct(Rectangle(pad, pad * 2 + rowH * 2, w - 2 * pad, rowH), L"0");
    pCount->SetName(L"activations");
    AddControl(pCount);
    Button* pBack = new Button();
    pBack->Construct(Rectangle(pad, pad * 3 + rowH * 3, w - 2 * pad, rowH), L"Back");
    pBack->SetName(L"back");
    pBack->SetActionId(ID_BACK);
    pBack->AddActionEventListener(*this);
    AddControl(pBack);
    // In the 480 example listTop is 80+240 = 320, the picked label spans 320 to 380, and the list
    // starts at 400.
    const int listTop = pad * 4 + rowH * 4;
    Label* pPicked = new Label();
    pPicked->Construct(Rectangle(pad, listTop, w - 2 * pad, rowH), L"Nothing picked");
    pPicked->SetName(L"picked");
    AddControl(pPicked);
    ListView* pList = new ListView();
    // The list takes the rest of the client height below the picked label.
    pList->Construct(Rectangle(0, listTop + rowH + pad, w, client.height - (listTop + rowH + pad)));
    pList->SetName(L"list");
    pList->SetItemProvider(*this);
    pList->AddListViewItemEventListener(*this);
    AddControl(pList);
    return E_SUCCESS;
}

int UiTestDetailForm::GetItemCount() { return kItems; }

// Each row is an eighth of its width tall. When Construct fails, null is returned and the
// unique_ptr deletes the item. Index 0 is labelled "Item 1".
ListItemBase* UiTestDetailForm::CreateItem(int index, int itemWidth) {
    std::unique_ptr<CustomItem> item(new CustomItem());
    const int h = itemWidth / 8;
    if (item->Construct(Dimension(itemWidth, h)) != E_SUCCESS) return nullptr;
    item->AddElement(Rectangle(itemWidth / 24, 0, itemWidth - itemWidth / 12, h), kItemText,
                     L"Item " + Integer::ToString(index + 1), false);
    return item.release();
}

// CreateItem made each row with new, so the form deletes it when the list hands it back.
bool UiTestDetailForm::DeleteItem(int, ListItemBase* pItem, int) {
    delete pItem;
    return true;
}

// index is zero-based, so picking the first row shows "Picked item 1".
void UiTestDetailForm::OnListViewItemStateChanged(ListView&, int index, int, ListItemStatus) {
    static_cast<Label*>(GetControl(L"picked"))->SetText(L"Picked item " + Integer::ToString(index + 1));
}

void UiTestDetailForm::GoBack() { SceneManager::GetInstance()->GoBackward(BackwardSceneTransition()); }

void UiTestDetailForm::OnActionPerformed(const Control&, int actionId) {
    if (actionId == ID_BACK) GoBack();
}

void UiTestDetailForm::OnFormBackRequested(Form&) { GoBack(); }

// The unique_ptr deletes the argument list on return. Strings are quoted, Integers are written
// bare, and any other object is skipped. A present but empty list leaves only "from X:", while a
// null one adds " no arguments".
void UiTestDetailForm::OnSceneActivatedN(const SceneId& previousSceneId, const SceneId&, IList* pArgs) {
    std::unique_ptr<IList> args(pArgs);
    String text = L"from " + previousSceneId + L":";
    for (int i = 0; args && i < args->GetCount(); ++i) {
        if (const String* s = dynamic_cast<const String*>(args->GetAt(i)))
            text += L" \"" + *s + L"\"";
        else if (const Integer* n = dynamic_cast<const Integer*>(args->GetAt(i)))
            text += L" " + n->ToString();
    }
    if (!args) text += L" no arguments";
    static_cast<Label*>(GetControl(L"args"))->SetText(text);
    // The label shows how many times this form object has been activated.
    ++__activations;
    static_cast<Label*>(GetControl(L"activations"))->SetText(Integer::ToString(__activations));
}

void UiTestDetailForm::OnSceneDeactivated(const SceneId&, const SceneId&) {}

}  // namespace UiTestApp
