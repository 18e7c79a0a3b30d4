/*
 * Declares the geometry as 502 public static int members in 29 prefix groups, plus three static
 * methods that fill them. Each group opens with a comment that names its prefix and the screens
 * that read it. Initialize gets the width and leaves the choice of set to AssignSetFor, so the two
 * sets meet at 600, halfway between 480 and 720. A width of 320 or 600 gets the 480 set; a width
 * of 601 or 1080 gets the 720 set. Only its prefix ties a member to a screen, so search for a
 * member's full name to find its readers.
 */
#pragma once
// The screen geometry of the UI program: every position, size, margin and font
// size that the forms, the popups and the utility's text measurement read, as
// process-wide integer constants.
//
// Initialize reads the device's screen width once at start (before any form
// exists) and assigns the set for it: 480 or 720 pixels. A width without its
// own set takes the nearest supported one, so no reader ever sees zeros. A
// failed read assigns nothing and returns its failure. Afterwards the members
// are read-only; forms pick their portrait or landscape members themselves.
//
// Naming: a rectangle is four members with one stem and the suffixes _X, _Y, _W,
// _H (relative to the parent's client area); a stem with _LANDSCAPE is the
// landscape variant; FONT_ members are font sizes. JX_WEB_FORM_PROGRESSBAR_X and
// _Y are negative at 720 (the bar reaches beyond the edges), so the type is signed.
//
// Readers take the members by name (CJXSizeRepository::DEFAULT_FORM_W); there
// are no getters. Adding a member: declare it here, define it and give it a row
// with its 480 and 720 values in CJXSizeRepository.cpp.
#include <Tizen/Base/Result.h>

// Every data member is static, so an instance carries no state, and the constructor and virtual
// destructor have nothing declared here to set up or release.
class CJXSizeRepository {
public:
    CJXSizeRepository();
    virtual ~CJXSizeRepository();

    // Reads the screen width ("ScreenWidth") and assigns the set for it. Returns
    // the read's result: E_SUCCESS whenever the width could be read. When the
    // utility singleton exists it also receives the form size and the help-text
    // font size (CJXUtil::SetLayoutMetrics) for its text measurement.
    static result Initialize();

    // What Initialize does once it has the width: assigns the set of the nearest
    // supported width (480 or 720; 600 and below take 480).
    static void AssignSetFor(int screenWidth);
    static int GetSupportedWidthFor(int screenWidth);
    // Equals the number of static int members declared below, 502 in all, from the 29 DEFAULT_
    // members to the single JX_HELP_ one. It is a fixed constant and is not derived from the list,
    // so adding a member as the header comment describes leaves the two apart unless this number
    // is raised too.
    static constexpr int MEMBER_COUNT = 502;

    // DEFAULT_: form and panel size, default label and edit-field boxes, the information, yes/no and busy popups, a busy-animation frame box, a 720 x 720 working size for sub-titles
    static int DEFAULT_FORM_W;
    // With DEFAULT_FORM_W this is the form size that Initialize also passes to the utility's text
    // measurement, so a change here affects that measurement as well as the forms.
    static int DEFAULT_FORM_H;
    // The DEFAULT_ rectangles spell their origin _START_X and _START_Y instead of _X and _Y, so a
    // search for a stem with _X misses them.
    static int DEFAULT_PANEL_START_X;
    static int DEFAULT_PANEL_START_Y;
    static int DEFAULT_PANEL_W;
    static int DEFAULT_PANEL_H;
    // A second panel height beside DEFAULT_PANEL_H; no _X, _Y or _W exists under this name, so it
    // is not a rectangle of its own.
    static int DEFAULT_PANEL_H_FOR_NOHEADER;
    static int DEFAULT_EDIT_FIELD_START_X;
    static int DEFAULT_EDIT_FIELD_START_Y;
    static int DEFAULT_EDIT_FIELD_W;
    static int DEFAULT_EDIT_FIELD_H;
    static int DEFAULT_LABEL_START_X;
    static int DEFAULT_LABEL_START_Y;
    static int DEFAULT_LABEL_W;
    static int DEFAULT_LABEL_H;
    static int DEFAULT_LABEL_MARGIN;
    // The information, busy and yes/no popups have only _W and _H members here: this class gives
    // their size but no position.
    static int DEFAULT_INFORMATION_POPUP_W;
    static int DEFAULT_INFORMATION_POPUP_H;
    static int DEFAULT_WAITINGPOPUP_W;
    static int DEFAULT_WAITINGPOPUP_H;
    static int DEFAULT_YESNO_POPUP_W;
    static int DEFAULT_YESNO_POPUP_H;
    // A full rectangle for a busy-animation frame, spelled with _START_. The busy popup's own
    // frame is split over WAITINGPOPUP_ and WAIT_ and holds separate values.
    static int DEFAULT_WAIT_ANIMATION_FRAME_START_X;
    static int DEFAULT_WAIT_ANIMATION_FRAME_START_Y;
    static int DEFAULT_WAIT_ANIMATION_FRAME_W;
    static int DEFAULT_WAIT_ANIMATION_FRAME_H;
    static int DEFAULT_FIELD_MATGIN_H;
    // Spelled _WIDTH and _HEIGHT rather than _W and _H; with DEFAULT_TEMP_HEIGHT it is the working
    // size the group comment gives.
    static int DEFAULT_TEMP_WIDTH;
    static int DEFAULT_TEMP_HEIGHT;

    // LABEL_: default label origin and margins
    static int LABEL_START_X;
    // LABEL_START_X and _Y are a second label origin, separate from DEFAULT_LABEL_START_X and _Y;
    // changing one pair leaves the other as it is.
    static int LABEL_START_Y;
    // These margins come as a width and height pair, unlike the single DEFAULT_LABEL_MARGIN.
    static int LABEL_MARGIN_W;
    static int LABEL_MARGIN_H;

    // POPUP_: extra height of a popup that has a title
    static int POPUP_TITLE_H;

