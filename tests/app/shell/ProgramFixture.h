// ProgramFixture: the whole program inside the test: a device root prepared as an installation leaves it (links to
// the built programs, the sample master data, the sounds), the application object started with InitInstance and
// driven through the harness, then ended through the main menu's question and ExitInstance, as the message loop
// would. Each start makes a new application object, so a test can start the program several times on one device.
// Also small registry and file helpers for what the tests set up and check.
#pragma once

#include "app/data/Datasets.h"
#include "app/data/TariffTables.h"
#include "app/resources/Sounds.h"
#include "app/shell/CValdrexApp.h"
#include "app/shell/DevicePreparation.h"
#include "platform/core/DeviceRoot.h"
#include "platform/device/PowerStatus.h"
#include "platform/registry/Registry.h"
#include "support/RegistryValue.h"
#include "support/ScreenTest.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ProgramFixture : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(PrepareDeviceRoot(VALDREX_BINARY_DIR "/bin"));
        ASSERT_TRUE(WriteProgramSounds());
    }
    void TearDown() override {
        if (m_app && !m_ended)
            m_app->ExitInstance();
        m_app.reset();
        ReleaseDatabase();
        g_tariffTables.Free();
        SetPowerSupplyFolder("");
        ScreenTest::TearDown();
    }

    // InitInstance of a new application object; the loop then runs until idle.
    BOOL Start() {
        if (m_app && !m_ended)
            End();
        m_app.reset();
        m_app = std::make_unique<CValdrexApp>();
        const BOOL ok = m_app->InitInstance();
        // A start that fails ends the process without ExitInstance, as the framework does.
        m_ended = !ok;
        RunUntilIdle();
        return ok;
    }
    // "Programm beenden?" answered "JA" on the main menu, then ExitInstance as the loop does when the main window
    // is gone.
    void Quit() {
        AnswerModal(L"JA");
        PressKey(VK_ESCAPE);
        RunUntilIdle();
        EXPECT_FALSE(::IsWindow(m_app->m_pMainWnd ? m_app->m_pMainWnd->m_hWnd : nullptr))
            << "the main window is still there";
        End();
    }
    // ExitInstance, then the database file let go, as at the end of the process.
    void End() {
        m_app->ExitInstance();
        m_ended = true;
        ReleaseDatabase();
    }
    static void ReleaseDatabase() {
        CloseAllDatasets();
        for (CTalvDBDataset* pDataset : AllDatasets())
            pDataset->Connect();
    }

    CValdrexApp& App() { return *m_app; }

    // ---- The database ----
    // Appends a list header with the name (the next ID_FILE).
    static void AddList(const wchar_t* name) {
        CTalvDBDataset& ds = g_dsKopfdaten;
        ds.Reset(L"");
        const LONG id = ds.RecordCount() + 1;
        if (!ds.Eof()) {
            ds.MoveLastDS();
            ds.MoveNextDS();
        }
        ds.ClearFields();
        ds.Field(L"ID_FILE")->SetLValue(id);
        ds.Field(L"LISTE_NR")->SetBstrValue(name);
        ASSERT_TRUE(ds.SaveDS());
    }
    // The names of the list headers, blanks cut.
    static std::vector<CString> ListNames() {
        std::vector<CString> names;
        CTalvDBDataset& ds = g_dsKopfdaten;
        ds.Reset(L"");
        for (ds.MoveFirstDS(); !ds.Eof(); ds.MoveNextDS()) {
            ds.Read();
            CString name = ds.LoadFormated(L"LISTE_NR");
            name.Trim();
            names.push_back(name);
        }
        return names;
    }
    static LONG RowCount(CTalvDBDataset& ds) {
        ds.Reset(L"");
        return ds.RecordCount();
    }

    // ---- Files of the device ----
    std::string Host(const std::string& devicePath) const {
        std::string p = devicePath;
        for (char& c : p)
            if (c == '\\')
                c = '/';
        return DeviceRoot::FsDir() + p;
    }
    static std::string ReadHost(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void CopyHost(const std::string& fromDevice, const std::string& toDevice) const {
        std::filesystem::create_directories(std::filesystem::path(Host(toDevice)).parent_path());
        std::filesystem::copy_file(Host(fromDevice), Host(toDevice), std::filesystem::copy_options::overwrite_existing);
    }

    // ---- Registry ----
    static void SetString(HKEY hive, const wchar_t* key, const wchar_t* name, const wchar_t* value) {
        RegistryValue::SetString(hive, key, name, value);
    }
    static void SetDword(HKEY hive, const wchar_t* key, const wchar_t* name, DWORD value) {
        RegistryValue::SetDword(hive, key, name, value);
    }
    static std::optional<std::wstring> GetString(HKEY hive, const wchar_t* key, const wchar_t* name) {
        return RegistryValue::String(hive, key, name);
    }
    static std::optional<DWORD> GetDword(HKEY hive, const wchar_t* key, const wchar_t* name) {
        return RegistryValue::Dword(hive, key, name);
    }
    static bool KeyExists(HKEY hive, const wchar_t* key) {
        HKEY h = nullptr;
        if (RegOpenKeyEx(hive, key, 0, KEY_READ, &h) != ERROR_SUCCESS)
            return false;
        RegCloseKey(h);
        return true;
    }

    std::unique_ptr<CValdrexApp> m_app;
    bool m_ended = false;
};
