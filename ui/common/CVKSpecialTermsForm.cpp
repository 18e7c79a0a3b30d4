/*
 * Lists the special-terms documents named in a reply XML file and, when a row is tapped, asks the
 * form flow to fetch the chosen one. OnInitializing fills two parallel lists from the file (file
 * names and display names, where index i of one matches index i of the other), sets the header
 * title and builds a ListView whose item provider is this form. CreateItem and the tap handler
 * read both lists by the same row index. A tap checks the file name, shows the waiting popup and
 * sends JX_RM_GET_SPECIAL_TERMS_FN with [file name, title]. Each redraw checks whether the display
 * language changed and, if so, retitles the header and rebuilds the rows.
 */
#include "CVKSpecialTermsForm.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKReplyFolder.h"
#include "CVKFlowLink.h"
#include "CVKLegalTextName.h"
#include "CVKXmlNodes.h"
#include "CommonFormConstants.h"
#include "EJXRequestMethodType.h"
#include "PrefixSqelog.h"
#include "TextIds.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Ui/Controls/CustomItem.h>
#include <Tizen/Ui/Controls/Header.h>
#include <Tizen/Ui/Controls/ListView.h>

#include <memory>
#include <new>
#include <string>

using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using Tizen::Base::String;
using Tizen::Base::Collection::ArrayList;
using Tizen::Graphics::Bitmap;
using Tizen::Graphics::Color;
using Tizen::Graphics::Dimension;
using Tizen::Graphics::Rectangle;

// The bare file name; ReadSpecialTermsList joins it to the reply folder with
// CVKReplyFolder::PathOf.
const wchar_t* const JX_XML_FILE_SPECIALTERMS_LIST_NAME = L"SpecialTermsList.xml";

namespace {

const wchar_t* const kTitleId = TextId::IDS_QELMAC_BODY_SPECIAL_TERMS;
const wchar_t* const kGeneralTermsId = TextId::IDS_QELMAC_ACHEADER2_TERMS_AND_CONDITIONS;
// Matched as a substring of each file name, so any path ending in it (for example
// "/global/default/general.txt") counts as the general terms.
const wchar_t* const kGeneralTermsFile = L"general.txt";

// Answers the String at index, or null when the list is null, the index lies outside 0..count-1 or
// the element is not a String. For example, index 3 on a three-entry list gives null. A stale row
// index therefore yields no name instead of an out-of-range read.
const String* StringAt(const ArrayList* pList, int index) {
    if (pList == nullptr || index < 0 || index >= pList->GetCount()) {
        return nullptr;
    }
    return dynamic_cast<const String*>(pList->GetAt(index));
}

}  // namespace

// The lists are built in OnInitializing, not here, so GetItemCount answers 0 until then.
CVKSpecialTermsForm::CVKSpecialTermsForm()
    : __pFileNames(nullptr), __pDisplayNames(nullptr), __pHeader(nullptr), __pListView(nullptr) {
    VK_LOG_ENTRY();
}

// After OnTerminating both pointers are null and these deletes do nothing; if termination did not
// run, the lists are freed here. The posted argument lists go with the vector.
CVKSpecialTermsForm::~CVKSpecialTermsForm() {
    VK_LOG_ENTRY();
    delete __pFileNames;
    delete __pDisplayNames;
}

bool CVKSpecialTermsForm::Initialize() {
    VK_LOG_ENTRY();
    Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    SetOrientation(ORIENTATION_AUTOMATIC);
    AddOrientationEventListener(*this);
    SetPropagatedKeyEventListener(this);
    return true;
}

