#pragma once
// The rows of a grouped list or table counted from 0 in the order they are drawn: each group's
// header (item -1), then the group's items.
#include <functional>
#include <utility>
#include <vector>

namespace Sim { namespace UiDetail {

class RowGroups {
public:
    // groupCount groups, group g holding itemCount(g) items.
    RowGroups(int groupCount, const std::function<int(int group)>& itemCount);

    int GetRowCount() const { return __starts.back(); }
    // The group and item of a row ((-1, -2) outside the rows).
    std::pair<int, int> GetKeyOf(int row) const;
    // The row of a group's item (-1 outside the rows).
    int GetRowOf(int group, int item) const;
    int GetRowOf(const std::pair<int, int>& key) const { return GetRowOf(key.first, key.second); }

private:
    std::vector<int> __starts;  // the row of each group's header, then the row count
};

}}  // namespace Sim::UiDetail