    // INFORMATIONPOPUP_: information popup: margins, buttons, warning icon, web view and terms view; the landscape margin of every popup
    static int INFORMATIONPOPUP_DEFAULT_MARGIN_X;
    static int INFORMATIONPOPUP_DEFAULT_MARGIN_Y;
    // One of two popup button heights in this group; INFORMATIONPOPUP_POPUP_BUTTON_H is the other,
    // and each is read on its own.
    static int INFORMATIONPOPUP_DEFAULT_BUTTON_H;
    static int INFORMATIONPOPUP_DEFAULT_MARGIN;
    // The group comment makes this the landscape margin of every popup, so changing it also moves
    // the yes/no, busy and delete-account popups in landscape.
    static int INFORMATIONPOPUP_DEFAULT_LANDSCAPE_MARGIN;
    // Only a size for the warning icon; no position members exist for it.
    static int INFORMATIONPOPUP_WARNINGICON_W;
    static int INFORMATIONPOPUP_WARNINGICON_H;
    // Heights only: the web view and terms view have no _X, _Y or _W members here.
    static int INFORMATIONPOPUP_WEBVIEW_H;
    static int INFORMATIONPOPUP_TERMSVIEW_H;
    // A lone button _Y whose name pairs with neither button height above; check which height a
    // popup reads with it.
    static int INFORMATIONPOPUP_BUTTON_Y;
    static int INFORMATIONPOPUP_DETAIPOPUP_H;
    static int INFORMATIONPOPUP_WEBVIEW_NARGIN_W;
    static int INFORMATIONPOPUP_DEFAULT_BUTTON_MARGIN_X;
    static int INFORMATIONPOPUP_BUTTON_MARGIN_Y;
    static int INFORMATIONPOPUP_POPUP_BUTTON_H;

    // DELETEACCOUNTPOPUP_: delete-account popup margins
    static int DELETEACCOUNTPOPUP_DEFAULT_MARGIN_X;
    // Only margins; no size member exists under this prefix.
    static int DELETEACCOUNTPOPUP_DEFAULT_MARGIN_Y;

    // WAITINGPOPUP_: busy popup: animation frame position
    static int WAITINGPOPUP_WAIT_ANIMATION_FRAME_START_X;
    // With WAIT_ANIMATION_FRAME_W and _H this makes the busy popup's animation frame: its position
    // comes from this prefix and its size from WAIT_.
    static int WAITINGPOPUP_WAIT_ANIMATION_FRAME_START_Y;

    // WAIT_: busy popup: animation frame size
    static int WAIT_ANIMATION_FRAME_W;
    // Same suffix as DEFAULT_WAIT_ANIMATION_FRAME_H but a separate member; the two can differ, so
    // change the one its reader names.
    static int WAIT_ANIMATION_FRAME_H;

    // WAITING_: busy popup: text label and margins
    static int WAITING_STRING_LABEL_START_X;
    // The busy popup's text label is a full rectangle; WAITING_POPUP_DEFAULT_MARGIN_X and _Y below
    // are margins and not part of it.
    static int WAITING_STRING_LABEL_START_Y;
    static int WAITING_STRING_LABEL_W;
    static int WAITING_STRING_LABEL_H;
    static int WAITING_POPUP_DEFAULT_MARGIN_X;
    static int WAITING_POPUP_DEFAULT_MARGIN_Y;

    // FONT_: font sizes (the same for both widths)
    static int FONT_TITLE_TEXT;
    // The group comment says both widths share these sizes. Each member still has a 480 and a 720
    // value in its row, so change both to keep them equal.
    static int FONT_LIST_MAIN_TEXT;
    static int FONT_LIST_SUB_TEXT;
    static int FONT_EDITFIELD_TEXT;
    static int FONT_LINK_TEXT;
    static int FONT_GROUP_TITLE;
    // Initialize also passes this size to CJXUtil::SetLayoutMetrics, so it changes how the utility
    // measures text as well as the help texts that read it.
    static int FONT_HELP_TEXT;
    static int FONT_HELP_BOLD_TEXT;
    static int FONT_LINK_MESSAGE;
    static int FONT_DISCLAIMER_SUBJECT;
    static int FONT_SCROLL_HELP_TEXT;
    static int FONT_SERVICE_HELP;
    static int FONT_SERIVCE_HEP_LINK;
    static int FONT_APP_MAIN_TEXT;
    static int FONT_APP_SUB_TEXT;
    static int FONT_ACCOUNT_TEXT;

