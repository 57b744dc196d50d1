// CTalvADOCEApp: the application base of programs that work on the database: the framework application, plus
// the database file that every recordset of the data access library opens. The program derives its application
// class from it and passes its database path ("\Valdrex\Valdrex.cdb").
// The datasets' recordsets are bound to the library's shared connection (CVOConnection::Shared); the member
// connection is this object's own and stays unused unless the program binds recordsets to it.
// Left out on purpose: a second application object inside the library (constructing one at load time would run
// the framework's start-up before the program has chosen its device).
#pragma once

#include "dataaccess/CVOConnection.h"
#include "framework/CTalvMFCApp.h"

class CTalvADOCEApp : public CTalvMFCApp {
    DECLARE_DYNAMIC(CTalvADOCEApp)
public:
    // Sets the library-wide database path to lpszDatabasePath.
    explicit CTalvADOCEApp(LPCWSTR lpszDatabasePath);
    ~CTalvADOCEApp() override;

    // Commits the writes that wait in the shared connection, then the framework's shutdown.
    int ExitInstance() override;

    CVOConnection m_connection;
};