void CVKSpecialTermsForm::ReadSpecialTermsList() {
    // One row per document that has both names; a document lacking one is left out.
    const std::string narrowPath = CVKReplyFolder::PathOf(JX_XML_FILE_SPECIALTERMS_LIST_NAME).ToUtf8();
    CVKXmlNodes::DocPtr doc;
    // OpenXmlRoot fills doc; pRoot points into that document and is read only while doc is in
    // scope.
    xmlNode* pRoot = CVKXmlNodes::OpenXmlRoot(narrowPath.c_str(), "[VKApp][VKSTF]", "ReadSpecialTermsList", doc);
    // A missing or unreadable file leaves both lists empty, and the list view then shows no rows.
    if (pRoot == nullptr) {
        return;
    }
    // Each element child of the root is one document; text and comment nodes between them are
    // skipped.
    for (xmlNode* pDocument = pRoot->children; pDocument != nullptr; pDocument = pDocument->next) {
        if (pDocument->type != XML_ELEMENT_NODE) {
            continue;
        }
        String fileName;
        String displayName;
        for (xmlNode* pField = pDocument->children; pField != nullptr; pField = pField->next) {
            if (pField->type != XML_ELEMENT_NODE) {
                continue;
            }
            // When a field repeats inside one document, the later one overwrites the earlier, so
            // the last fileName or displayName wins.
            if (CVKXmlNodes::NameIs(pField, L"fileName")) {
                fileName = CVKXmlNodes::ElementText(pField);
            } else if (CVKXmlNodes::NameIs(pField, L"displayName")) {
                displayName = CVKXmlNodes::ElementText(pField);
            }
        }
        if (fileName.IsEmpty() || displayName.IsEmpty()) {
            AppLog("[VKApp][VKSTF] A special-terms document without its name or file is not listed");
            continue;
        }
        // Both names are added in the same step, so the two lists keep the same length and order;
        // each list owns its Strings through SingleObjectDeleter.
        __pFileNames->Add(new String(fileName));
        __pDisplayNames->Add(new String(displayName));
    }
}

