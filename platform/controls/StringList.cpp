// The items of list boxes and combo boxes.
#include "platform/controls/StringList.h"

#include "platform/core/DeviceCase.h"

#include <algorithm>

namespace ctl {

int CompareNoCase(const std::wstring& a, const std::wstring& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const wchar_t ca = DeviceCase::Fold(a[i]);
        const wchar_t cb = DeviceCase::Fold(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int StringList::Add(const std::wstring& text) {
    if (!m_sorted)
        return Insert(-1, text);
    // After the items that sort before or equal to it, as a list box adds equal texts in their order of arrival.
    auto it = std::upper_bound(m_items.begin(), m_items.end(), text,
                               [](const std::wstring& t, const Item& item) { return CompareNoCase(t, item.text) < 0; });
    return Insert(int(it - m_items.begin()), text);
}

int StringList::Insert(int index, const std::wstring& text) {
    if (index < -1 || index > Count())
        return -1;
    if (index == -1)
        index = Count();
    m_items.insert(m_items.begin() + index, Item{text, 0});
    if (m_selection >= index)
        ++m_selection;
    return index;
}

int StringList::Delete(int index) {
    if (!Valid(index))
        return -1;
    m_items.erase(m_items.begin() + index);
    if (m_selection == index)
        m_selection = -1;
    else if (m_selection > index)
        --m_selection;
    return Count();
}

void StringList::Clear() {
    m_items.clear();
    m_selection = -1;
}

bool StringList::Select(int index) {
    if (!Valid(index)) {
        m_selection = -1;
        return false;
    }
    m_selection = index;
    return true;
}

int StringList::CopyText(int index, LPWSTR buffer) const {
    if (!Valid(index) || !buffer)
        return -1;
    const std::wstring& t = At(index).text;
    std::copy(t.begin(), t.end(), buffer);
    buffer[t.size()] = 0;
    return int(t.size());
}

template <class Match> int StringList::FindFrom(int start, Match match) const {
    const int n = Count();
    if (n == 0)
        return -1;
    const int first = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        if (match(m_items[size_t(i)].text))
            return i;
    }
    return -1;
}

int StringList::FindPrefix(int start, const std::wstring& prefix) const {
    return FindFrom(start, [&](const std::wstring& t) {
        return t.size() >= prefix.size() && CompareNoCase(t.substr(0, prefix.size()), prefix) == 0;
    });
}

int StringList::FindExact(int start, const std::wstring& text) const {
    return FindFrom(start, [&](const std::wstring& t) { return CompareNoCase(t, text) == 0; });
}

} // namespace ctl
