// Lists and tables on a form of their own: lazy item creation, item deletion
// by the view or the provider, item taps, refreshes, fast scroll; plus the
// search bar, the date control and an animation driven by loop timers.
#include "TestScreen.h"

#include <Tizen/Base/Collection/ArrayList.h>

namespace UiTest { namespace {

using Strings = std::vector<std::string>;
using Tizen::Base::Collection::ArrayList;
using Tizen::Graphics::Dimension;

class ListForm : public Form,
                 public IListViewItemProvider,
                 public IListViewItemEventListener,
                 public IGroupedTableViewItemProvider,
                 public IGroupedTableViewItemEventListener,
                 public IGroupedListViewItemEventListener,
                 public IFastScrollListener,
                 public ISearchBarEventListener,
                 public ITextEventListener,
                 public IDateChangeEventListener,
                 public IAnimationEventListener,
                 public IActionEventListener {
public:
    std::vector<std::string> events;
    int listCount = 40;
    int created = 0;
    int deletedByProvider = 0;
    bool providerDeletes = false;
    bool termsChecked = false;
    ListView* pList = nullptr;
    GroupedTableView* pTable = nullptr;
    GroupedListView* pGrouped = nullptr;
    SearchBar* pSearch = nullptr;
    EditDate* pDate = nullptr;

    result OnInitializing() override {
        const Rectangle client = GetClientAreaBounds();
        pList = new ListView();
        pList->Construct(Rectangle(0, 0, client.width, 500));
        pList->SetName(L"countries");
        pList->SetItemProvider(*this);
        pList->AddListViewItemEventListener(*this);
        pList->SetTextOfEmptyList(L"No search result");
        AddControl(pList);

        pTable = new GroupedTableView();
        pTable->Construct(Rectangle(0, 500, client.width, 400), false, TABLE_VIEW_SCROLL_BAR_STYLE_NONE);
        pTable->SetName(L"terms");
        pTable->SetItemProvider(this);
        pTable->AddGroupedTableViewItemEventListener(*this);
        pTable->SetGroupedLookEnabled(false);
        AddControl(pTable);

        pGrouped = new GroupedListView();
        pGrouped->Construct(Rectangle(0, 900, client.width, 200), GROUPED_LIST_VIEW_STYLE_INDEXED, true, true);
        pGrouped->SetName(L"letters");
        pGrouped->AddGroupedListViewItemEventListener(*this);
        pGrouped->SetFastScrollIndex(L"ABC", false);
        pGrouped->AddFastScrollListener(*this);
        AddControl(pGrouped);

        pSearch = new SearchBar();
        pSearch->Construct(Rectangle(0, 1100, client.width, 100), true, KEYPAD_ACTION_SEARCH);
        pSearch->SetName(L"search");
        pSearch->SetText(L"Click here!");
        pSearch->AddSearchBarEventListener(*this);
        pSearch->AddTextEventListener(*this);
        ListView* pResults = new ListView();
        pResults->Construct(Rectangle(0, 0, client.width, 300));
        pResults->SetName(L"results");
        pSearch->SetContent(pResults);
        pSearch->SetContentAreaVisible(false);
        AddControl(pSearch);

        pDate = new EditDate();
        pDate->Construct(Tizen::Graphics::Point(10, 1200), L"Date of birth");
        pDate->SetName(L"birthDate");
        pDate->AddDateChangeEventListener(*this);
        AddControl(pDate);
        return E_SUCCESS;
    }

    // ListView provider: 100 px rows.
    int GetItemCount() override { return listCount; }
    ListItemBase* CreateItem(int index, int itemWidth) override {
        ++created;
        CustomItem* pItem = new CustomItem();
        pItem->Construct(Dimension(itemWidth, 100), LIST_ANNEX_STYLE_NORMAL);
        pItem->AddElement(Rectangle(10, 10, 460, 80), 500,
                          String(L"Country ") + String(std::to_wstring(index).c_str()));
        return pItem;
    }
    bool DeleteItem(int, ListItemBase* pItem, int) override {
        if (!providerDeletes) return false;
        ++deletedByProvider;
        delete pItem;
        return true;
    }
    void OnListViewContextItemStateChanged(ListView&, int, int, ListContextItemStatus) override {}
    void OnListViewItemStateChanged(ListView& view, int index, int elementId, ListItemStatus status) override {
        events.push_back(view.GetName().ToUtf8() + " item " + std::to_string(index) + " " + std::to_string(elementId) +
                         " " + std::to_string(status));
    }
    void OnListViewItemSwept(ListView&, int, SweepDirection) override {}

    // Grouped table: group 0 has a title and 4 rows, the last a check row with a button.
    int GetGroupCount() override { return 1; }
    int GetItemCount(int group) override { return group == 0 ? 4 : 0; }
    TableViewGroupItem* CreateGroupItem(int, int itemWidth) override {
        TableViewGroupItem* pItem = new TableViewGroupItem();
        pItem->Construct(Dimension(itemWidth, 60));
        pItem->SetEnabled(false);
        return pItem;
    }
    bool DeleteGroupItem(int, TableViewGroupItem*) override { return false; }
    void UpdateGroupItem(int, TableViewGroupItem*) override {}
    TableViewItem* CreateItem(int group, int item, int itemWidth) override {
        TableViewItem* pItem = new TableViewItem();
        pItem->Construct(Dimension(itemWidth, 100), TABLE_VIEW_ANNEX_STYLE_NORMAL);
        if (item == 3) {
            Button* pCheck = new Button();
            pCheck->Construct(Rectangle(0, 10, 80, 80), L"");
            pCheck->SetName(L"Terms_Agree");
            pCheck->SetActionId(101);
            pCheck->AddActionEventListener(*this);
            pItem->AddControl(pCheck);
            pItem->SetIndividualSelectionEnabled(pCheck, true);
        } else {
            Label* pLabel = new Label();
            pLabel->Construct(Rectangle(0, 0, itemWidth, 100), L"Row " + String(std::to_wstring(item).c_str()));
            pLabel->SetName(L"Row " + String(std::to_wstring(item).c_str()));
            pItem->AddControl(pLabel);
        }
        events.push_back("create " + std::to_string(group) + "," + std::to_string(item));
        return pItem;
    }
    bool DeleteItem(int, int, TableViewItem*) override { return false; }
    void UpdateItem(int group, int item, TableViewItem* pItem) override {
        events.push_back("update " + std::to_string(group) + "," + std::to_string(item));
        Button* pCheck = static_cast<Button*>(pItem->GetControl(L"Terms_Agree"));
        if (pCheck != nullptr) pCheck->SetText(termsChecked ? L"on" : L"off");
    }
    int GetDefaultGroupItemHeight() override { return 60; }
    int GetDefaultItemHeight() override { return 100; }
    void OnGroupedTableViewGroupItemStateChanged(GroupedTableView&, int, TableViewGroupItem*,
                                                 TableViewItemStatus) override {}
    void OnGroupedTableViewItemStateChanged(GroupedTableView&, int group, int item, TableViewItem*,
                                            TableViewItemStatus) override {
        events.push_back("row " + std::to_string(group) + "," + std::to_string(item));
    }
    void OnGroupedTableViewContextItemActivationStateChanged(GroupedTableView&, int, int, TableViewContextItem*,
                                                             bool) override {}
    void OnActionPerformed(const Control&, int actionId) override {
        termsChecked = !termsChecked;
        events.push_back("check " + std::to_string(actionId));
        pTable->RefreshItem(0, 3, TABLE_VIEW_REFRESH_TYPE_ITEM_MODIFY);
    }

    void OnFastScrollIndexSelected(Control&, String& index) override {
        events.push_back("fastScroll " + index.ToUtf8());
        pGrouped->ScrollToItem(index[0] - L'A', -1);
    }
    void OnGroupedListViewContextItemStateChanged(GroupedListView&, int, int, int, ListContextItemStatus) override {}
    void OnGroupedListViewItemStateChanged(GroupedListView&, int group, int item, int elementId,
                                           ListItemStatus) override {
        events.push_back("letter " + std::to_string(group) + "," + std::to_string(item) + " " +
                         std::to_string(elementId));
    }
    void OnGroupedListViewItemSwept(GroupedListView&, int, int, SweepDirection) override {}

    void OnSearchBarModeChanged(SearchBar& bar, SearchBarMode mode) override {
        events.push_back("mode " + std::to_string(mode));
        bar.SetText(mode == SEARCH_BAR_MODE_INPUT ? L"" : L"Click here!");
        bar.SetContentAreaVisible(mode == SEARCH_BAR_MODE_INPUT);
    }
    void OnTextValueChanged(const Control& c) override {
        events.push_back("text " + static_cast<const SearchBar&>(c).GetText().ToUtf8());
    }
    void OnTextValueChangeCanceled(const Control&) override {}
    void OnDateChanged(const Control&, int y, int m, int d) override {
        events.push_back("date " + std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d));
    }
    void OnDateChangeCanceled(const Control&) override { events.push_back("date canceled"); }
    void OnAnimationStopped(const Control& c) override { events.push_back("stopped " + c.GetName().ToUtf8()); }

    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }
};

