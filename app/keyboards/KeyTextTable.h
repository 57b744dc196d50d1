// KeyTextTable: a fixed table of texts that keys show and enter, whose contents change while the program runs (the
// species codes, the tariff choices, the NA and KAL code lists, the list title). Each entry lives in a buffer of its
// own that never moves, so a key's label or a keyboard's page table can point at it once, when the program loads,
// and always shows what was written last. Writing copies the text and cuts it to the entry's capacity.
// The tables are constant-initialised (declare them constinit): they are complete before any static object of the
// program is constructed, so the static keyboards may refer to them in any order.
// Left out on purpose: growing; locking (the user-interface thread is the only one that reads or writes them).
#pragma once

#include "platform/core/CeTypes.h"

#include <initializer_list>

template <int N, int W = 48> class KeyTextTable {
public:
    static constexpr int COUNT = N;
    static constexpr int MAX_LENGTH = W - 1;

    constexpr KeyTextTable() {
        for (int i = 0; i < N; ++i)
            m_ptrs[i] = m_text[i];
    }
    // Entries 0, 1, ... start with the given texts.
    constexpr KeyTextTable(std::initializer_list<LPCTSTR> initial) : KeyTextTable() {
        int i = 0;
        for (LPCTSTR psz : initial)
            if (i < N)
                Copy(i++, psz);
    }

    // Writes entry i (a null text empties it); an index outside the table is ignored.
    void Set(int i, LPCTSTR psz) {
        if (i >= 0 && i < N)
            Copy(i, psz);
    }
    // The text of entry i; the empty text outside the table.
    LPCTSTR Get(int i) const { return i >= 0 && i < N ? m_text[i] : L""; }
    // The buffer of entry i, for a key that shows it. Its address never changes.
    LPCTSTR Entry(int i) const { return m_text[i]; }
    // The table of entry pointers, for a keyboard's page labels or page texts.
    const LPCTSTR* Table() const { return m_ptrs; }
    void Clear() {
        for (int i = 0; i < N; ++i)
            m_text[i][0] = L'\0';
    }

private:
    constexpr void Copy(int i, LPCTSTR psz) {
        int n = 0;
        for (; psz && psz[n] && n < MAX_LENGTH; ++n)
            m_text[i][n] = psz[n];
        m_text[i][n] = L'\0';
    }

    wchar_t m_text[N][W] = {};
    LPCTSTR m_ptrs[N] = {};
};
