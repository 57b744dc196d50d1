// The fixture of the control tests.
#include "ControlTest.h"

#include "platform/gfx/Framebuffer.h"
#include "platform/win/Backend.h"

#include <cstring>

BEGIN_MESSAGE_MAP(RecordingDialog, CDialog)
    ON_WM_HSCROLL()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

std::vector<RecordingDialog::Notification> RecordingDialog::Of(UINT code) const {
    std::vector<Notification> out;
    for (const Notification& n : notifications)
        if (n.code == code)
            out.push_back(n);
    return out;
}

std::vector<RecordingDialog::Command> RecordingDialog::CommandsOf(int id) const {
    std::vector<Command> out;
    for (const Command& c : commands)
        if (c.id == id)
            out.push_back(c);
    return out;
}

BOOL RecordingDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    commands.push_back(Command{int(LOWORD(wParam)), int(HIWORD(wParam))});
    return CDialog::OnCommand(wParam, lParam);
}

BOOL RecordingDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    Notification n;
    n.id = int(hdr->idFrom);
    n.code = hdr->code;
    switch (hdr->code) {
    case LVN_ITEMCHANGING:
    case LVN_ITEMCHANGED:
    case LVN_COLUMNCLICK:
    case LVN_INSERTITEM:
    case LVN_DELETEITEM: {
        const auto* lv = reinterpret_cast<const NMLISTVIEW*>(lParam);
        n.item = lv->iItem;
        n.subItem = lv->iSubItem;
        n.oldState = lv->uOldState;
        n.newState = lv->uNewState;
        break;
    }
    case NM_CLICK:
    case NM_DBLCLK:
    case LVN_ITEMACTIVATE: {
        const auto* ia = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        n.item = ia->iItem;
        n.subItem = ia->iSubItem;
        break;
    }
    case LVN_KEYDOWN:
        n.key = reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey;
        break;
    case TCN_KEYDOWN:
        n.key = reinterpret_cast<const NMTCKEYDOWN*>(lParam)->wVKey;
        break;
    case DTN_DATETIMECHANGE:
        n.time = reinterpret_cast<const NMDATETIMECHANGE*>(lParam)->st;
        break;
    default:
        break;
    }
    notifications.push_back(n);
    if (hdr->code == TCN_SELCHANGING || hdr->code == LVN_ITEMCHANGING) {
        *pResult = refuseChanging;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void RecordingDialog::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    scrolls.push_back(Scroll{int(nSBCode), int(nPos)});
}

HBRUSH RecordingDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (nCtlColor == CTLCOLOR_STATIC && pWnd && pWnd->GetDlgCtrlID() == invertedId && invertedId) {
        pDC->SetTextColor(RGB(255, 255, 255));
        pDC->SetBkMode(TRANSPARENT);
        return HBRUSH(GetStockObject(BLACK_BRUSH));
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

DialogItemTemplate Control(const wchar_t* className, UINT id, const wchar_t* text, RECT rect, DWORD style) {
    DialogItemTemplate item;
    item.className = className;
    item.id = id;
    item.text = text;
    item.rect = rect;
    item.style = style | WS_VISIBLE;
    return item;
}

RecordingDialog& ControlTest::Open(std::vector<DialogItemTemplate> items, int fontPointSize) {
    // A test may show several dialogs one after the other.
    if (m_dialog && m_dialog->m_hWnd)
        m_dialog->DestroyWindow();
    m_dialog.reset();
    RunUntilIdle();
    m_template = DialogTemplate{};
    m_template.id = kTemplateId;
    m_template.caption = L"Test";
    m_template.style = WS_POPUP | WS_VISIBLE;
    m_template.rect = XYWH(0, 0, 240, 320);
    m_template.fontFace = L"Tahoma";
    m_template.fontPointSize = fontPointSize;
    m_template.items = std::move(items);
    RegisterDialogTemplate(&m_template);
    m_dialog = std::make_unique<RecordingDialog>(kTemplateId);
    EXPECT_TRUE(m_dialog->Create(kTemplateId));
    m_dialog->ShowWindow(SW_SHOW);
    RunUntilIdle();
    return *m_dialog;
}

void ControlTest::TearDown() {
    if (m_dialog && m_dialog->m_hWnd)
        m_dialog->DestroyWindow();
    m_dialog.reset();
    UnregisterDialogTemplate(kTemplateId);
    ScreenTest::TearDown();
}

CString ControlTest::Text(int id) const {
    const int length = GetWindowTextLength(Item(id));
    std::wstring buffer(size_t(length) + 1, L'\0');
    buffer.resize(size_t(GetWindowText(Item(id), buffer.data(), length + 1)));
    return CString(buffer);
}

RECT ControlTest::ScreenRectOf(int id) const {
    RECT r;
    GetWindowRect(Item(id), &r);
    return r;
}

void ControlTest::TapIn(int id, int x, int y) {
    POINT p{x, y};
    ClientToScreen(Item(id), &p);
    TapAt(p.x, p.y);
}

void ControlTest::DoubleTapIn(int id, int x, int y) {
    TapIn(id, x, y);
    Advance(100);
    TapIn(id, x, y);
}

uint32_t ControlTest::Pixel(int x, int y) const {
    Framebuffer screen;
    ComposeScreen(screen);
    return screen.GetPixel(x, y);
}

int ControlTest::CountBrightIn(int id, uint32_t minLevel) const {
    Framebuffer screen;
    ComposeScreen(screen);
    const RECT r = ScreenRectOf(id);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const uint32_t p = screen.GetPixel(x, y);
            n += ((p >> 16) & 0xFF) >= minLevel && ((p >> 8) & 0xFF) >= minLevel && (p & 0xFF) >= minLevel;
        }
    return n;
}

int ControlTest::CountIn(int id, uint32_t colour) const {
    Framebuffer screen;
    ComposeScreen(screen);
    const RECT r = ScreenRectOf(id);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += screen.GetPixel(x, y) == colour;
    return n;
}
