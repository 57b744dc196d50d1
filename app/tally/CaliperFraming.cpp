// CaliperFraming: readings out of the bytes of the caliper's reads.
#include "app/tally/CaliperFraming.h"

void CaliperFraming::Take(const char* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            Flush();
            continue;
        }
        m_pending += c;
        if (m_pending.size() >= m_readSize)
            Flush();
    }
    if (count < m_readSize)
        Flush();
}

void CaliperFraming::Flush() {
    if (!m_pending.empty() && m_sink)
        m_sink(m_pending);
    m_pending.clear();
}
