// StaticCursor: a result read whole when it opens, for selects that are not a plain view of one table (joins,
// grouping, expressions). Its rows move both ways and cannot be changed.
// Left out on purpose: updates, inserts and deletes (such a result has no single row to write back to).
#pragma once

#include "dataaccess/RecordCursor.h"

namespace Sqlite {
class Statement;
}

class StaticCursor : public RecordCursor {
public:
    // Steps the prepared statement to its end and keeps every row. False when a step fails.
    bool Load(Sqlite::Statement& stmt);

    const std::vector<COleVariant>* CurrentRow() override;

protected:
    int Size() const override { return int(m_rows.size()); }
    int LiveCount() const override { return int(m_rows.size()); }
    bool Visit(int p, int) override { return p >= 0 && p < Size(); }
    bool KnownGone(int) const override { return false; }

private:
    std::vector<std::vector<COleVariant>> m_rows;
};
