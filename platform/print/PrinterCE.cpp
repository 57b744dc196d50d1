// The PrinterCE engine stand-in: text pages drawn with cairo into a PDF, written to a file or printed through CUPS.
#include "platform/print/PrinterCE.h"

#include "platform/core/DevicePath.h"
#include "platform/core/Utf8.h"
#include "platform/registry/RegistryValues.h"

#include "platform/gfx/FontCache.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <cups/cups.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <mutex>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

constexpr long kVersion = 2711;
constexpr long kPortCount = 14; // the vendor's port list, 0 to 13
constexpr double kPageWidthPt = 595.28;
constexpr double kPageHeightPt = 841.89;     // A4; a page holding more lines is made as long as they need
constexpr double kMaxPageHeightPt = 14400.0; // the longest page a PDF may have (200 inches)
constexpr double kMarginPt = 36.0;           // half an inch on every side
constexpr double kTwipsPerPt = 20.0;
constexpr double kLineSpacing = 1.2; // line height as a multiple of the font size
constexpr LPCWSTR kEngineKey = L"Platform\\PrinterCE";
constexpr LPCWSTR kPrintKey = L"Platform\\Print";

// The cairo face of a font file, made once per file for the run (FreeType reads the file; the face is never
// released, as the screen's faces are not).
cairo_font_face_t* FaceOfFile(const std::string& file) {
    static std::mutex mutex;
    static FT_Library library = nullptr;
    static std::map<std::string, cairo_font_face_t*> faces;
    std::lock_guard lock(mutex);
    if (auto it = faces.find(file); it != faces.end())
        return it->second;
    if (!library && FT_Init_FreeType(&library) != 0)
        return nullptr;
    FT_Face ft = nullptr;
    if (file.empty() || FT_New_Face(library, file.c_str(), 0, &ft) != 0)
        return nullptr;
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    faces[file] = face;
    return face;
}

// The face the screen draws a font name with, in the weight asked for.
cairo_font_face_t* FaceFor(const std::wstring& name, bool bold) {
    LOGFONTW lf{};
    lf.lfHeight = -13;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfPitchAndFamily = FIXED_PITCH;
    std::wcsncpy(lf.lfFaceName, name.c_str(), LF_FACESIZE - 1);
    return FaceOfFile(FontCache::ResolveFile(lf));
}

