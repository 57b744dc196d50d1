// StringList: the items of a list box or combo box (text and item data) with the current selection, the way the
// LB_ and CB_ messages see them: sorted or unsorted insertion, deletion that keeps the selection on its item, and
// the searches by prefix or by whole text, which ignore case and start after an item, wrapping round.
#pragma once

#include "platform/core/CeTypes.h"

#include <string>
#include <vector>

namespace ctl {

class StringList {
public:
    struct Item {
        std::wstring text;
        LPARAM data = 0;
    };

    explicit StringList(bool sorted = false) : m_sorted(sorted) {}

    void SetSorted(bool sorted) { m_sorted = sorted; }
    int Count() const { return int(m_items.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    const Item& At(int index) const { return m_items[size_t(index)]; }
    Item& At(int index) { return m_items[size_t(index)]; }

    // At the sorted place (sorted lists) or at the end; returns the index.
    int Add(const std::wstring& text);
    // At index (-1: the end), never sorted; -1 when index is beyond the end.
    int Insert(int index, const std::wstring& text);
    // Returns the number of items left, -1 for a bad index.
    int Delete(int index);
    void Clear();
    // Copies an item's whole text, terminated, into buffer; its length, -1 for a bad index or no buffer.
    int CopyText(int index, LPWSTR buffer) const;

    // -1 for no selection.
    int Selection() const { return m_selection; }
    // Sets the selection (-1 clears it); FALSE for an index that does not exist (the selection is cleared then).
    bool Select(int index);

    // The first item after start (-1: from the first) whose text starts with prefix, or equals text; -1 if none.
    int FindPrefix(int start, const std::wstring& prefix) const;
    int FindExact(int start, const std::wstring& text) const;

private:
    template <class Match> int FindFrom(int start, Match match) const;

    std::vector<Item> m_items;
    int m_selection = -1;
    bool m_sorted = false;
};

// Comparison of two texts by the device's case rule (DeviceCase.h), as the lists sort and search.
int CompareNoCase(const std::wstring& a, const std::wstring& b);

} // namespace ctl
