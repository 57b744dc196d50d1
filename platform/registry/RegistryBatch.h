// CRegistryBatch: groups registry writes so that they commit together, for bulk writers such as the master-data
// import. While a batch is open, every registry write of the process joins one transaction; the outermost batch
// commits when it ends, so a crash leaves either none or all of its writes. A batch inside a batch joins the outer
// one. A batch still open at process end is committed then.
// Left out on purpose: rolling a batch back (a failed single write reports its own result and the batch goes on).
#pragma once

#include "platform/core/CeTypes.h"

class CRegistryBatch {
public:
    CRegistryBatch();
    ~CRegistryBatch();
    CRegistryBatch(const CRegistryBatch&) = delete;
    CRegistryBatch& operator=(const CRegistryBatch&) = delete;

    // Ends the batch now and reports the commit's result (ERROR_SUCCESS for an inner batch, whose writes commit
    // with the outer one). Ending twice does nothing.
    LONG End();

    // FALSE when the grouping transaction could not be started; the writes are then durable one by one.
    BOOL IsGrouping() const { return m_token != 0; }

private:
    unsigned long long m_token = 0; // which opening of the registry file the batch belongs to; 0 when none
    bool m_ended = false;
};