// The grouped list's provider is an object of its own (its calls share names with the table provider's).
class LetterProvider : public IGroupedListViewItemProvider {
public:
    int deleted = 0;
    int GetGroupCount() override { return 3; }
    int GetItemCount(int) override { return 2; }
    ListItemBase* CreateGroupItem(int group, int itemWidth) override {
        GroupItem* pItem = new GroupItem();
        pItem->Construct(Dimension(itemWidth, 48));
        pItem->SetElement(String(static_cast<wchar_t>(L'A' + group)));
        return pItem;
    }
    bool DeleteGroupItem(int, ListItemBase* pItem, int) override {
        ++deleted;
        delete pItem;
        return true;
    }
    ListItemBase* CreateItem(int group, int item, int itemWidth) override {
        CustomItem* pItem = new CustomItem();
        pItem->Construct(Dimension(itemWidth, 112));
        pItem->AddElement(Rectangle(25, 25, itemWidth - 50, 50), 500,
                          String(static_cast<wchar_t>(L'A' + group)) + String(std::to_wstring(item).c_str()));
        return pItem;
    }
    bool DeleteItem(int, int, ListItemBase*, int) override { return false; }
};

class ListScreenTest : public VarnekTest::DeviceTest {
protected:
    void SetUp() override {
        Sim::EventLoop::Main().Reset();
        frame.reset(new Frame());
        ASSERT_EQ(E_SUCCESS, frame->Construct());
        form = new ListForm();
        ASSERT_EQ(E_SUCCESS, form->Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER));
        ASSERT_EQ(E_SUCCESS, frame->AddControl(form));
        form->pGrouped->SetItemProvider(letters);
        Sim::EventLoop::Main().RunUntilIdle();
        form->Take();
    }
    void TearDown() override {
        frame.reset();
        Sim::EventLoop::SetManualClock(false);
        Sim::EventLoop::Main().Reset();
    }
    LetterProvider letters;
    std::unique_ptr<Frame> frame;
    ListForm* form = nullptr;
};

