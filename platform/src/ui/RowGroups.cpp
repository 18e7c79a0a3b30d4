/*
 * Computes each group's start row once and answers lookups in both directions from it, using a
 * binary search for row-to-key.
 */
#include "RowGroups.h"

#include <algorithm>

namespace Sim { namespace UiDetail {

RowGroups::RowGroups(int groupCount, const std::function<int(int group)>& itemCount) {
    int row = 0;
    for (int g = 0; g < groupCount; ++g) {
        __starts.push_back(row);
        // Each group takes a header row plus its items, and a negative count counts as 0. For
        // example, counts 2 and 0 give starts [0, 3, 4].
        row += 1 + std::max(0, itemCount(g));
    }
    __starts.push_back(row);
}

std::pair<int, int> RowGroups::GetKeyOf(int row) const {
    if (row < 0 || row >= GetRowCount()) return std::make_pair(-1, -2);
    // Every group has its header row, so the starts rise.
    const int group = static_cast<int>(std::upper_bound(__starts.begin(), __starts.end(), row) - __starts.begin()) - 1;
    return std::make_pair(group, row - __starts[group] - 1);
}

int RowGroups::GetRowOf(int group, int item) const {
    if (group < 0 || group + 1 >= static_cast<int>(__starts.size()) || item < -1) return -1;
    const int row = __starts[group] + 1 + item;
    // With starts [0, 3, 4], group 1 item 0 reaches 4, so it is -1.
    return row < __starts[group + 1] ? row : -1;
}

}}  // namespace Sim::UiDetail
