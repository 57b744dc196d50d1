// The PrinterCE printer engine: a stand-in for the vendor's COM component, created with CoCreateInstance from its
// class identifier. It lays out text pages as the vendor's engine does (a current X and Y in twips, 1/1440 inch,
// from the top left corner inside the margins; a text drawn at the current position; an empty text moves to the
// next line) and draws them with cairo into a PDF document:
// - port 8 ("Print to file") writes the PDF to the document's device path (SetDocumentPath: the program's report
//   file with ".pdf"), through a temporary file beside it that replaces the old file only when it is complete;
// - every other port hands the PDF to CUPS (libcups) at EndDoc, for the printer named by the registry value
//   HKLM "Platform\Print" "Printer" (a CUPS destination name), the default destination when none is named.
// The engine's printer models (SelectPrinter's type) change nothing in the drawing: CUPS drives the real printer.
// Fonts are the screen's (FontCache): "Courier New", "Courier" and "Lucida Console" are DejaVu Sans Mono.
//
// The registry value HKLM "Platform\PrinterCE" "Present" = 0 makes the engine missing (CoCreateInstance fails with
// REGDB_E_CLASSNOTREG), and "Version" makes it answer another version number than 2711 (for the checks of a
// program that needs a recent engine).
// Left out on purpose: pictures, lines and boxes, rotation, paper sizes other than A4, justification, the engine's
// own printer dialogs, printing to the vendor's network and Bluetooth ports (they go to CUPS as well).
#pragma once

#include "platform/core/CeTypes.h"

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
    bool operator==(const GUID&) const = default;
};
typedef GUID CLSID;
typedef GUID IID;
typedef const GUID& REFCLSID;
typedef const GUID& REFIID;

#define CLSCTX_INPROC_SERVER 0x1
#define COINIT_MULTITHREADED 0x0
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define E_POINTER ((HRESULT)0x80004003L)

// The engine class and its interface.
constexpr CLSID CLSID_PrinterCE = {0x417B40A5, 0x0EBA, 0x11D3, {0x9F, 0xA7, 0x00, 0xA0, 0xCC, 0x27, 0x5E, 0x38}};
constexpr IID IID_IPrinterCE = {0x5642FB84, 0x113D, 0x11D3, {0x9F, 0xBA, 0x00, 0xA0, 0xCC, 0x27, 0x5E, 0x38}};

// The engine's port of a file.
constexpr long PRINTERCE_PORT_FILE = 8;
// Measurement units (put_ScaleMode).
constexpr long PRINTERCE_SCALE_TWIPS = 2;

class IPrinterCE {
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

    virtual HRESULT get_Version(long* pVersion) = 0;
    virtual HRESULT put_ScaleMode(long mode) = 0;
    // Printer model and port (the vendor's list indexes); a port outside its list fails with E_INVALIDARG.
    virtual HRESULT SelectPrinter(long printerType, long port) = 0;
    // Where port 8 writes the PDF: a device path.
    virtual HRESULT SetDocumentPath(LPCWSTR devicePath) = 0;
    virtual HRESULT put_FontName(LPCWSTR name) = 0;
    virtual HRESULT put_FontSize(double points) = 0;
    virtual HRESULT get_FontSize(double* pPoints) = 0;
    virtual HRESULT put_FontBold(BOOL on) = 0;
    virtual HRESULT put_FontUnderline(BOOL on) = 0;
    virtual HRESULT get_CurrentX(double* pX) = 0;
    virtual HRESULT put_CurrentX(double x) = 0;
    virtual HRESULT get_CurrentY(double* pY) = 0;
    virtual HRESULT put_CurrentY(double y) = 0;
    // Draws text at the current position and moves to the start of the next line (an empty text only moves);
    // text that would run below the page continues on a new page.
    virtual HRESULT DrawText(LPCWSTR text) = 0;
    virtual HRESULT NewPage() = 0;
    // Finishes the document: the PDF goes to its file or to CUPS. Fails when that did not work.
    virtual HRESULT EndDoc() = 0;

protected:
    virtual ~IPrinterCE() = default;
};

HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit);
void CoUninitialize();
// Creates the PrinterCE engine (the one class this stand-in knows).
HRESULT CoCreateInstance(REFCLSID rclsid, LPVOID pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv);