    // STYLE_: shared header, footer, grouped table view, group titles, one- and two-line list items, text label, list-item button
    static int STYLE_NONE_TITLE_LABEL_X;
    // The STYLE_ members are shared, so a change here reaches every form that builds the shared
    // header, footer, table view or list items.
    static int STYLE_NONE_TITLE_LABEL_Y;
    static int STYLE_NONE_TITLE_LABEL_W;
    static int STYLE_NONE_TITLE_LABEL_H;
    // Two rectangles share the STYLE_ICON_TITLE_ stem, one ending ICON_LABEL and one ending LABEL;
    // STYLE_NONE_TITLE_LABEL_ above is a third, separate one.
    static int STYLE_ICON_TITLE_ICON_LABEL_X;
    static int STYLE_ICON_TITLE_ICON_LABEL_Y;
    static int STYLE_ICON_TITLE_ICON_LABEL_W;
    static int STYLE_ICON_TITLE_ICON_LABEL_H;
    static int STYLE_ICON_TITLE_LABEL_X;
    static int STYLE_ICON_TITLE_LABEL_Y;
    static int STYLE_ICON_TITLE_LABEL_W;
    static int STYLE_ICON_TITLE_LABEL_H;
    // The header and footer each have panel, title-button and back-button rectangles with matching
    // names. They are separate values, so a change to one side does not reach the other.
    static int STYLE_HEADER_PANEL_X;
    static int STYLE_HEADER_PANEL_Y;
    static int STYLE_HEADER_PANEL_W;
    static int STYLE_HEADER_PANEL_H;
    static int STYLE_HEADER_TITLE_BUTTON_X;
    static int STYLE_HEADER_TITLE_BUTTON_Y;
    static int STYLE_HEADER_TITLE_BUTTON_W;
    static int STYLE_HEADER_TITLE_BUTTON_H;
    static int STYLE_HEADER_BACK_BUTTON_X;
    static int STYLE_HEADER_BACK_BUTTON_Y;
    static int STYLE_HEADER_BACK_BUTTON_W;
    static int STYLE_HEADER_BACK_BUTTON_H;
    static int STYLE_FOOTER_PANEL_X;
    static int STYLE_FOOTER_PANEL_Y;
    static int STYLE_FOOTER_PANEL_W;
    static int STYLE_FOOTER_PANEL_H;
    static int STYLE_FOOTER_TITLE_BUTTON_X;
    static int STYLE_FOOTER_TITLE_BUTTON_Y;
    static int STYLE_FOOTER_TITLE_BUTTON_W;
    static int STYLE_FOOTER_TITLE_BUTTON_H;
    static int STYLE_FOOTER_BACK_BUTTON_X;
    static int STYLE_FOOTER_BACK_BUTTON_Y;
    static int STYLE_FOOTER_BACK_BUTTON_W;
    static int STYLE_FOOTER_BACK_BUTTON_H;
    static int STYLE_DEFAULT_GROUPED_TABLE_VIEW_X;
    static int STYLE_DEFAULT_GROUPED_TABLE_VIEW_Y;
    static int STYLE_DEFAULT_GROUPED_TABLE_VIEW_W;
    static int STYLE_DEFAULT_GROUPED_TABLE_VIEW_H;
    // The group title has only a width and height; the label inside it has the full rectangle that
    // follows.
    static int STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_W;
    static int STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_H;
    static int STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_LABEL_X;
    static int STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_LABEL_Y;
    static int STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_LABEL_W;
    static int STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_LABEL_H;
    // Two single margins before the list-item rectangle; they are not part of it.
    static int STYLE_DEFAULT_LIST_ITEM_TOP_MARGIN;
    static int STYLE_DEFAULT_LIST_ITEM_RIGHT_MARGIN;
    static int STYLE_DEFAULT_LIST_ITEM_X;
    static int STYLE_DEFAULT_LIST_ITEM_Y;
    static int STYLE_DEFAULT_LIST_ITEM_W;
    static int STYLE_DEFAULT_LIST_ITEM_H;
    static int STYLE_DEFAULT_LIST_ITEM_MARGIN_W;
    static int STYLE_DEFAULT_2LINE_LIST_ITEM_X;
    static int STYLE_DEFAULT_2LINE_LIST_ITEM_Y;
    static int STYLE_DEFAULT_2LINE_LIST_ITEM_W;
    static int STYLE_DEFAULT_2LINE_LIST_ITEM_H;
    // A second height beside STYLE_DEFAULT_2LINE_LIST_ITEM_H, outside that rectangle.
    static int STYLE_DEFAULT_2LINE_LIST_ITEM_SMALL_H;
    static int STYLE_DEFAULT_TEXT_LABEL_X;
    static int STYLE_DEFAULT_TEXT_LABEL_Y;
    static int STYLE_DEFAULT_TEXT_LABEL_W;
    static int STYLE_DEFAULT_TEXT_LABEL_H;
    static int STYLE_DEFAULT_2LINE_LIST_MAIN_X;
    static int STYLE_DEFAULT_2LINE_LIST_MAIN_Y;
    static int STYLE_DEFAULT_2LINE_LIST_MAIN_W;
    static int STYLE_DEFAULT_2LINE_LIST_MAIN_H;
    static int STYLE_DEFAULT_2LINE_LIST_SUB_X;
    static int STYLE_DEFAULT_2LINE_LIST_SUB_Y;
    static int STYLE_DEFAULT_2LINE_LIST_SUB_W;
    static int STYLE_DEFAULT_2LINE_LIST_SUB_H;
    // The button inside a list item; as the header comment says, its origin is relative to the
    // parent's client area.
    static int STYLE_DEFAULT_LIST_ITEM_BUTTON_X;
    static int STYLE_DEFAULT_LIST_ITEM_BUTTON_Y;
    static int STYLE_DEFAULT_LIST_ITEM_BUTTON_W;
    static int STYLE_DEFAULT_LIST_ITEM_BUTTON_H;

