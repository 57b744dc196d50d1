// CDataExchange: the state of one UpdateData pass, and the DDX functions that move values between a dialog's
// controls and its members. DDX_Control attaches a member object to a template control (subclassing it), DDX_Text
// moves text and numbers, DDX_Check the state of a check box.
// A value that does not parse shows a message, puts the focus on the control and fails the pass; the DDX calls
// after a failure do nothing, and UpdateData returns FALSE.
// Left out on purpose: the other DDX/DDV forms of MFC (radio groups, list and combo selections, OLE types).
#pragma once

#include "platform/core/CString.h"
#include "platform/win/WinUser.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    BOOL m_bSaveAndValidate; // TRUE: controls to members; FALSE: members to controls
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
    BOOL m_bFailed = FALSE;

    // The control with the id in the dialog (null when there is none); remembered for Fail.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Ends the pass as failed: the last control gets the focus (an edit with its text selected).
    void Fail();
};

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value); // also DWORD (the same type)
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Validation after a DDX_Text of a number: outside the range fails the pass with a message.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
