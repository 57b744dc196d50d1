// DatabaseInit: deleting the lists and master data, and importing the kept master data again (see DatabaseInit.h).
#include "app/settings/DatabaseInit.h"

#include "app/data/ConfigStore.h"
#include "app/data/Configuration.h"
#include "app/data/Datasets.h"
#include "app/data/MasterDataImport.h"
#include "app/keyboards/Keyboards.h"
#include "app/lists/ListStore.h"
#include "platform/mfc/CWaitCursor.h"

namespace DatabaseInit {

void Run() {
    {
        CWaitCursor wait;
        CTalvDBDataset* const tables[] = {&g_dsKopfdaten, &g_dsHolzdaten, &g_dsRegion, &g_dsKonfiguration,
                                          &g_dsEinstellungen};
        for (CTalvDBDataset* pDataset : tables)
            pDataset->DeleteTable();
        ConfigStore::DeleteMasterDataSections(TRUE);
        g_dsKopfdaten.Reset(L"");
        g_dsHolzdaten.Reset(L"");
        g_lCurrentList = ListStore::NONE;
        g_lModelList = ListStore::NONE;
        NoteMasterDataChanged();
    }
    MasterDataImport::Import(MasterDataImport::PASSIVE_FILE);
    g_configuration.Load();
    RefreshKeyboardTexts();
}

} // namespace DatabaseInit
