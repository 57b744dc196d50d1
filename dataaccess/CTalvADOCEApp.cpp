// CTalvADOCEApp: the database path of the program and the commit at its end (see the header).
#include "dataaccess/CTalvADOCEApp.h"

IMPLEMENT_DYNAMIC(CTalvADOCEApp, CTalvMFCApp)

CTalvADOCEApp::CTalvADOCEApp(LPCWSTR lpszDatabasePath) {
    CVOConnection::SetDatabasePath(lpszDatabasePath);
}

CTalvADOCEApp::~CTalvADOCEApp() {
    CVOConnection::Shared().CommitPending();
}

int CTalvADOCEApp::ExitInstance() {
    CVOConnection::Shared().CommitPending();
    return CTalvMFCApp::ExitInstance();
}