class Engine final : public IPrinterCE {
public:
    ~Engine() override { Discard(); }

    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override {
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT get_Version(long* pVersion) override {
        if (!pVersion)
            return E_POINTER;
        *pVersion = long(RegReadDword(HKEY_LOCAL_MACHINE, kEngineKey, L"Version").value_or(kVersion));
        return S_OK;
    }
    HRESULT put_ScaleMode(long mode) override { return mode == PRINTERCE_SCALE_TWIPS ? S_OK : E_INVALIDARG; }
    HRESULT SelectPrinter(long printerType, long port) override {
        if (printerType < 0 || port < 0 || port >= kPortCount)
            return E_INVALIDARG;
        m_port = port;
        return S_OK;
    }
    HRESULT SetDocumentPath(LPCWSTR devicePath) override {
        if (!devicePath)
            return E_POINTER;
        m_documentPath = devicePath;
        return S_OK;
    }
    HRESULT put_FontName(LPCWSTR name) override {
        if (!name)
            return E_POINTER;
        m_face = name;
        return S_OK;
    }
    HRESULT put_FontSize(double points) override {
        if (!(points > 0 && points < 200))
            return E_INVALIDARG;
        m_size = points;
        return S_OK;
    }
    HRESULT get_FontSize(double* pPoints) override { return Get(pPoints, m_size); }
    HRESULT put_FontBold(BOOL on) override {
        m_bold = on != FALSE;
        return S_OK;
    }
    HRESULT put_FontUnderline(BOOL on) override {
        m_underline = on != FALSE;
        return S_OK;
    }
    HRESULT get_CurrentX(double* pX) override { return Get(pX, m_x); }
    HRESULT put_CurrentX(double x) override { return Put(m_x, x); }
    HRESULT get_CurrentY(double* pY) override { return Get(pY, m_y); }
    HRESULT put_CurrentY(double y) override { return Put(m_y, y); }

    HRESULT DrawText(LPCWSTR text) override {
        if (!text)
            return E_POINTER;
        if (!Begin())
            return E_FAIL;
        const double lineTwips = m_size * kLineSpacing * kTwipsPerPt;
        if (*text && (m_y + lineTwips) / kTwipsPerPt > kMaxPageHeightPt - 2 * kMarginPt)
            NewPage();
        if (*text)
            Draw(Utf8::Encode(text));
        m_x = 0;
        m_y += lineTwips;
        return S_OK;
    }
    HRESULT NewPage() override {
        if (!Begin())
            return E_FAIL;
        EmitPage();
        m_x = m_y = 0;
        return S_OK;
    }
    HRESULT EndDoc() override {
        if (!Begin())
            return E_FAIL;
        // The page drawn on since the last new page is the last; a document with nothing drawn has one empty page.
        if (m_pageDrawn || m_pages == 0)
            EmitPage();
        cairo_destroy(m_page);
        m_page = nullptr;
        cairo_destroy(m_cr);
        m_cr = nullptr;
        cairo_surface_finish(m_surface);
        const bool drawn = cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
        const bool delivered = drawn && (m_port == PRINTERCE_PORT_FILE ? Publish() : PrintThroughCups());
        std::error_code ec;
        std::filesystem::remove(m_tempFile, ec);
        m_tempFile.clear();
        return delivered ? S_OK : E_FAIL;
    }

private:
    static HRESULT Get(double* out, double value) {
        if (!out)
            return E_POINTER;
        *out = value;
        return S_OK;
    }
    static HRESULT Put(double& member, double value) {
        if (!(value >= 0 && value < 1e6))
            return E_INVALIDARG;
        member = value;
        return S_OK;
    }

    // Starts the PDF on the first drawing: beside the document file for "Print to file" (so that the old file is
    // replaced only by a complete one), in the host's temporary folder for CUPS.
    bool Begin() {
        if (m_cr)
            return true;
        std::string pattern;
        if (m_port == PRINTERCE_PORT_FILE) {
            if (m_documentPath.empty() || !DevicePathToHost(m_documentPath.c_str(), m_target, true))
                return false;
            pattern = m_target + ".XXXXXX";
        } else {
            const char* tmp = std::getenv("TMPDIR");
            pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/valdrex-print-XXXXXX";
        }
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0)
            return false;
        ::close(fd);
        m_tempFile = pattern;
        m_surface = cairo_pdf_surface_create(m_tempFile.c_str(), kPageWidthPt, kPageHeightPt);
        m_cr = cairo_create(m_surface);
        if (cairo_status(m_cr) != CAIRO_STATUS_SUCCESS || !StartPage()) {
            Discard();
            return false;
        }
        return true;
    }