    // JX_SIGNINUPWIZARD_: landing screen of the setup wizard, portrait and landscape
    static int JX_SIGNINUPWIZARD_STYLE_NONE_TITLE_LABEL_X;
    // The wizard group lists its portrait members first and its _LANDSCAPE members after; a
    // portrait change does not move its landscape twin.
    static int JX_SIGNINUPWIZARD_STYLE_NONE_TITLE_LABEL_Y;
    static int JX_SIGNINUPWIZARD_STYLE_NONE_TITLE_LABEL_W;
    static int JX_SIGNINUPWIZARD_STYLE_NONE_TITLE_LABEL_H;
    static int JX_SIGNINUPWIZARD_STYLE_ICON_TITLE_ICON_LABEL_X;
    static int JX_SIGNINUPWIZARD_STYLE_ICON_TITLE_ICON_LABEL_Y;
    static int JX_SIGNINUPWIZARD_STYLE_ICON_TITLE_ICON_LABEL_W;
    static int JX_SIGNINUPWIZARD_STYLE_ICON_TITLE_ICON_LABEL_H;
    static int JX_SIGNINUPWIZARD_STYLE_ICON_TITLE_LABEL_X;
    static int JX_SIGNINUPWIZARD_STYLE_ICON_TITLE_LABEL_Y;
    static int JX_SIGNINUPWIZARD_STYLE_ICON_TITLE_LABEL_W;
    static int JX_SIGNINUPWIZARD_STYLE_ICON_TITLE_LABEL_H;
    static int JX_SIGNINUPWIZARD_MAIN_IMAGE_LABEL_X;
    static int JX_SIGNINUPWIZARD_MAIN_IMAGE_LABEL_Y;
    static int JX_SIGNINUPWIZARD_MAIN_IMAGE_LABEL_W;
    static int JX_SIGNINUPWIZARD_MAIN_IMAGE_LABEL_H;
    static int JX_SIGNINUPWIZARD_DRAVIK_SERVICE_INFO_X;
    static int JX_SIGNINUPWIZARD_DRAVIK_SERVICE_INFO_Y;
    static int JX_SIGNINUPWIZARD_DRAVIK_SERVICE_INFO_W;
    static int JX_SIGNINUPWIZARD_DRAVIK_SERVICE_INFO_H;
    static int JX_SIGNINUPWIZARD_NEW_ACCOUNT_BUTTON_X;
    static int JX_SIGNINUPWIZARD_NEW_ACCOUNT_BUTTON_Y;
    static int JX_SIGNINUPWIZARD_NEW_ACCOUNT_BUTTON_W;
    static int JX_SIGNINUPWIZARD_NEW_ACCOUNT_BUTTON_H;
    // A second new-account button rectangle beside NEW_ACCOUNT_BUTTON; both are full rectangles.
    static int JX_SIGNINUPWIZARD_NEW_ACCOUNT_FROM_JX_BUTTON_X;
    static int JX_SIGNINUPWIZARD_NEW_ACCOUNT_FROM_JX_BUTTON_Y;
    static int JX_SIGNINUPWIZARD_NEW_ACCOUNT_FROM_JX_BUTTON_W;
    static int JX_SIGNINUPWIZARD_NEW_ACCOUNT_FROM_JX_BUTTON_H;
    static int JX_SIGNINUPWIZARD_SIGN_IN_BUTTON_X;
    static int JX_SIGNINUPWIZARD_SIGN_IN_BUTTON_Y;
    static int JX_SIGNINUPWIZARD_SIGN_IN_BUTTON_W;
    static int JX_SIGNINUPWIZARD_SIGN_IN_BUTTON_H;
    // A lone _Y, with no _X, _W or _H under its stem.
    static int JX_SIGNINUPWIZARD_ACCOUNT_FROM_JX_SIGN_IN_BUTTON_Y;
    static int JX_SIGNINUPWIZARD_HELP_LABEL_X;
    static int JX_SIGNINUPWIZARD_HELP_LABEL_Y;
    static int JX_SIGNINUPWIZARD_HELP_LABEL_W;
    static int JX_SIGNINUPWIZARD_HELP_LABEL_H;
    // Help label and help arrow are two full rectangles; in landscape each keeps only an _X and a
    // _Y.
    static int JX_SIGNINUPWIZARD_HELP_ARROW_LABEL_X;
    static int JX_SIGNINUPWIZARD_HELP_ARROW_LABEL_Y;
    static int JX_SIGNINUPWIZARD_HELP_ARROW_LABEL_W;
    static int JX_SIGNINUPWIZARD_HELP_ARROW_LABEL_H;
    static int JX_SIGNINUPWIZARD_PREVIOUS_BUTTON_X;
    static int JX_SIGNINUPWIZARD_PREVIOUS_BUTTON_Y;
    static int JX_SIGNINUPWIZARD_PREVIOUS_BUTTON_W;
    static int JX_SIGNINUPWIZARD_PREVIOUS_BUTTON_H;
    static int JX_SIGNINUPWIZARD_SKIP_BUTTON_X;
    static int JX_SIGNINUPWIZARD_SKIP_BUTTON_Y;
    static int JX_SIGNINUPWIZARD_SKIP_BUTTON_W;
    static int JX_SIGNINUPWIZARD_SKIP_BUTTON_H;
    // The landscape members start here; each puts _LANDSCAPE between a portrait stem and its
    // suffix.
    static int JX_SIGNINUPWIZARD_MAIN_IMAGE_LABEL_LANDSCAPE_X;
    static int JX_SIGNINUPWIZARD_MAIN_IMAGE_LABEL_LANDSCAPE_Y;
    static int JX_SIGNINUPWIZARD_MAIN_IMAGE_LABEL_LANDSCAPE_W;
    static int JX_SIGNINUPWIZARD_MAIN_IMAGE_LABEL_LANDSCAPE_H;
    static int JX_SIGNINUPWIZARD_NEW_ACCOUNT_BUTTON_LANDSCAPE_X;
    static int JX_SIGNINUPWIZARD_NEW_ACCOUNT_BUTTON_LANDSCAPE_Y;
    static int JX_SIGNINUPWIZARD_NEW_ACCOUNT_BUTTON_LANDSCAPE_W;
    static int JX_SIGNINUPWIZARD_NEW_ACCOUNT_BUTTON_LANDSCAPE_H;
    static int JX_SIGNINUPWIZARD_NEW_ACCOUNT_FROM_JX_BUTTON_LANDSCAPE_X;
    static int JX_SIGNINUPWIZARD_NEW_ACCOUNT_FROM_JX_BUTTON_LANDSCAPE_Y;
    static int JX_SIGNINUPWIZARD_NEW_ACCOUNT_FROM_JX_BUTTON_LANDSCAPE_W;
    static int JX_SIGNINUPWIZARD_NEW_ACCOUNT_FROM_JX_BUTTON_LANDSCAPE_H;
    static int JX_SIGNINUPWIZARD_SIGN_IN_BUTTON_LANDSCAPE_X;
    static int JX_SIGNINUPWIZARD_SIGN_IN_BUTTON_LANDSCAPE_Y;
    static int JX_SIGNINUPWIZARD_SIGN_IN_BUTTON_LANDSCAPE_W;
    static int JX_SIGNINUPWIZARD_SIGN_IN_BUTTON_LANDSCAPE_H;
    // This stem and NEW_ACCOUNT_FROM_JX_BUTTON_LANDSCAPE both exist as full rectangles, with the
    // words in a different order; find out which one a form reads before changing either.
    static int JX_SIGNINUPWIZARD_FROM_JX_NEW_ACCOUNT_BUTTON_LANDSCAPE_X;
    static int JX_SIGNINUPWIZARD_FROM_JX_NEW_ACCOUNT_BUTTON_LANDSCAPE_Y;
    static int JX_SIGNINUPWIZARD_FROM_JX_NEW_ACCOUNT_BUTTON_LANDSCAPE_W;
    static int JX_SIGNINUPWIZARD_FROM_JX_NEW_ACCOUNT_BUTTON_LANDSCAPE_H;
    // No portrait rectangle has this stem; the portrait side has only
    // ACCOUNT_FROM_JX_SIGN_IN_BUTTON_Y.
    static int JX_SIGNINUPWIZARD_FROM_JX_SIGN_IN_BUTTON_LANDSCAPE_X;
    static int JX_SIGNINUPWIZARD_FROM_JX_SIGN_IN_BUTTON_LANDSCAPE_Y;
    static int JX_SIGNINUPWIZARD_FROM_JX_SIGN_IN_BUTTON_LANDSCAPE_W;
    static int JX_SIGNINUPWIZARD_FROM_JX_SIGN_IN_BUTTON_LANDSCAPE_H;
    // Only _X, _Y and _W in landscape; no _LANDSCAPE_H exists for this stem.
    static int JX_SIGNINUPWIZARD_DRAVIK_SERVICE_INFO_LANDSCAPE_X;
    static int JX_SIGNINUPWIZARD_DRAVIK_SERVICE_INFO_LANDSCAPE_Y;
    static int JX_SIGNINUPWIZARD_DRAVIK_SERVICE_INFO_LANDSCAPE_W;
    static int JX_SIGNINUPWIZARD_HELP_LABEL_LANDSCAPE_X;
    static int JX_SIGNINUPWIZARD_HELP_LABEL_LANDSCAPE_Y;
    static int JX_SIGNINUPWIZARD_HELP_ARROW_LABEL_LANDSCAPE_X;
    static int JX_SIGNINUPWIZARD_HELP_ARROW_LABEL_LANDSCAPE_Y;

