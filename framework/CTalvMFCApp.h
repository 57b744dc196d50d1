// CTalvMFCApp: the application base of the framework: the screen switcher (exactly one active screen, each
// switch shows the new screen before the old one is hidden), the device's locale, and the printer output layer.
//
// The printer layer turns report lines into printer output with one line-and-page model, for the own printer types
// (control codes of PrinterCodes.h; serial ports "COMn:", an IrDA IrLPT printer, an RTF file) and for the PrinterCE
// engine (m_bFieldSoftware). A report drives it so:
//   Init_Printer(type, 0, path, baud)            1 = ready (0: "Schnittstelle kann nicht" / "geöffnet werden!")
//   Set_Bold / Set_UnderLine / Set_Double, Print_String / Print_Bold / Print_Tab, Print_LF at each line end;
//   Get_LFToEnd() == 0 → Print_FF (the application's override prints its footer, calls the base, then its header);
//   m_bLastPage = TRUE before the final Print_FF;  Close_Printer().
// Print_FF, Print_LF and MyInfo are the virtuals the application overrides for its page frame; they follow one
// another in that order after InitInstance and ExitInstance. One print job is open at a time.
// Left out on purpose: printing from another thread (every call blocks the user-interface thread while it writes).
#pragma once

#include "framework/CTalvBaseDlg.h"
#include "framework/PrinterCodes.h"
#include "platform/mfc/CWinApp.h"

#include <array>

class IPrinterCE;

class CTalvMFCApp : public CWinApp {
    DECLARE_DYNAMIC(CTalvMFCApp)
public:
    explicit CTalvMFCApp(LPCTSTR lpszAppName = nullptr);
    ~CTalvMFCApp() override;

    // Hides the shell's task bar and reads the device's locale.
    BOOL InitInstance() override;
    // Shows the task bar again.
    int ExitInstance() override;

    // Makes pTarget the active screen, showing it before the one it replaces is hidden (that one's Hide gets
    // nNotify); a null target ends the program. Going back to the screen the leaving one came from keeps that
    // screen's own way back. Always 1.
    int SwitchToDialog(CTalvBaseDlg* pTarget, int nNotify);
    CTalvBaseDlg* GetActiveDlg() const { return m_pActiveDlg; }
    void SetActiveDlg(CTalvBaseDlg* pDlg) { m_pActiveDlg = pDlg; }

    // Ends the page: the form feed (none for RTF on the last page), then the page-change handling (the IrDA page
    // goes out, MyInfo) unless m_bLastPage is set; clears m_bLastPage, counts the page, line 1.
    virtual void Print_FF();
    // Ends the line (CR LF, RTF paragraph, PrinterCE line advance) and counts it; no wrap at the page end.
    virtual void Print_LF();
    // Called at each page change while page-change handling is on; does nothing here.
    virtual void MyInfo() {}

    // ---- Printer output ----
    // Opens the target for an own type 0 to 5 (page length 0: the type's default; path: the RTF file's device path
    // without ".rtf" and without the leading backslash) or, with m_bFieldSoftware, the PrinterCE engine.
    // 1 = ready, 0 = the port cannot be opened, the settings name no valid port or path, or no usable engine.
    int Init_Printer(BYTE nType, BYTE nPageLength, const CString& strPath, int nBaudRate);
    int Init_Printer_FieldSoftware(const CString& strFontName, int nFontSize);
    int InitPrinterCE();
    void Print_Chars(const WCHAR* pChars, UINT nCount);
    void Print_String(const CString& strText);
    void Print_Bold(const CString& strText);
    void Print_DWORD(DWORD dwValue);
    void Print_Tab();
    // nCount column numbers follow, the last of them 0: SetTabs(3, 5, 12, 0).
    template <typename... Columns> void SetTabs(BYTE nCount, Columns... columns) {
        const std::array<BYTE, sizeof...(Columns)> list = {BYTE(columns)...};
        LoadTabs(nCount, list.data(), list.size());
    }
    void Set_Bold(int bOn);
    void Set_UnderLine(int bOn);
    void Set_Double(int bOn);
    void Set_Small(int bOn);
    void Set_NLQ(int bOn);
    void Set_Elite();
    void Set_Pica();
    void Set_Mode(int nMode);
    void Set_LeftSide(int nMargin);
    void Set_NLQ_Font(int) {}
    void Align_Left() {}
    void Align_Center() {}
    void Align_Right() {}
    BYTE Get_Line() const { return m_nLine; }
    WORD Get_Page() const { return m_nPage; }
    BYTE Get_LFToEnd() const { return BYTE(m_nPageLength - m_nLine); }
    // Finishes the output: the RTF end, the IrDA block, the copy of the RTF file to its target. 1 = done; 0 when
    // the IrDA printer was not reached or the RTF file could not be put in place (it then stays as "\temp.rtf").
    int Close_Printer();
    // Sends a buffer to an IrDA IrLPT printer (one byte per character); a failure is shown under "Fehler".
    int PrintOut(CString& strBuffer);

