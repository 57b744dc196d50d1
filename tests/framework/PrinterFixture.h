// PrinterFixture: the framework application with a page frame of its own (it counts MyInfo), on a test device
// root, for the tests of the printer layer. Each test sets the port and type as the configuration would.
#pragma once

#include "KeyboardFixture.h"

#include <string>

namespace talvtest {

class CPageApp : public CTalvMFCApp {
public:
    CPageApp() : CTalvMFCApp(L"Valdrex") {}
    int m_nInfos = 0;
    void MyInfo() override { ++m_nInfos; }
};

class PrinterTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        m_app.reset();
        auto app = std::make_unique<CPageApp>();
        m_printer = app.get();
        m_app = std::move(app);
    }
    CPageApp& App() { return *m_printer; }
    // Prints text as a report does.
    void Print(const wchar_t* text) { App().Print_String(text); }

    CPageApp* m_printer = nullptr;
};

// Bytes from a list of values, for expectations written as the printer manuals write them.
inline std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(char(v));
    return s;
}

} // namespace talvtest
