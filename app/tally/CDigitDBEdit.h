// CDigitDBEdit: the data-bound edit of the diameter class on the tally screen. It passes on only the characters a
// class code is made of, "0" ... "9", and the editing keys Tab and Backspace; every other character is dropped
// before the field sees it. A tap selects the whole code, as in the number fields beside it, so a code is typed
// afresh rather than into the middle of the one shown.
// Left out on purpose: a run-time class of its own. The edit stays a "CTalvDBEdit" to the screen, so the focus
// walk and the screen's edit loops treat it like every other field.
#pragma once

#include "dataaccess/CTalvDBEdit.h"

class CDigitDBEdit : public CTalvDBEdit {
public:
    using CTalvDBEdit::CTalvDBEdit;

    // TRUE for the characters the class field takes.
    static BOOL IsAccepted(UINT nChar);

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