result CVKSpecialTermsForm::OnInitializing() {
    VK_LOG_ENTRY();
    // If only one allocation succeeds, E_FAILURE is answered and the allocated list is freed later
    // in the destructor.
    __pFileNames = new (std::nothrow) ArrayList(Tizen::Base::Collection::SingleObjectDeleter);
    __pDisplayNames = new (std::nothrow) ArrayList(Tizen::Base::Collection::SingleObjectDeleter);
    if (__pFileNames == nullptr || __pDisplayNames == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // 10 is only the starting capacity; the lists grow past it when the file has more documents.
    __pFileNames->Construct(10);
    __pDisplayNames->Construct(10);
    // The list is read before the list view is built, so GetItemCount already has the rows when
    // the view first asks for them.
    ReadSpecialTermsList();

    __pHeader = GetHeader();
    if (__pHeader != nullptr) {
        __pHeader->SetTitleText(CJXUtil::GetLocalLanguage(kTitleId));
    }
    // The answer is E_SUCCESS even when CreateListView fails; the form then shows only its header.
    CVKBaseForm::OnInitializing();
    CreateListView();
    return E_SUCCESS;
}

result CVKSpecialTermsForm::CreateListView() {
    VK_LOG_ENTRY();
    __pListView = new (std::nothrow) ListView();
    if (__pListView == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // The list starts at the top margin and is that much shorter than the client area, so it ends
    // at the client area's bottom edge.
    const Rectangle client = GetClientAreaBounds();
    result r = __pListView->Construct(Rectangle(CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_X,
                                                CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_TOP_MARGIN,
                                                CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_W,
                                                client.height - CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_TOP_MARGIN),
                                      false, false);
    // One failure path serves both a failed Construct and a failed AddControl: the view is not
    // owned by the form in either case, so it is deleted here and the pointer nulled.
    if (!IsFailed(r)) {
        __pListView->SetName(L"SpecialTermsList");
        __pListView->SetItemProvider(*this);
        __pListView->AddListViewItemEventListener(*this);
        r = AddControl(__pListView);
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete __pListView;
        __pListView = nullptr;
    }
    return r;
}

// 0 before OnInitializing and after OnTerminating, while the lists are null.
int CVKSpecialTermsForm::GetItemCount() { return __pDisplayNames != nullptr ? __pDisplayNames->GetCount() : 0; }

ListItemBase* CVKSpecialTermsForm::CreateItem(int index, int itemWidth) {
    VK_LOG_ENTRY();
    CustomItem* pItem = new (std::nothrow) CustomItem();
    if (pItem == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }
    // Every row has the fixed list-item height; the width comes from the list view.
    pItem->Construct(Dimension(itemWidth, CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_H), LIST_ANNEX_STYLE_NORMAL);

    String text;
    const int count = GetItemCount();
    // For an index with no display name the row keeps an empty text.
    if (const String* pName = StringAt(__pDisplayNames, index)) {
        const String* pFile = StringAt(__pFileNames, index);
        // A general-terms file shows the localized terms title in place of the name from the file.
        text = pFile != nullptr && pFile->Contains(kGeneralTermsFile) ? CJXUtil::GetLocalLanguage(kGeneralTermsId)
                                                                      : *pName;
    }
    const int clientWidth = GetClientAreaBounds().width;
    pItem->AddElement(Rectangle(CJXSizeRepository::JX_ACCOUNT_DETAIL_CREATE_LIST_X,
                                CJXSizeRepository::JX_ACCOUNT_DETAIL_CREATE_LIST_Y,
                                clientWidth - CJXSizeRepository::JX_ACCOUNT_DETAIL_CREATE_ITEM_W,
                                CJXSizeRepository::JX_ACCOUNT_DETAIL_CREATE_LIST_H),
                      ELEMENT_ID_TEXT, text, true);

    const wchar_t* pNormal = L"00_list_group_bg_center_ef.#.png";
    const wchar_t* pPressed = L"00_list_group_bg_center.#.png";
    // Rows take the top, bottom or center background by position. With three rows, 0 is top, 1 is
    // center and 2 is bottom; a single row (count 1) takes the center pair.
    if (index == 0 && count != 1) {
        pNormal = L"00_list_group_bg_top_ef.#.png";
        pPressed = L"00_list_group_bg_top.#.png";
    } else if (index == count - 1 && count != 1) {
        pNormal = L"00_list_group_bg_bottom_ef.#.png";
        pPressed = L"00_list_group_bg_bottom.#.png";
    }
    // The loaded bitmaps are deleted when CreateItem returns.
    std::unique_ptr<Bitmap> pNormalBitmap(LoadBitmapN(pNormal));
    std::unique_ptr<Bitmap> pPressedBitmap(LoadBitmapN(pPressed));
    pItem->SetBackgroundBitmap(LIST_ITEM_DRAWING_STATUS_NORMAL, pNormalBitmap.get());
    pItem->SetBackgroundBitmap(LIST_ITEM_DRAWING_STATUS_PRESSED, pPressedBitmap.get());
    pItem->SetBackgroundColor(Color(0x00000001, true), LIST_ITEM_DRAWING_STATUS_PRESSED);
    return pItem;
}

// The list view hands each row back here, and the form deletes it.
bool CVKSpecialTermsForm::DeleteItem(int /*index*/, ListItemBase* pItem, int /*itemWidth*/) {
    delete pItem;
    return true;
}

void CVKSpecialTermsForm::OnListViewItemStateChanged(ListView& /*listView*/, int index, int /*elementId*/,
                                                     ListItemStatus /*status*/) {
    VK_LOG_ENTRY();
    // Both strings stay empty when the index has no file name, and an empty name then goes to the
    // check below.
    String fileName;
    String title;
    if (const String* pFile = StringAt(__pFileNames, index)) {
        fileName = *pFile;
        AppLog("[VKApp][VKSTF]OnListViewItemStateChanged %ls terms show", fileName.GetPointer());
        if (const String* pName = StringAt(__pDisplayNames, index)) {
            title = *pName;
        }
        // For the general terms the title becomes the text id string itself, not its localized
        // text.
        if (fileName.Contains(kGeneralTermsFile)) {
            // The viewer localizes a title that is a text id.
            title = kGeneralTermsId;
        }
    }
    // The check runs before any popup or request, so a refused name shows only the
    // processing-failed popup and nothing is sent.
    if (!CVKLegalTextName::IsSafeLegalTextName(fileName)) {
        AppLogException("[VKApp][VKSTF] A special-terms file name that cannot be one address segment is refused");
        StartInfoPopup(TextId::IDS_QELMAC_POP_PROCESSING_FAILED, JX_INFO_POPUP_MODE_DEFAULT, L"",
                       TextId::IDS_QELMAC_BUTTON_OK, false);
        return;
    }
    StartWaitingPopup(TextId::IDS_QELMAC_POP_CONNECTING_ING_ABB2);
    std::unique_ptr<ArrayList> pArgs(new (std::nothrow) ArrayList(Tizen::Base::Collection::SingleObjectDeleter));
    IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow();
    if (!pArgs || pFormManager == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return;
    }
    // The order [file name, title] is the order the receiver of JX_RM_GET_SPECIAL_TERMS_FN reads
    // them in.
    pArgs->Construct(2);
    pArgs->Add(new String(fileName));
    pArgs->Add(new String(title));
    pFormManager->SendUserEvent(JX_RM_GET_SPECIAL_TERMS_FN, pArgs.get());
    // The list is moved into __postedArgs only after SendUserEvent, so it outlives the event. The
    // vector grows by one for each tap until the form is destroyed.
    __postedArgs.push_back(std::move(pArgs));
}

void CVKSpecialTermsForm::OnListViewContextItemStateChanged(ListView& /*listView*/, int /*index*/, int /*elementId*/,
                                                            ListContextItemStatus /*state*/) {}

void CVKSpecialTermsForm::OnListViewItemSwept(ListView& /*listView*/, int /*index*/, SweepDirection /*direction*/) {}

void CVKSpecialTermsForm::OnActionPerformed(const Control& /*source*/, int /*actionId*/) { VK_LOG_ENTRY(); }

void CVKSpecialTermsForm::OnTouchPressed(const Control& /*source*/, const Tizen::Graphics::Point& /*currentPosition*/,
                                         const TouchEventInfo& /*touchInfo*/) {
    // Any touch press redraws the whole form and its children.
    Invalidate(true);
}

void CVKSpecialTermsForm::OnTouchReleased(const Control& /*source*/, const Tizen::Graphics::Point& /*currentPosition*/,
                                          const TouchEventInfo& /*touchInfo*/) {}

void CVKSpecialTermsForm::OnTouchMoved(const Control& /*source*/, const Tizen::Graphics::Point& /*currentPosition*/,
                                       const TouchEventInfo& /*touchInfo*/) {}

// The base class handles the rotation first. The width is the client width less the left offset on
// both sides, keeping equal margins; the height follows the same rule as in CreateListView.
void CVKSpecialTermsForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    CVKBaseForm::OnOrientationChanged(source, orientationStatus);
    if (__pListView != nullptr) {
        const Rectangle client = GetClientAreaBounds();
        __pListView->SetSize(client.width - 2 * CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_X,
                             client.height - CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_TOP_MARGIN);
    }
    Invalidate(true);
}

result CVKSpecialTermsForm::OnDraw() {
    // Every redraw checks the language, so a change made while the form was hidden shows on its
    // next draw.
    CheckLanguageChanged();
    return E_SUCCESS;
}

void CVKSpecialTermsForm::CheckLanguageChanged() {
    // __displayLanguage is passed as the last language this form has seen.
    if (HasDisplayLanguageChanged(__displayLanguage)) {
        ControlsLanguageChange();
    }
}

void CVKSpecialTermsForm::ControlsLanguageChange() {
    VK_LOG_ENTRY();
    if (__pHeader != nullptr) {
        __pHeader->SetTitleText(CJXUtil::GetLocalLanguage(kTitleId));
    }
    if (__pListView != nullptr) {
        // UpdateList recreates the rows through CreateItem, which localizes the general-terms
        // title again.
        __pListView->UpdateList();
    }
    Invalidate(true);
}

result CVKSpecialTermsForm::OnTerminating() {
    VK_LOG_ENTRY();
    // Once the lists are nulled, GetItemCount answers 0 and StringAt answers null, so later
    // callbacks find no rows.
    delete __pFileNames;
    __pFileNames = nullptr;
    delete __pDisplayNames;
    __pDisplayNames = nullptr;
    return E_SUCCESS;
}

void CVKSpecialTermsForm::OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& /*previousSceneId*/,
                                            const Tizen::Ui::Scenes::SceneId& /*currentSceneId*/,
                                            Tizen::Base::Collection::IList* pArgs) {
    // The form takes no scene arguments; it owns pArgs and deletes it.
    delete pArgs;
}

void CVKSpecialTermsForm::OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& /*currentSceneId*/,
                                             const Tizen::Ui::Scenes::SceneId& /*nextSceneId*/) {}

// Select is consumed with no action, back goes one scene back, and false lets every other key go
// on to other listeners.
bool CVKSpecialTermsForm::OnKeyReleased(Control& /*source*/, const KeyEventInfo& keyEventInfo) {
    VK_LOG_ENTRY();
    switch (keyEventInfo.GetKeyCode()) {
        case KEY_SELECT: return true;
        case KEY_BACK: GoOneSceneBack(); return true;
        default: return false;
    }
}

bool CVKSpecialTermsForm::OnKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKSpecialTermsForm::OnPreviewKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) {
    return false;
}

bool CVKSpecialTermsForm::OnPreviewKeyReleased(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) {
    return false;
}

bool CVKSpecialTermsForm::TranslateKeyEventInfo(Control& /*source*/, KeyEventInfo& /*keyEventInfo*/) { return false; }