TEST_F(ListScreenTest, ListItemsAreCreatedOnlyWhenNeeded) {
    // The first draw created the rows in view: a 500 px list of 100 px rows holds five.
    EXPECT_EQ(5, form->created);
    EXPECT_EQ(5, form->pList->_GetCreatedItemCount());
    form->created = 0;
    nlohmann::json list = Sim::UiInput::ControlJson(*form->pList);
    EXPECT_EQ(40, list["itemCount"]);
    ASSERT_EQ(5u, list["items"].size());
    EXPECT_EQ("Country 4", list["items"][4]["elements"][0]["text"]);
    EXPECT_EQ(0, form->created);

    // A tap on a row far below creates that one row only.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapListItem(L"countries", 30, 500));
    EXPECT_EQ(1, form->created);
    EXPECT_EQ((Strings{"countries item 30 500 0"}), form->Take());
    EXPECT_EQ(E_OUT_OF_RANGE, Sim::UiInput::TapListItem(L"countries", 40));

    // UpdateList releases every row (the view deletes those the provider leaves) and asks again.
    form->listCount = 0;
    form->pList->UpdateList();
    EXPECT_EQ(0, form->pList->_GetCreatedItemCount());
    list = Sim::UiInput::ControlJson(*form->pList);
    EXPECT_EQ(0, list["itemCount"]);
    EXPECT_EQ("No search result", list["emptyText"]);

    // A provider that deletes its items itself is not double-freed.
    form->listCount = 3;
    form->pList->UpdateList();
    form->pList->Draw();
    form->providerDeletes = true;
    form->pList->UpdateList();
    EXPECT_EQ(3, form->deletedByProvider);
}

