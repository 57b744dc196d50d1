// RecordCursor: the position of a recordset over the rows of its result, with the moves and the BOF / EOF rules
// of the engine: after opening, the first row is current (or BOF and EOF are both true on an empty result);
// MoveNext from the last row lands on EOF, MovePrevious from the first on BOF; moving further fails.
// Rows are numbered 0 .. Size()-1; a derived cursor says whether a row is still there when it is visited (a row
// deleted since the result was opened is skipped) and hands out the values of the current row.
// Left out on purpose: bookmarks, absolute positioning, filters on an open result.
#pragma once

#include "dataaccess/COleVariant.h"

#include <vector>

class RecordCursor {
public:
    virtual ~RecordCursor() = default;

    BOOL MoveFirst();
    BOOL MoveLast();
    BOOL MoveNext();
    BOOL MovePrevious();
    // Positions on the first row (or BOF and EOF on an empty result); called once after opening.
    void Start();

    BOOL IsBOF() const { return m_pos < 0 || LiveCount() == 0; }
    BOOL IsEOF() const { return m_pos >= Size() || LiveCount() == 0; }
    // On the first row or before it: no row known to be there precedes the current one.
    BOOL AtFirstRow() const;

    // The values of the current row, or null when there is none (BOF, EOF, a deleted row, a new row).
    virtual const std::vector<COleVariant>* CurrentRow() = 0;
    // Writes values into the given columns of the current row (or of the new row after AddNew).
    virtual BOOL Update(const std::vector<LONG>& columns, const std::vector<COleVariant>& values, BOOL bFlush) {
        (void)columns, (void)values, (void)bFlush;
        return FALSE;
    }
    virtual BOOL AddNew() { return FALSE; }
    virtual BOOL Delete() { return FALSE; }
    virtual LONG RecordCount() const { return LONG(LiveCount()); }

protected:
    virtual int Size() const = 0;
    virtual int LiveCount() const = 0;
    // Whether row p is there; may read it (dir is the direction of the move: +1 forward, -1 back).
    virtual bool Visit(int p, int dir) = 0;
    // Whether row p is known to be gone (without reading it).
    virtual bool KnownGone(int p) const = 0;
    // The position changes: a row being added is given up.
    virtual void OnMove() {}

    int m_pos = -1; // -1 = BOF, Size() = EOF
};