    // JX_SIGNINUPFORM_: landing screen, portrait and landscape
    static int JX_SIGNINUPFORM_STYLE_NONE_TITLE_LABEL_X;
    // Mostly the wizard's stems under a second prefix, with their own values. PREVIOUS, SKIP,
    // HELP_LABEL and HELP_ARROW_LABEL are absent here, while HELP_BUTTON and BACK_LABEL appear
    // only here.
    static int JX_SIGNINUPFORM_STYLE_NONE_TITLE_LABEL_Y;
    static int JX_SIGNINUPFORM_STYLE_NONE_TITLE_LABEL_W;
    static int JX_SIGNINUPFORM_STYLE_NONE_TITLE_LABEL_H;
    static int JX_SIGNINUPFORM_STYLE_ICON_TITLE_ICON_LABEL_X;
    static int JX_SIGNINUPFORM_STYLE_ICON_TITLE_ICON_LABEL_Y;
    static int JX_SIGNINUPFORM_STYLE_ICON_TITLE_ICON_LABEL_W;
    static int JX_SIGNINUPFORM_STYLE_ICON_TITLE_ICON_LABEL_H;
    static int JX_SIGNINUPFORM_STYLE_ICON_TITLE_LABEL_X;
    static int JX_SIGNINUPFORM_STYLE_ICON_TITLE_LABEL_Y;
    static int JX_SIGNINUPFORM_STYLE_ICON_TITLE_LABEL_W;
    static int JX_SIGNINUPFORM_STYLE_ICON_TITLE_LABEL_H;
    static int JX_SIGNINUPFORM_MAIN_IMAGE_LABEL_X;
    static int JX_SIGNINUPFORM_MAIN_IMAGE_LABEL_Y;
    static int JX_SIGNINUPFORM_MAIN_IMAGE_LABEL_W;
    static int JX_SIGNINUPFORM_MAIN_IMAGE_LABEL_H;
    static int JX_SIGNINUPFORM_DRAVIK_SERVICE_INFO_X;
    static int JX_SIGNINUPFORM_DRAVIK_SERVICE_INFO_Y;
    static int JX_SIGNINUPFORM_DRAVIK_SERVICE_INFO_W;
    static int JX_SIGNINUPFORM_DRAVIK_SERVICE_INFO_H;
    static int JX_SIGNINUPFORM_NEW_ACCOUNT_BUTTON_X;
    static int JX_SIGNINUPFORM_NEW_ACCOUNT_BUTTON_Y;
    static int JX_SIGNINUPFORM_NEW_ACCOUNT_BUTTON_W;
    static int JX_SIGNINUPFORM_NEW_ACCOUNT_BUTTON_H;
    static int JX_SIGNINUPFORM_NEW_ACCOUNT_FROM_JX_BUTTON_X;
    static int JX_SIGNINUPFORM_NEW_ACCOUNT_FROM_JX_BUTTON_Y;
    static int JX_SIGNINUPFORM_NEW_ACCOUNT_FROM_JX_BUTTON_W;
    static int JX_SIGNINUPFORM_NEW_ACCOUNT_FROM_JX_BUTTON_H;
    static int JX_SIGNINUPFORM_SIGN_IN_BUTTON_X;
    static int JX_SIGNINUPFORM_SIGN_IN_BUTTON_Y;
    static int JX_SIGNINUPFORM_SIGN_IN_BUTTON_W;
    static int JX_SIGNINUPFORM_SIGN_IN_BUTTON_H;
    // As in the wizard, a lone _Y.
    static int JX_SIGNINUPFORM_ACCOUNT_FROM_JX_SIGN_IN_BUTTON_Y;
    static int JX_SIGNINUPFORM_HELP_BUTTON_X;
    static int JX_SIGNINUPFORM_HELP_BUTTON_Y;
    static int JX_SIGNINUPFORM_HELP_BUTTON_W;
    static int JX_SIGNINUPFORM_HELP_BUTTON_H;
    static int JX_SIGNINUPFORM_BACK_LABEL_X;
    static int JX_SIGNINUPFORM_BACK_LABEL_Y;
    static int JX_SIGNINUPFORM_BACK_LABEL_W;
    static int JX_SIGNINUPFORM_BACK_LABEL_H;
    // This group's landscape set holds only service info, main image and five button stems; help
    // and back have no landscape forms here.
    static int JX_SIGNINUPFORM_DRAVIK_SERVICE_INFO_LANDSCAPE_X;
    static int JX_SIGNINUPFORM_DRAVIK_SERVICE_INFO_LANDSCAPE_Y;
    static int JX_SIGNINUPFORM_DRAVIK_SERVICE_INFO_LANDSCAPE_W;
    static int JX_SIGNINUPFORM_MAIN_IMAGE_LABEL_LANDSCAPE_X;
    static int JX_SIGNINUPFORM_MAIN_IMAGE_LABEL_LANDSCAPE_Y;
    static int JX_SIGNINUPFORM_MAIN_IMAGE_LABEL_LANDSCAPE_W;
    static int JX_SIGNINUPFORM_MAIN_IMAGE_LABEL_LANDSCAPE_H;
    static int JX_SIGNINUPFORM_NEW_ACCOUNT_BUTTON_LANDSCAPE_X;
    static int JX_SIGNINUPFORM_NEW_ACCOUNT_BUTTON_LANDSCAPE_Y;
    static int JX_SIGNINUPFORM_NEW_ACCOUNT_BUTTON_LANDSCAPE_W;
    static int JX_SIGNINUPFORM_NEW_ACCOUNT_BUTTON_LANDSCAPE_H;
    static int JX_SIGNINUPFORM_NEW_ACCOUNT_FROM_JX_BUTTON_LANDSCAPE_X;
    static int JX_SIGNINUPFORM_NEW_ACCOUNT_FROM_JX_BUTTON_LANDSCAPE_Y;
    static int JX_SIGNINUPFORM_NEW_ACCOUNT_FROM_JX_BUTTON_LANDSCAPE_W;
    static int JX_SIGNINUPFORM_NEW_ACCOUNT_FROM_JX_BUTTON_LANDSCAPE_H;
    static int JX_SIGNINUPFORM_SIGN_IN_BUTTON_LANDSCAPE_X;
    static int JX_SIGNINUPFORM_SIGN_IN_BUTTON_LANDSCAPE_Y;
    static int JX_SIGNINUPFORM_SIGN_IN_BUTTON_LANDSCAPE_W;
    static int JX_SIGNINUPFORM_SIGN_IN_BUTTON_LANDSCAPE_H;
    static int JX_SIGNINUPFORM_FROM_JX_NEW_ACCOUNT_BUTTON_LANDSCAPE_X;
    static int JX_SIGNINUPFORM_FROM_JX_NEW_ACCOUNT_BUTTON_LANDSCAPE_Y;
    static int JX_SIGNINUPFORM_FROM_JX_NEW_ACCOUNT_BUTTON_LANDSCAPE_W;
    static int JX_SIGNINUPFORM_FROM_JX_NEW_ACCOUNT_BUTTON_LANDSCAPE_H;
    static int JX_SIGNINUPFORM_FROM_JX_SIGN_IN_BUTTON_LANDSCAPE_X;
    static int JX_SIGNINUPFORM_FROM_JX_SIGN_IN_BUTTON_LANDSCAPE_Y;
    static int JX_SIGNINUPFORM_FROM_JX_SIGN_IN_BUTTON_LANDSCAPE_W;
    static int JX_SIGNINUPFORM_FROM_JX_SIGN_IN_BUTTON_LANDSCAPE_H;