TEST_F(ListScreenTest, TableRowsHoldControlsAndRefreshThroughTheProvider) {
    // One group title (60) + four rows (100) fit the 400 px table.
    EXPECT_EQ(5, form->pTable->_GetCreatedItemCount());
    const nlohmann::json screen = Sim::UiInput::ScreenJson();
    const nlohmann::json* table = nullptr;
    for (const auto& c : screen["form"]["children"])
        if (c["name"] == "terms") table = &c;
    ASSERT_NE(nullptr, table);
    ASSERT_EQ(5u, (*table)["children"].size());
    EXPECT_EQ("TableViewGroupItem", (*table)["children"][0]["type"]);
    EXPECT_EQ(false, (*table)["children"][0]["enabled"]);
    EXPECT_EQ("Row 1", (*table)["children"][2]["children"][0]["text"]);
    // Row 1 lies below the title and row 0: y = 60 + 100.
    EXPECT_EQ(160, (*table)["children"][2]["bounds"][1]);

    // A control inside a row is tapped like any other; it refreshes its row.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Tap(L"Terms_Agree"));
    EXPECT_EQ((Strings{"check 101", "update 0,3"}), form->Take());
    EXPECT_EQ(String(L"on"), static_cast<Button*>(Sim::UiInput::FindControl(L"Terms_Agree"))->GetText());
    // Whole-row taps; the disabled title takes none.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapGroupedItem(L"terms", 0, 1));
    EXPECT_EQ(E_INVALID_STATE, Sim::UiInput::TapGroupedItem(L"terms", 0, -1));
    EXPECT_EQ((Strings{"row 0,1"}), form->Take());

    // Rebuilding deletes the rows (and the focus on one of them) and creates them again when needed.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Focus(L"Terms_Agree"));
    form->pTable->UpdateTableView();
    EXPECT_EQ(0, form->pTable->_GetCreatedItemCount());
    EXPECT_EQ(nullptr, form->GetFocusedControl());
    Sim::EventLoop::Main().RunUntilIdle();  // the queued redraw creates the visible rows
    EXPECT_EQ(5, form->pTable->_GetCreatedItemCount());
    // The row was built anew by CreateItem (UpdateItem runs only on a refresh).
    Button* pCheck = static_cast<Button*>(Sim::UiInput::FindControl(L"Terms_Agree"));
    ASSERT_NE(nullptr, pCheck);
    EXPECT_EQ(String(L""), pCheck->GetText());
    EXPECT_EQ((Strings{"create 0,0", "create 0,1", "create 0,2", "create 0,3"}), form->Take());
}

