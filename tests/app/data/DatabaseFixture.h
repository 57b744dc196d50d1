// A fresh device root with the program's database "\Valdrex\Valdrex.cdb": the six datasets are connected to it
// for the test and disconnected (the file closed) at its end.
#pragma once

#include "app/data/Datasets.h"
#include "dataaccess/CVOConnection.h"
#include "support/TempDeviceRoot.h"

#include <filesystem>

class DatabaseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(DeviceRoot::FsDir() + "/Valdrex");
        CVOConnection::SetDatabasePath(VALDREX_DATABASE_PATH);
        ReopenAllDatasets();
    }
    void TearDown() override {
        // The file is closed; the datasets are left connected, as the program starts them, for the next test.
        CloseAllDatasets();
        for (CTalvDBDataset* pDataset : AllDatasets())
            pDataset->Connect();
    }

    std::string Host(const std::string& devicePath) const { return m_device.Host(devicePath); }

    // Appends a master-data row to Vald_Einstellungen; the ID runs on from the last one.
    struct Row {
        LONG kind = 0;
        const wchar_t* cls = L"";
        LONG upper = 0;
        LONG bhd = 0;
        const wchar_t* tariff = L"";
        LONG volume = 0;
        const wchar_t* region = L"";
        const wchar_t* species = L"";
    };
    void AddSetting(const Row& r) {
        CTalvDBDataset& ds = g_dsEinstellungen;
        ds.ClearFields();
        ds.Field(L"ID")->SetLValue(m_nextId++);
        ds.Field(L"ID_TYPE")->SetLValue(r.kind);
        ds.Field(L"DMSTUFE")->SetBstrValue(r.cls);
        ds.Field(L"BHDBIS")->SetLValue(r.upper);
        ds.Field(L"BHD")->SetLValue(r.bhd);
        ds.Field(L"TARIF")->SetBstrValue(r.tariff);
        ds.Field(L"KUBATUR")->SetLValue(r.volume);
        ds.Field(L"REGION_A")->SetBstrValue(r.region);
        ds.Field(L"BAUMART")->SetBstrValue(r.species);
        if (!ds.Eof()) {
            ds.MoveLastDS();
            ds.MoveNextDS();
        }
        ds.SaveDSNoUpdate();
        ds.MoveNextDS();
        NoteMasterDataChanged(); // as the import and the region screen do
    }
    void AddClass(const wchar_t* cls, LONG upper, LONG nominal) { AddSetting({1, cls, upper, nominal}); }
    void AddVolume(const wchar_t* tariff, const wchar_t* cls, LONG volume) {
        AddSetting({2, cls, 0, 0, tariff, volume});
    }
    void AddRegionTariff(const wchar_t* region, const wchar_t* species, const wchar_t* tariff, LONG flag = 0) {
        AddSetting({3, L"", 0, flag, tariff, 0, region, species});
    }

    TempDeviceRoot m_device;
    LONG m_nextId = 0;
};
