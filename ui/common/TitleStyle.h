#pragma once
// The header styles of CVKBaseForm::CreateHeader.
//   TITLE_STYLE_NONE: a text title.
//   TITLE_STYLE_ICON: the product icon left of the title.
//   TITLE_STYLE_BACK: a back button (action id 901), custom header only.

enum TitleStyle {
    TITLE_STYLE_NONE = 0,
    TITLE_STYLE_ICON = 1,
    TITLE_STYLE_BACK = 2,
};