TEST_F(ListScreenTest, ADragMovesTheRowsAndOnlyWhatLiesInsideAListIsTouched) {
    using Tizen::Graphics::Point;
    const Rectangle window = form->GetAbsoluteBounds();
    const Rectangle table = form->pTable->GetAbsoluteBounds();
    const Rectangle list = form->pList->GetAbsoluteBounds();
    // Before a drag, the table's last row runs past its bottom: a finger there, below the table,
    // is on the list of letters under it.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapAt(L"", Point(200, table.y - window.y + 430)));
    EXPECT_EQ((Strings{"letter 0,-1 -1"}), form->Take());

    // The title (60) and four rows (100) of the 400 px table: a drag moves them 60 px up at most,
    // the title goes out of view, and the last row lies whole inside; a finger on it selects it.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Scroll(L"terms", 500));
    nlohmann::json terms = Sim::UiInput::ControlJson(*form->pTable);
    EXPECT_EQ(60, terms["scrollPosition"]);
    EXPECT_EQ(nlohmann::json::parse("[[0,0],[0,1],[0,2],[0,3]]"), terms["shownItems"]);
    EXPECT_EQ(300, terms["children"][3]["bounds"][1]);
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapAt(L"", Point(200, table.y - window.y + 350)));
    // Its check box handles its own touches.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapAt(L"", Point(10, table.y - window.y + 350)));
    EXPECT_EQ((Strings{"row 0,3", "check 101", "update 0,3"}), form->Take());

    // The forty rows (100 px) of the 500 px list: dragged to its end, its last row lies at its
    // bottom, every row passed over made on the way; a finger on the list selects the row there.
    EXPECT_EQ(5, form->pList->_GetCreatedItemCount());
    EXPECT_EQ(E_INVALID_ARG, Sim::UiInput::Scroll(L"countries", -1));
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Scroll(L"countries", 100000));
    EXPECT_EQ(40, form->pList->_GetCreatedItemCount());
    const nlohmann::json countries = Sim::UiInput::ControlJson(*form->pList);
    EXPECT_EQ(3500, countries["scrollPosition"]);
    EXPECT_EQ(400, countries["items"][39]["y"]);
    EXPECT_FALSE(countries["items"][0].contains("y"));  // out of view
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapAt(L"", Point(200, list.y - window.y + 450)));
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapAt(L"", Point(200, list.y - window.y + 50)));
    EXPECT_EQ((Strings{"countries item 39 -1 0", "countries item 35 -1 0"}), form->Take());
    // A dragged list of letters moves the same way; the date field is no list.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Scroll(L"letters", 160));
    EXPECT_EQ(nlohmann::json::array({0, 1}), Sim::UiInput::ControlJson(*form->pGrouped)["top"]);
    EXPECT_EQ(E_OBJ_NOT_FOUND, Sim::UiInput::Scroll(L"birthDate", 10));
}

TEST_F(ListScreenTest, GroupedListFastScrollAndGroupHeaders) {
    nlohmann::json letters = Sim::UiInput::ControlJson(*form->pGrouped);
    EXPECT_EQ(3, letters["groupCount"]);
    // 200 px: header A (48) + two items (112) reach past the bottom.
    ASSERT_EQ(3u, letters["items"].size());
    EXPECT_EQ("A", letters["items"][0]["text"]);
    EXPECT_EQ(-1, letters["items"][0]["index"]);
    EXPECT_EQ("A1", letters["items"][2]["elements"][0]["text"]);

    ASSERT_EQ(E_SUCCESS, Sim::UiInput::FastScroll(L"letters", L"C"));
    letters = Sim::UiInput::ControlJson(*form->pGrouped);
    EXPECT_EQ(nlohmann::json::array({2, -1}), letters["top"]);
    EXPECT_EQ("C", letters["items"][3]["text"]);
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapGroupedItem(L"letters", 2, -1));
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapGroupedItem(L"letters", 1, 0, 500));
    EXPECT_EQ((Strings{"fastScroll C", "letter 2,-1 -1", "letter 1,0 500"}), form->Take());
    form->pGrouped->UpdateList();
    // Headers A and C were made (B never was); the provider deleted them, the view the rest.
    EXPECT_EQ(2, this->letters.deleted);
}

TEST_F(ListScreenTest, SearchBarModesTextAndContent) {
    EXPECT_EQ(nullptr, Sim::UiInput::FindControl(L"results"));  // content area hidden
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TypeText(L"land", L"search"));
    EXPECT_EQ((Strings{"mode 1", "text land"}), form->Take());
    EXPECT_EQ(SEARCH_BAR_MODE_INPUT, form->pSearch->GetMode());
    EXPECT_TRUE(form->IsKeypadOpen());
    EXPECT_NE(nullptr, Sim::UiInput::FindControl(L"results"));
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::KeypadAction());
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::CancelSearch(L"search"));
    EXPECT_EQ((Strings{"mode 0"}), form->Take());
    EXPECT_FALSE(form->IsKeypadOpen());
    EXPECT_EQ(String(L"Click here!"), form->pSearch->GetText());
    EXPECT_EQ(E_INVALID_STATE, Sim::UiInput::CancelSearch(L"search"));
}

