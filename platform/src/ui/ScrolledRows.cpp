#include "ScrolledRows.h"

#include <algorithm>

namespace Sim { namespace UiDetail {

namespace {

int Height(const ScrolledRows::HeightOf& heightOf, int row, bool inView) { return std::max(1, heightOf(row, inView)); }

}  // namespace

ScrolledRows::ScrolledRows() : __position(0), __top(0), __offset(0) {}

void ScrolledRows::DragTo(int position) {
    __position = std::max(0, position);
    __inView.clear();
}

void ScrolledRows::ShowAtTop(int row) {
    __top = std::max(0, row);
    __offset = 0;
    __position = __top == 0 ? 0 : -1;
    __inView.clear();
}

void ScrolledRows::Place(int count, int viewHeight, const HeightOf& heightOf) {
    __inView.clear();
    if (count <= 0) {
        __position = __top = __offset = 0;
        return;
    }
    if (__position >= 0) {
        Seek(count, heightOf);
    } else if (__top >= count) {
        // Fewer rows than before: the last one at the top, held within the end below.
        __top = count - 1;
        __offset = 0;
    }
    const int end = Fill(count, viewHeight, heightOf);
    if (end < viewHeight) {
        ComeDown(viewHeight - end, heightOf);
        Fill(count, viewHeight, heightOf);
    }
    // From the first row on, the scroll is what lies of it above the top.
    if (__top == 0) __position = __offset;
}

int ScrolledRows::PlaceRows(int count, int viewHeight, const HeightOf& heightOf,
                            const std::function<void(int row, int y)>& show) {
    Place(count, viewHeight, heightOf);
    for (const Placed& placed : __inView) show(placed.row, placed.y);
    return GetTopOf(count, heightOf);
}

void ScrolledRows::Seek(int count, const HeightOf& heightOf) {
    // A drag passes over the rows between: each is measured (a list makes it) on the way.
    int top = 0;
    int y = 0;
    while (top < count - 1) {
        const int h = Height(heightOf, top, false);
        if (y + h > __position) break;
        y += h;
        ++top;
    }
    __top = top;
    __offset = __position - y;
}

int ScrolledRows::Fill(int count, int viewHeight, const HeightOf& heightOf) {
    __inView.clear();
    int y = -__offset;
    int row = __top;
    for (; row < count && y < viewHeight; ++row) {
        const int h = Height(heightOf, row, true);
        if (y + h <= 0 && row + 1 < count) {
            // Made at another height than it was measured by, the row lies above the view.
            __top = row + 1;
            __offset = -(y + h);
        } else {
            __inView.push_back(Placed{row, y, h});
        }
        y += h;
    }
    return row < count ? viewHeight : std::min(y, viewHeight);
}

void ScrolledRows::ComeDown(int gap, const HeightOf& heightOf) {
    while (gap > 0) {
        if (__offset > 0) {
            const int down = std::min(__offset, gap);
            __offset -= down;
            gap -= down;
            if (__position >= 0) __position -= down;
        } else if (__top > 0) {
            --__top;
            __offset = Height(heightOf, __top, true);
        } else {
            break;
        }
    }
}

int ScrolledRows::GetRowAt(int y) const {
    for (const Placed& placed : __inView)
        if (y >= placed.y && y < placed.y + placed.height) return placed.row;
    return -1;
}

bool ScrolledRows::GetPlaceOf(int row, int& y) const {
    for (const Placed& placed : __inView) {
        if (placed.row != row) continue;
        y = placed.y;
        return true;
    }
    return false;
}

int ScrolledRows::GetTopOf(int row, const HeightOf& heightOf) {
    int y = 0;
    for (int r = 0; r < row; ++r) y += Height(heightOf, r, false);
    return y;
}

}}  // namespace Sim::UiDetail