    // A page is drawn into a recording first, so that it can be given the length its lines need when it is
    // emitted: A4, or longer when the report's page length holds more lines than A4 takes (72 lines of 10 points
    // need about 33 cm), so a report page never runs over onto a second sheet before its footer.
    bool StartPage() {
        // Bounded by the longest sheet: an unbounded recording is painted onto the PDF without its text.
        const cairo_rectangle_t sheet{0, 0, kPageWidthPt, kMaxPageHeightPt};
        cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &sheet);
        m_page = cairo_create(recording);
        cairo_surface_destroy(recording); // the context holds it
        // Text is laid out as on the PDF itself: outline metrics, no hinting to the pixels of a screen.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_set_font_options(m_page, options);
        cairo_font_options_destroy(options);
        m_pageDrawn = false;
        return cairo_status(m_page) == CAIRO_STATUS_SUCCESS;
    }

    void EmitPage() {
        cairo_surface_t* recording = cairo_get_target(m_page);
        double x = 0, y = 0, width = 0, height = 0;
        cairo_recording_surface_ink_extents(recording, &x, &y, &width, &height);
        const double bottom = m_pageDrawn ? y + height + kMarginPt : 0.0;
        cairo_pdf_surface_set_size(m_surface, kPageWidthPt, std::clamp(bottom, kPageHeightPt, kMaxPageHeightPt));
        cairo_set_source_surface(m_cr, recording, 0, 0);
        cairo_paint(m_cr);
        cairo_show_page(m_cr);
        ++m_pages;
        cairo_destroy(m_page);
        StartPage();
    }

    void Draw(const std::string& utf8) {
        cairo_t* cr = m_page;
        if (cairo_font_face_t* face = FaceFor(m_face, m_bold))
            cairo_set_font_face(cr, face);
        cairo_set_font_size(cr, m_size);
        cairo_font_extents_t font;
        cairo_font_extents(cr, &font);
        const double x = kMarginPt + m_x / kTwipsPerPt;
        const double baseline = kMarginPt + m_y / kTwipsPerPt + font.ascent;
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, x, baseline);
        cairo_show_text(cr, utf8.c_str());
        if (m_underline) {
            cairo_text_extents_t ext;
            cairo_text_extents(cr, utf8.c_str(), &ext);
            cairo_rectangle(cr, x, baseline + m_size * 0.12, ext.x_advance, std::max(0.5, m_size * 0.06));
            cairo_fill(cr);
        }
        m_pageDrawn = true;
    }

    bool Publish() {
        std::error_code ec;
        std::filesystem::rename(m_tempFile, m_target, ec);
        return !ec;
    }

    bool PrintThroughCups() {
        cupsSetServer(nullptr); // the server as the environment names it now (CUPS_SERVER, client.conf)
        std::string printer = Utf8::Encode(RegReadString(HKEY_LOCAL_MACHINE, kPrintKey, L"Printer"));
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        if (printer.empty()) {
            if (cups_dest_t* d = cupsGetDest(nullptr, nullptr, count, dests))
                printer = d->name;
        }
        cupsFreeDests(count, dests);
        if (printer.empty())
            return false;
        const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, printer.c_str(), m_tempFile.c_str(), "Valdrex", 0, nullptr);
        return job > 0;
    }

    void Discard() {
        if (m_page)
            cairo_destroy(m_page);
        m_page = nullptr;
        if (m_cr)
            cairo_destroy(m_cr);
        if (m_surface)
            cairo_surface_destroy(m_surface);
        m_cr = nullptr;
        m_surface = nullptr;
        if (!m_tempFile.empty()) {
            std::error_code ec;
            std::filesystem::remove(m_tempFile, ec);
            m_tempFile.clear();
        }
    }

    std::atomic<ULONG> m_refs = 1;
    long m_port = 0;
    std::wstring m_documentPath;
    std::string m_target;   // host path of the document file
    std::string m_tempFile; // the PDF being drawn
    std::wstring m_face = L"Courier New";
    double m_size = 10;
    bool m_bold = false;
    bool m_underline = false;
    double m_x = 0; // twips from the left margin
    double m_y = 0; // twips from the top margin
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;   // draws on the PDF
    cairo_t* m_page = nullptr; // draws the page being made (a recording)
    bool m_pageDrawn = false;  // something was drawn on it
    int m_pages = 0;           // pages emitted
};

} // namespace

HRESULT CoInitializeEx(LPVOID, DWORD) {
    return S_OK;
}

void CoUninitialize() {}

HRESULT CoCreateInstance(REFCLSID rclsid, LPVOID, DWORD, REFIID riid, LPVOID* ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (!(rclsid == CLSID_PrinterCE) || RegReadDword(HKEY_LOCAL_MACHINE, kEngineKey, L"Present").value_or(1) == 0)
        return REGDB_E_CLASSNOTREG;
    if (!(riid == IID_IPrinterCE))
        return E_NOINTERFACE;
    *ppv = static_cast<IPrinterCE*>(new Engine);
    return S_OK;
}