TEST_F(ListScreenTest, DatePickedByTheUserRaisesTheEventButNotByCode) {
    EXPECT_EQ(String(L"Date of birth"), form->pDate->GetTitle());
    EXPECT_EQ(E_INVALID_ARG, form->pDate->SetYear(0));  // out of range: the date stays
    form->pDate->SetYear(1984);
    form->pDate->SetMonth(2);
    EXPECT_EQ(E_SUCCESS, form->pDate->SetDay(29));
    EXPECT_TRUE(form->Take().empty());
    EXPECT_EQ(E_INVALID_ARG, Sim::UiInput::SetDate(L"birthDate", 1983, 2, 29));
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::SetDate(L"birthDate", 1990, 12, 31));
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::CancelDate(L"birthDate"));
    EXPECT_EQ((Strings{"date 1990-12-31", "date canceled"}), form->Take());
    EXPECT_EQ(1990, form->pDate->GetDate().GetYear());
    form->pDate->SetEnabled(false);
    EXPECT_EQ(E_INVALID_STATE, Sim::UiInput::SetDate(L"birthDate", 1991, 1, 1));
}

TEST_F(ListScreenTest, AnimationFramesRunOnTheLoopAndReportTheEnd) {
    Tizen::Graphics::Bitmap bitmap;
    bitmap.Construct(Dimension(8, 8), Tizen::Graphics::BITMAP_PIXEL_FORMAT_ARGB8888);
    ArrayList frames;
    frames.Construct();
    for (int i = 0; i < 3; ++i) frames.Add(new AnimationFrame(bitmap, 20));
    Animation* pAnimation = new Animation();
    ASSERT_EQ(E_SUCCESS, pAnimation->Construct(Rectangle(0, 0, 8, 8), frames));
    frames.RemoveAll(true);  // the animation keeps what it needs
    pAnimation->SetName(L"spinner");
    pAnimation->SetRepeatCount(2);
    pAnimation->AddAnimationEventListener(*form);
    ASSERT_EQ(E_SUCCESS, form->AddControl(pAnimation));
    Sim::EventLoop::SetManualClock(true);
    ASSERT_EQ(E_SUCCESS, pAnimation->Play());
    EXPECT_EQ(ANIMATION_PLAYING, pAnimation->GetStatus());
    // Two rounds of three 20 ms frames, on the loop's clock: the end comes with the sixth.
    for (int frameShown = 1; frameShown <= 6; ++frameShown) {
        SCOPED_TRACE(frameShown);
        EXPECT_TRUE(form->events.empty());
        Sim::EventLoop::AdvanceClock(19);
        EXPECT_TRUE(Sim::EventLoop::Main().RunUntilIdle());
        EXPECT_EQ(ANIMATION_PLAYING, pAnimation->GetStatus()) << "not a millisecond early";
        Sim::EventLoop::AdvanceClock(1);
        EXPECT_TRUE(Sim::EventLoop::Main().RunUntilIdle());
    }
    EXPECT_EQ((Strings{"stopped spinner"}), form->Take());
    EXPECT_EQ(ANIMATION_STOPPED, pAnimation->GetStatus());
    EXPECT_EQ(2, pAnimation->GetCurrentRepeatedCount());
    // Deleting a playing animation cancels its timer.
    pAnimation->Play();
    form->RemoveControl(pAnimation);
    Sim::EventLoop::AdvanceClock(1000);
    EXPECT_TRUE(Sim::EventLoop::Main().RunUntilIdle());
    EXPECT_TRUE(form->Take().empty());
    EXPECT_EQ(E_INVALID_ARG, Animation().Construct(Rectangle(0, 0, 8, 8), frames));
}

}}  // namespace UiTest
