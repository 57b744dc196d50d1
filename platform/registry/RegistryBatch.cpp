// CRegistryBatch: one transaction of the registry file around the writes of its lifetime.
#include "platform/registry/RegistryBatch.h"

#include "platform/registry/RegistryStore.h"

CRegistryBatch::CRegistryBatch() : m_token(CRegistryStore::Instance().BeginBatch()) {}

CRegistryBatch::~CRegistryBatch() {
    End();
}

LONG CRegistryBatch::End() {
    if (m_ended)
        return ERROR_SUCCESS;
    m_ended = true;
    return CRegistryStore::Instance().EndBatch(m_token);
}