    // JX_SIGNUPFORM_: sign-up form (also the profile form)
    static int JX_SIGNUPFORM_DEFAULT_MARGIN_26;
    // The group comment says the profile form reads these too, so a change here moves both the
    // sign-up and the profile layouts.
    static int JX_SIGNUPFORM_SCROLL_PANEL_X;
    static int JX_SIGNUPFORM_SCROLL_PANEL_Y;
    static int JX_SIGNUPFORM_SCROLL_PANEL_W;
    static int JX_SIGNUPFORM_SCROLL_PANEL_H;
    static int JX_SIGNUPFORM_LABEL_DEFAULT_X;
    static int JX_SIGNUPFORM_LABEL_DEFAULT_Y;
    static int JX_SIGNUPFORM_LABEL_DEFAULT_W;
    static int JX_SIGNUPFORM_LABEL_DEFAULT_H;
    static int JX_SIGNUPFORM_LABEL_MARGIN_W;
    static int JX_SIGNUPFORM_LABEL_TITLE_Y;
    static int JX_SIGNUPFORM_LABEL_TITLE_H;
    static int JX_SIGNUPFORM_BUTTON_DRAVIKACCOUNT_X;
    static int JX_SIGNUPFORM_BUTTON_DRAVIKACCOUNT_Y;
    static int JX_SIGNUPFORM_BUTTON_DRAVIKACCOUNT_W;
    static int JX_SIGNUPFORM_BUTTON_DRAVIKACCOUNT_H;
    static int JX_SIGNUPFORM_LABEL_2LINE_DEFAULT_W;
    // The two-line sub and main boxes have _X, _Y and _H but no _W;
    // JX_SIGNUPFORM_LABEL_2LINE_DEFAULT_W above is the only width with a matching stem.
    static int JX_SIGNUPFORM_LABEL_2LINE_SUB_X;
    static int JX_SIGNUPFORM_LABEL_2LINE_SUB_Y;
    static int JX_SIGNUPFORM_LABEL_2LINE_SUB_H;
    static int JX_SIGNUPFORM_LABEL_2LINE_MAIN_X;
    static int JX_SIGNUPFORM_LABEL_2LINE_MAIN_Y;
    static int JX_SIGNUPFORM_LABEL_2LINE_MAIN_H;
    // Three row heights without rectangles of their own.
    static int JX_SIGNUPFORM_EDITFIELD_H;
    static int JX_SIGNUPFORM_CHECKBOX_H;
    static int JX_SIGNUPFORM_BIRTHDAY_H;
    static int JX_SIGNUPFORM_QUESTION_BUTTON_X;
    static int JX_SIGNUPFORM_QUESTION_BUTTON_Y;
    static int JX_SIGNUPFORM_QUESTION_BUTTON_W;
    static int JX_SIGNUPFORM_QUESTION_BUTTON_H;
    static int JX_SIGNUPFORM_HEAD_BUTTON_X;
    static int JX_SIGNUPFORM_HEAD_BUTTON_Y;
    static int JX_SIGNUPFORM_HEAD_BUTTON_W;
    static int JX_SIGNUPFORM_HEAD_BUTTON_H;
    static int JX_SIGNUPFORM_PASSWORD_COMMNET_MARGIN;
    static int JX_SIGNUPFORM_PASSWORD_COMMNET_X;
    static int JX_SIGNUPFORM_PASSWORD_COMMNET_W;
    // The group's one landscape member, an _X on its own.
    static int JX_SIGNUPFORM_LABEL_DEFAULT_LANDSCAPE_X;
    static int JX_SIGNUPFORM_USER_INFO_SUB_TITLE_Y;
    static int JX_SIGNUPFORM_USER_INFO_SUB_TITLE_H;

    // JX_SIGNIN_: sign-in and password-check forms (also profile, change-password and sign-up)
    static int JX_SIGNIN_DEFAULT_LABEL_Y;
    // The group comment names profile, change-password and sign-up as readers too, so a change
    // here reaches those layouts. The _Y comes before the _X; declaration order does not affect
    // the values.
    static int JX_SIGNIN_DEFAULT_LABEL_X;
    static int JX_SIGNIN_DEFAULT_LABEL_W;
    static int JX_SIGNIN_DEFAULT_LABEL_MARGIN;
    static int JX_SIGNIN_DEFAULT_LABEL_H;
    static int JX_SIGNIN_PASSWORD_PANEL_Y;
    static int JX_SIGNIN_EMAIL_EDITFIELD_Y;
    static int JX_SIGNIN_EDITFIELD_H;
    static int JX_SIGNIN_BUTTON_CHECK_MARGIN;
    static int JX_SIGNIN_DEFAULT_LABEL_MARGIN_Y;
    static int JX_SIGNIN_CHECKBUTTON_H;
    static int JX_SIGNIN_DEFAULT_MARGIN;
    static int JX_SIGNIN_PASSWORD_TEXT_H;
    static int JX_SIGNIN_HEAD_BUTTON_X;
    static int JX_SIGNIN_HEAD_BUTTON_Y;
    static int JX_SIGNIN_HEAD_BUTTON_W;
    static int JX_SIGNIN_HEAD_BUTTON_H;
    static int JX_SIGNIN_FINDPASS_BUTTON_X;
    static int JX_SIGNIN_FINDPASS_BUTTON_Y;
    static int JX_SIGNIN_FINDPASS_BUTTON_W;
    static int JX_SIGNIN_FINDPASS_BUTTON_H;
    static int JX_SIGNIN_FINDPASS_UNDERLINE_X;
    static int JX_SIGNIN_FINDPASS_UNDERLINE_Y;
    static int JX_SIGNIN_FINDPASS_UNDERLINE_W;
    static int JX_SIGNIN_FINDPASS_UNDERLINE_H;
    static int JX_SIGNIN_FINDPASS_UNDERLINE_HELP_X;
    static int JX_SIGNIN_FINDPASS_UNDERLINE_HELP_Y;
    static int JX_SIGNIN_FINDPASS_UNDERLINE_HELP_W;
    static int JX_SIGNIN_FINDPASS_UNDERLINE_HELP_H;
    // The only landscape member of this group, a width on its own.
    static int JX_SIGNIN_FINDPASS_UNDERLINE_HELP_LANDSCAPE_W;
    static int JX_SIGNIN_PASSWORD_MARGIN_Y;
    static int JX_SIGNIN_PASSWORD_MARGIN_H;
    // The divider has _X, _Y and _H but no _W.
    static int JX_SIGNIN_DIVIDER_LINE_X;
    static int JX_SIGNIN_DIVIDER_LINE_Y;
    static int JX_SIGNIN_DIVIDER_LINE_H;

