#pragma once
// The scroll of a list or table: how its rows (a list view's items, a table view's rows, a
// grouped view's group headers among them), counted from 0 in the order they are drawn one
// under the other, lie in its view. The scroll is the pixels of content above the view's top;
// a view shown from a row on without the rows above it measured (a list's ScrollToItem) knows
// only that top row and the pixels of it above the top, until it is dragged or comes back to
// its first row. Placing the rows shows those in view from there, and never leaves the view's
// bottom empty while rows lie above its top: the rows come down, the scroll held within the
// content's end. A view keeps its scroll when its rows are made again (UpdateList,
// UpdateTableView): the next placing holds it within the new content.
#include <functional>
#include <vector>

namespace Sim { namespace UiDetail {

class ScrolledRows {
public:
    // A row's height in pixels (taken as 1 when less). inView: the row is placed in the view now,
    // and a view that makes its rows only in view makes it; a table gives the height of a row it
    // has not made from its provider's default, a list makes the row whenever it is measured.
    using HeightOf = std::function<int(int row, bool inView)>;
    struct Placed {
        int row;
        int y;  // from the view's top (the top row may start above it)
        int height;
    };

    ScrolledRows();

    // The user drags the rows to position (at least 0), the pixels of content above the top;
    // the next placing measures the rows down to there.
    void DragTo(int position);
    // The row goes to the view's top, nothing of it above; the rows above are not measured.
    void ShowAtTop(int row);
    // Places the rows in view of count rows in a view viewHeight high, from the scroll.
    void Place(int count, int viewHeight, const HeightOf& heightOf);
    // A table's rows: places them (Place), hands each row in view to show, top first, and
    // returns the content's height, every row measured without being made.
    int PlaceRows(int count, int viewHeight, const HeightOf& heightOf, const std::function<void(int row, int y)>& show);
    // The scroll (-1 when not known) and the row at the view's top.
    int GetPosition() const { return __position; }
    int GetTopRow() const { return __top; }
    // The rows placed in view, top first.
    const std::vector<Placed>& GetRowsInView() const { return __inView; }
    // The row in view at y pixels from the view's top (-1 when none).
    int GetRowAt(int y) const;
    // Where a row in view lies from the view's top (false when it is not in view).
    bool GetPlaceOf(int row, int& y) const;
    // The pixels of the rows above row (the content's height for row = count).
    static int GetTopOf(int row, const HeightOf& heightOf);

private:
    void Seek(int count, const HeightOf& heightOf);
    // Places the rows from the top one down to the view's bottom; the y where they end
    // (viewHeight when rows go on below the view).
    int Fill(int count, int viewHeight, const HeightOf& heightOf);
    // The rows come down by gap pixels, as far as the first row.
    void ComeDown(int gap, const HeightOf& heightOf);

    int __position;
    int __top;
    int __offset;  // the pixels of the top row above the view's top
    std::vector<Placed> __inView;
};

}}  // namespace Sim::UiDetail
