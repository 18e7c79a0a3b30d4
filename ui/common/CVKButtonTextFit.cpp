/*
 * Estimates a button's height from text measurement. It measures the whole wrapped text and a
 * single "X" at the button's inner width, compares the two to see how many lines the text needs,
 * and grows the height only when the text needs more lines than the minimum height holds.
 */
#include "CVKButtonTextFit.h"

#include "CJXUtil.h"

#include <Sim/ButtonTheme.h>
#include <Tizen/Ui/Controls/Button.h>

using Tizen::Base::String;

int CVKButtonTextFit::NeededHeight(const String& text, int textSize, int width, int minHeight) {
    CJXUtil* pUtil = CJXUtil::GetInstance();
    const int margin = Sim::ButtonTheme::TextMargin();
    const int textWidth = width - 2 * margin;
    // Any unusable input, or a missing utility, keeps the layout's height.
    if (pUtil == nullptr || text.IsEmpty() || textSize <= 0 || textWidth <= 0) return minHeight;
    int linesHeight = 0;
    int lineHeight = 0;
    if (IsFailed(pUtil->GetTotalStringHeight(text, textWidth, textSize, false, linesHeight)) ||
        IsFailed(pUtil->GetTotalStringHeight(L"X", textWidth, textSize, false, lineHeight)) || lineHeight <= 0) {
        return minHeight;
    }
    // As many lines as minHeight holds show whole (one line at least: the theme shows one).
    const int shown = minHeight / lineHeight > 1 ? minHeight / lineHeight : 1;
    if (linesHeight <= shown * lineHeight) return minHeight;
    const int needed = linesHeight + 2 * margin;
    return needed > minHeight ? needed : minHeight;
}

int CVKButtonTextFit::NeededHeight(const Tizen::Ui::Controls::Button& button, int minHeight) {
    return NeededHeight(button.GetText(), button.GetTextSize(), button.GetWidth(), minHeight);
}
