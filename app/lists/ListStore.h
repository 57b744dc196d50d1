// ListStore: the inventory lists as the screens share them: the current list number and the model list number
// (process-wide, -1 = none), and the operations on a list's rows in the three tables tied together by ID_FILE:
// its header in Vald_Kopfdaten, its tally rows in Vald_Holzdaten and its tariff assignments in Vald_Region.
// Header rows are read in ascending ID_FILE order; a new list takes the highest number plus 1.
// The model list is the header whose formatted name is "MODELL  " (MODELL and two blanks, the column's width).
// Left out on purpose: the screens' questions and messages (the callers ask before they delete).
#pragma once

#include "platform/core/CString.h"

// The list the screens work on: set by the list selection (and by a new list's first save); -1 = none, a new
// list is to be made.
extern LONG g_lCurrentList;
// The model list a new header is being pre-filled from; -1 = none.
extern LONG g_lModelList;

class ListStore {
public:
    static constexpr LONG NONE = -1;
    static constexpr const wchar_t* MODEL_NAME = L"MODELL  ";

    // The format code of new lists: the first 6 characters of the program's structure string ("T00300").
    static CString FormatCode();
    // TRUE for the model list's formatted name.
    static BOOL IsModelName(const CString& strFormattedName);

    // The number a new list gets: 1 when there are no lists, else the last (highest) one plus 1. Leaves the header
    // dataset reopened and past its last row, ready to append.
    static LONG NextListId();
    // Reopens the header dataset and moves onto the header row of list nId without reading it into the fields.
    // FALSE (and past the last row) when there is no such list.
    static BOOL GoToList(LONG nId);
    // The number of the model list, or -1.
    static LONG FindModelList();
    // Deletes the header row the header dataset stands on, then the tally rows and tariff assignments of list nId.
    static void DeleteCurrentHeader(LONG nId);
    // Appends a copy of every tariff assignment of list nFrom for list nTo: ID_FILE becomes nTo, every other
    // column (the row number ID included) is taken over as it is.
    static void CopyTariffAssignments(LONG nFrom, LONG nTo);

    // The text of the transfer column: "A" for a list marked for transfer, three blanks otherwise, then the number
    // of completed sends.
    static CString TransferText(LONG nMark, LONG nSent);
    // The heading of the third list column: the caption of the additional text cut at its first blank, with one
    // trailing colon removed.
    static CString ExtraHeading(const CString& strCaption);
};
