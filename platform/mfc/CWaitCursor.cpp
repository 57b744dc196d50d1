// CWaitCursor: the wait cursor as a scope.
#include "platform/mfc/CWaitCursor.h"

#include "platform/mfc/CWinApp.h"

void AfxDoWaitCursor(int nCode);

CWaitCursor::CWaitCursor() {
    AfxDoWaitCursor(1);
}
CWaitCursor::~CWaitCursor() {
    AfxDoWaitCursor(-1);
}
void CWaitCursor::Restore() {
    AfxDoWaitCursor(0);
}
