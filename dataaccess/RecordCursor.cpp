// RecordCursor: moves over the rows of a result (see the header).
#include "dataaccess/RecordCursor.h"

void RecordCursor::Start() {
    m_pos = -1;
    for (int p = 0; p < Size(); ++p)
        if (Visit(p, +1)) {
            m_pos = p;
            return;
        }
}

BOOL RecordCursor::MoveFirst() {
    OnMove();
    for (int p = 0; p < Size(); ++p)
        if (Visit(p, +1)) {
            m_pos = p;
            return TRUE;
        }
    m_pos = Size();
    return FALSE;
}

BOOL RecordCursor::MoveLast() {
    OnMove();
    for (int p = Size() - 1; p >= 0; --p)
        if (Visit(p, -1)) {
            m_pos = p;
            return TRUE;
        }
    m_pos = -1;
    return FALSE;
}

BOOL RecordCursor::MoveNext() {
    if (IsEOF())
        return FALSE;
    OnMove();
    int p = m_pos + 1;
    while (p < Size() && !Visit(p, +1))
        ++p;
    m_pos = p;
    return TRUE;
}

BOOL RecordCursor::MovePrevious() {
    if (IsBOF())
        return FALSE;
    OnMove();
    int p = m_pos - 1;
    while (p >= 0 && !Visit(p, -1))
        --p;
    m_pos = p;
    return TRUE;
}

BOOL RecordCursor::AtFirstRow() const {
    if (IsBOF())
        return TRUE;
    for (int p = (m_pos < Size() ? m_pos : Size()) - 1; p >= 0; --p)
        if (!KnownGone(p))
            return FALSE;
    return TRUE;
}