    // The locale member: 1031 selects the German mapping of special characters on the keyboards, anything else
    // the other mapping (see InitInstance).
    DWORD m_dwLocale = 0;

    // ---- Printer settings and state (the configuration fills the settings) ----
    HANDLE m_hPrinter = INVALID_HANDLE_VALUE;
    BYTE m_nPrinterType = 0;
    BYTE m_nPrinterPort = 1; // 1 to 8; while printing, port 3 is held as 8 and port 8 as 9
    CString m_strPrinterPath;
    BOOL m_bPrinterFrage = FALSE;
    int m_nPrinterTypes = PrinterCodes::kTypes;
    BOOL m_bFieldSoftware = FALSE;
    BYTE m_nFieldSoftwarePrinterType = 22;
    BYTE m_nFieldSoftwareComPort = 3;
    BYTE m_bFieldSoftwareFrage = 0;
    BYTE m_nFieldSoftwarePageLength = 72;
    BOOL m_bDoubleLine = FALSE;
    BOOL m_bTabsInPrinter = FALSE;
    CString m_strIrdaBuffer;
    BOOL m_bLastPage = FALSE;
    BOOL m_bElite = FALSE;
    BOOL m_bInCode = FALSE;
    BOOL m_bBold = FALSE;

private:
    static constexpr size_t kTabStops = 80;

    void LoadTabs(BYTE nCount, const BYTE* pColumns, size_t nGiven);
    void Output(BYTE nByte);
    void Output_Code(int nCode);
    void Copy_Settings(int nType);
    void WriteInCode(std::string_view bytes);
    bool OpenSerialPort(int nBaudRate);
    void RestorePort();
    // The bytes to the printer: one at a time with the 1 ms pause before each where the port wants it, else in one
    // write. False when the printer does not take them all.
    bool WriteBytes(const std::string& bytes);
    void WriteTranslated(WCHAR ch);
    bool FinishRtfFile();
    void ShowPrintError(const CString& strText, LPCWSTR pszCaption);
    void ReleasePrinterCE();
    bool OnPrinterCE() const { return m_bFieldSoftware && m_pPrinterCE; }

    CTalvBaseDlg* m_pActiveDlg = nullptr;

    // One print job's state.
    BYTE m_nLine = 1;
    WORD m_nPage = 1;
    BYTE m_nPageLength = 68;
    PrinterCodes::Table m_codes = PrinterCodes::ForType(0);
    std::array<BYTE, kTabStops> m_ceTabs = {};
    size_t m_nCeTab = 0;
    std::array<BYTE, kTabStops> m_laserJetTabs = {};
    size_t m_nLaserJetTab = 0;
    IPrinterCE* m_pPrinterCE = nullptr;
    double m_dCeNormalSize = 10;
    double m_dCeDoubleSize = 16;
};

// The application object as a CTalvMFCApp, or null when there is none (or it is of another kind).
CTalvMFCApp* TalvGetApp();
