// The program's side of the benchmarks: a device root of its own on a medium, with the program's database, and
// the program's screens on the headless backend, driven as its message loop drives them. Header-only, as
// BenchSupport.h.
#pragma once

#include "app/data/Datasets.h"
#include "app/shell/CValdrexApp.h"
#include "bench/BenchSupport.h"
#include "dataaccess/CVOConnection.h"
#include "platform/core/DeviceRoot.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/mfc/CWinApp.h"
#include "platform/registry/Registry.h"
#include "platform/win/Backend.h"

#include <filesystem>
#include <memory>
#include <string>

namespace bench {

// A temporary device root on the medium with the folder of the program's database. Use() makes it the device
// the program works on (the datasets are closed and opened again on its database); the destructor removes it.
class BenchDevice {
public:
    BenchDevice(const char* tag, Medium medium) : m_root(MakeTempDir(tag, medium).string()) {
        std::filesystem::create_directories(m_root + "/fs/Valdrex");
        Use();
    }
    ~BenchDevice() {
        if (DeviceRoot::Get() == m_root) {
            CloseAllDatasets();
            Registry_Reset();
        }
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    BenchDevice(const BenchDevice&) = delete;
    BenchDevice& operator=(const BenchDevice&) = delete;

    void Use() const {
        CloseAllDatasets();
        Registry_Reset();
        DeviceRoot::Set(m_root);
        CVOConnection::SetDatabasePath(VALDREX_DATABASE_PATH);
        ReopenAllDatasets();
    }
    const std::string& Root() const { return m_root; }
    // The host path of a file in the program's folder "\Valdrex".
    std::string HostFile(const std::string& name) const { return m_root + "/fs/Valdrex/" + name; }

private:
    std::string m_root;
};

// One tree of the benchmarks' usual kind (FI, class 05, 0.58 m3, tariff FI28, a diameter from its ID) saved
// unflushed as a new tally row of the list, after the rows it is positioned behind.
inline void AppendSampleTree(CTalvDBDataset& rows, LONG id, LONG list) {
    rows.ClearFields();
    rows.Field(L"ID")->SetLValue(id);
    rows.Field(L"ID_FILE")->SetLValue(list);
    rows.Field(L"ID_TYPE")->SetLValue(1);
    rows.Field(L"STK")->SetLValue(1);
    rows.Field(L"BAUMART")->SetBstrValue(L"FI ");
    rows.Field(L"BHD")->SetLValue(20 + id % 40);
    rows.Field(L"DMSTUFE")->SetBstrValue(L"05");
    rows.Field(L"KUBATUR")->SetLValue(58);
    rows.Field(L"NA")->SetBstrValue(L"A ");
    rows.Field(L"KA")->SetBstrValue(L"SW");
    rows.Field(L"TARIF")->SetBstrValue(L"FI28 ");
    rows.SaveDSNoUpdate();
    rows.MoveNextDS();
}

// Every queued message and the repaint, as the program's loop handles them before it waits for input.
inline void RunUntilIdle() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        AfxProcessMessage(&msg);
    UpdateScreen();
}

// The window system on the headless backend and the application object, as the program has them while it runs
// (made on the device in use). The caller makes the screens it needs and hands them to the application object.
class BenchProgram {
public:
    BenchProgram() {
        ResetWindowSystem(false);
        m_backend = std::make_unique<HeadlessBackend>();
        m_backend->Install();
        m_app = std::make_unique<CValdrexApp>();
    }
    ~BenchProgram() {
        m_app->SetActiveDlg(nullptr);
        m_app.reset();
        ResetWindowSystem(false);
        m_backend->Uninstall();
    }
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

    CValdrexApp& App() { return *m_app; }
    // A screen made as the program makes it; its window stays until the caller deletes it.
    template <class T> static T* Make() {
        T* p = new T();
        if (p->Create() != 1) {
            std::fprintf(stderr, "a screen could not be made\n");
            std::exit(1);
        }
        return p;
    }
    // Shows the screen as the program switches to it, with every message and the repaint that follow.
    void Show(CTalvBaseDlg* pScreen) {
        m_app->SwitchToDialog(pScreen, 0);
        RunUntilIdle();
    }

private:
    std::unique_ptr<HeadlessBackend> m_backend;
    std::unique_ptr<CValdrexApp> m_app;
};

} // namespace bench