    // JX_WEB_FORM_: in-app browser: address panel, button, edit field, web view, progress bar, keypad
    static int JX_WEB_FORM_PANEL_X;
    static int JX_WEB_FORM_PANEL_Y;
    static int JX_WEB_FORM_PANEL_W;
    static int JX_WEB_FORM_PANEL_H;
    static int JX_WEB_FORM_BUTTON_X;
    static int JX_WEB_FORM_BUTTON_Y;
    static int JX_WEB_FORM_BUTTON_W;
    static int JX_WEB_FORM_BUTTON_H;
    static int JX_WEB_FORM_EDITFIELD_X;
    static int JX_WEB_FORM_EDITFIELD_Y;
    static int JX_WEB_FORM_EDITFIELD_W;
    static int JX_WEB_FORM_EDITFIELD_H;
    static int JX_WEB_FORM_WEBVIEW_X;
    static int JX_WEB_FORM_WEBVIEW_Y;
    static int JX_WEB_FORM_WEBVIEW_W;
    static int JX_WEB_FORM_WEBVIEW_H;
    // The header comment says this is negative at 720, so keep it a signed int in any arithmetic;
    // converting it to an unsigned type would wrap it to a huge value.
    static int JX_WEB_FORM_PROGRESSBAR_X;
    static int JX_WEB_FORM_PROGRESSBAR_Y;
    static int JX_WEB_FORM_PROGRESSBAR_W;
    static int JX_WEB_FORM_PROGRESSBAR_H;
    // A lone height outside the panel, button, field and web view rectangles.
    static int JX_WEB_FORM_KEYPAD_H;

    // JX_EMAIL_VERIFICATION_: e-mail verification forms (also profile and sign-up)
    static int JX_EMAIL_VERIFICATION_EMAIL_LABEL_X;
    static int JX_EMAIL_VERIFICATION_EMAIL_LABEL_Y;
    static int JX_EMAIL_VERIFICATION_EMAIL_LABEL_W;
    static int JX_EMAIL_VERIFICATION_EMAIL_LABEL_H;
    static int JX_EMAIL_VERIFICATION_BUTTON_X;
    static int JX_EMAIL_VERIFICATION_BUTTON_Y;
    static int JX_EMAIL_VERIFICATION_BUTTON_W;
    static int JX_EMAIL_VERIFICATION_BUTTON_H;
    // Spelled _WIDTH and _HEIGHT, with no position members.
    static int JX_EMAIL_VERIFICATION_TEXT_AREA_WIDTH;
    static int JX_EMAIL_VERIFICATION_TEXT_AREA_HEIGHT;
    static int JX_EMAIL_VERIFICATION_CANVAS_DEFAULT_X;
    // UPPER and LOWER are two _Y values that share the one canvas _X, _W and _H: one size and two
    // vertical positions.
    static int JX_EMAIL_VERIFICATION_CANVAS_UPPER_Y;
    static int JX_EMAIL_VERIFICATION_CANVAS_LOWER_Y;
    static int JX_EMAIL_VERIFICATION_CANVAS_DEFAULT_W;
    static int JX_EMAIL_VERIFICATION_CANVAS_DEFAULT_H;
    static int JX_EMAIL_VERIFICATION_2LINE;

    // JX_EMAIL_: e-mail verification margins
    static int JX_EMAIL_UPPER_MARGIN;
    static int JX_EMAIL_CONTROL_GAP;
    static int JX_EMAIL_MARGIN_112;

    // JX_TNC_: terms agreement screen: footer buttons, terms areas, normal and Korean variants
    static int JX_TNC_FOOT_AGREE_BUTTON_X;
    static int JX_TNC_FOOT_AGREE_BUTTON_Y;
    static int JX_TNC_FOOT_AGREE_BUTTON_W;
    static int JX_TNC_FOOT_AGREE_BUTTON_H;
    // The agree and cancel buttons are two full rectangles with matching names.
    static int JX_TNC_FOOT_CANCEL_BUTTON_X;
    static int JX_TNC_FOOT_CANCEL_BUTTON_Y;
    static int JX_TNC_FOOT_CANCEL_BUTTON_W;
    static int JX_TNC_FOOT_CANCEL_BUTTON_H;
    static int JX_TNC_NORMAL_TERMS_H;
    // A second terms height beside JX_TNC_NORMAL_TERMS_H, for the Korean variant named in the
    // group comment.
    static int JX_TNC_KOR_TERMS_H;
    static int JX_TNC_TERMS_SCROLL_X;
    static int JX_TNC_TERMS_SCROLL_Y;
    static int JX_TNC_TERMS_SCROLL_W;
    static int JX_TNC_TERMS_SCROLL_H;
    // Like the terms height, the scroll area has a second height for the Korean variant beside
    // JX_TNC_TERMS_SCROLL_H.
    static int JX_TNC_KOR_TERMS_SCROLL_H;
    static int JX_TNC_TERMS_LABEL_H;
    // The terms label has a height and a maximum height, with no rectangle around either.
    static int JX_TNC_TERMS_LABEL_MAX_H;

    // JX_ABOUT_: about form
    static int JX_ABOUT_LABEL_X;
    static int JX_ABOUT_LABEL_Y;
    static int JX_ABOUT_LABEL_W;
    static int JX_ABOUT_LABEL_H;
    // The version and last-updated labels are full rectangles separate from the main about label.
    static int JX_ABOUT_VERSION_LABEL_X;
    static int JX_ABOUT_VERSION_LABEL_Y;
    static int JX_ABOUT_VERSION_LABEL_W;
    static int JX_ABOUT_VERSION_LABEL_H;
    static int JX_ABOUT_LAST_UPDATED_LABEL_X;
    static int JX_ABOUT_LAST_UPDATED_LABEL_Y;
    static int JX_ABOUT_LAST_UPDATED_LABEL_W;
    static int JX_ABOUT_LAST_UPDATED_LABEL_H;

    // JX_COUNTRY_REGION_: country/region list
    static int JX_COUNTRY_REGION_SEARCH_H;
    // CREATE_ITEM_HEIGHT and CREATE_ITEM_H are two members, as are LIST_VIEW_HEIGHT and
    // LIST_VIEW_H; the long and short suffixes are separate values.
    static int JX_COUNTRY_REGION_CREATE_ITEM_HEIGHT;
    static int JX_COUNTRY_REGION_CREATE_GROUP_ITEM_HEIGHT;
    static int JX_COUNTRY_REGION_CREATE_ITEM_X;
    static int JX_COUNTRY_REGION_CREATE_ITEM_Y;
    static int JX_COUNTRY_REGION_CREATE_ITEM_W;
    static int JX_COUNTRY_REGION_CREATE_ITEM_H;
    static int JX_COUNTRY_REGION_CREATE_ITEM_LIST_VIEW_X;
    static int JX_COUNTRY_REGION_CREATE_ITEM_LIST_VIEW_Y;
    static int JX_COUNTRY_REGION_CREATE_ITEM_LIST_VIEW_W;
    static int JX_COUNTRY_REGION_CREATE_ITEM_LIST_VIEW_H;
    static int JX_COUNTRY_REGION_CREATE_ITEM_LIST_VIEW_HEIGHT;

    // JX_WELLCOME_: welcome form
    static int JX_WELLCOME_1LABEL_X;
    static int JX_WELLCOME_1LABEL_Y;
    static int JX_WELLCOME_1LABEL_W;
    static int JX_WELLCOME_1LABEL_H;
    // Only the first welcome label is a full rectangle. The second has _Y and _H, the third only
    // _Y, and the landscape members give an _X, a _W and one _Y.
    static int JX_WELLCOME_2LABEL_Y;
    static int JX_WELLCOME_2LABEL_H;
    static int JX_WELLCOME_3LABEL_Y;
    static int JX_WELLCOME_1LABEL_LANDSCAPE_X;
    static int JX_WELLCOME_1LABEL_LANDSCAPE_W;
    static int JX_WELLCOME_2LABEL_LANDSCAPE_Y;

    // JX_ACCOUNT_DETAIL_: account detail forms; the list-item box also serves the special-terms and terms-information lists
    static int JX_ACCOUNT_DETAIL_MAIN_LIST_H;
    static int JX_ACCOUNT_DETAIL_CREATE_LIST_X;
    static int JX_ACCOUNT_DETAIL_CREATE_LIST_Y;
    static int JX_ACCOUNT_DETAIL_CREATE_LIST_H;
    // The group comment says the special-terms and terms-information lists use this item box too,
    // so changing it also resizes their items.
    static int JX_ACCOUNT_DETAIL_CREATE_ITEM_H;
    static int JX_ACCOUNT_DETAIL_CREATE_ITEM_W;

    // JX_ACCOUNT_DETAIL_FRONT_: account detail front form
    static int JX_ACCOUNT_DETAIL_FRONT_CREATE_ITEM_X;
    // A full item rectangle for the front form, separate from the JX_ACCOUNT_DETAIL_ item size.
    static int JX_ACCOUNT_DETAIL_FRONT_CREATE_ITEM_Y;
    static int JX_ACCOUNT_DETAIL_FRONT_CREATE_ITEM_W;
    static int JX_ACCOUNT_DETAIL_FRONT_CREATE_ITEM_H;

    // JX_CHANGEPASSWORDFORM_: change-password form
    static int JX_CHANGEPASSWORDFORM_DEFAULT_LABEL_X;
    static int JX_CHANGEPASSWORDFORM_DEFAULT_LABEL_Y;
    static int JX_CHANGEPASSWORDFORM_DEFAULT_LABEL_W;
    static int JX_CHANGEPASSWORDFORM_DEFAULT_LABEL_H;
    static int JX_CHANGEPASSWORDFORM_DEFAULT_LABEL_MARGIN;
    // JX_PROFILECHECKPASSFORM_ has the same two names as separate members, so a change here does
    // not move the password check form.
    static int JX_CHANGEPASSWORDFORM_CHECK_BUTTON_Y;
    static int JX_CHANGEPASSWORDFORM_HELP_Y;

    // JX_CHANGEPASSWORD_: change-password form; the show-password margin also serves the password check, profile and sign-up forms
    static int JX_CHANGEPASSWORD_HEADBUTTON_X;
    static int JX_CHANGEPASSWORD_HEADBUTTON_Y;
    static int JX_CHANGEPASSWORD_HEADBUTTON_W;
    static int JX_CHANGEPASSWORD_HEADBUTTON_H;
    static int JX_CHANGEPASSWORD_SHOWPASSWORD_TEXT_H;
    // The group comment names three other forms that read this margin: password check, profile and
    // sign-up. A change here moves their show-password rows too.
    static int JX_CHANGEPASSWORD_SHOWPASSWORD_MARGIN;

    // JX_PROFILE_: profile form
    static int JX_PROFILE_DEFAULT_EDIT_FIELD_X;
    // Profile edit fields have no _Y member; _MARGIN_Y, _MARGIN and _MARGIN_H are three separate
    // values.
    static int JX_PROFILE_DEFAULT_EDIT_FIELD_MARGIN_Y;
    static int JX_PROFILE_DEFAULT_EDIT_FIELD_W;
    static int JX_PROFILE_DEFAULT_EDIT_FIELD_H;
    static int JX_PROFILE_DEFAULT_NEWSLETTER_H;
    static int JX_PROFILE_DEFAULT_EDIT_FIELD_MARGIN;
    static int JX_PROFILE_DEFAULT_EDIT_FIELD_MARGIN_H;

    // JX_PROFILECHECKPASSFORM_: password check form
    static int JX_PROFILECHECKPASSFORM_CHECK_BUTTON_Y;
    // The password check form's counterpart of JX_CHANGEPASSWORDFORM_CHECK_BUTTON_Y and _HELP_Y.
    static int JX_PROFILECHECKPASSFORM_HELP_Y;

    // JX_CUSTOM_HYPERLINK_: hyperlink label
    static int JX_CUSTOM_HYPERLINK_LABEL_X;
    // A full rectangle for the hyperlink label; the JX_HELP_ member after it is the last of the
    // 502 counted by MEMBER_COUNT.
    static int JX_CUSTOM_HYPERLINK_LABEL_Y;
    static int JX_CUSTOM_HYPERLINK_LABEL_W;
    static int JX_CUSTOM_HYPERLINK_LABEL_H;

    // JX_HELP_: help form: what the table view gives up of the shared table height
    static int JX_HELP_FORM_TABLE_VIEW_H;
};
