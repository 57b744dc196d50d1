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

BOOL Run() {
    // Without a kept file that the import takes, the master data in use are all the device has: they stay.
    const BOOL bMasterData = MasterDataImport::IsImportable(MasterDataImport::PASSIVE_FILE);
    {
        CWaitCursor wait;
        CTalvDBDataset* const lists[] = {&g_dsKopfdaten, &g_dsHolzdaten, &g_dsRegion};
        for (CTalvDBDataset* pDataset : lists)
            pDataset->DeleteTable();
        if (bMasterData) {
            g_dsKonfiguration.DeleteTable();
            g_dsEinstellungen.DeleteTable();
            ConfigStore::DeleteMasterDataSections(TRUE);
        }
        g_dsKopfdaten.Reset(L"");
        g_dsHolzdaten.Reset(L"");
        g_lCurrentList = ListStore::NONE;
        g_lModelList = ListStore::NONE;
        NoteMasterDataChanged();
    }
    if (bMasterData)
        MasterDataImport::Import(MasterDataImport::PASSIVE_FILE);
    g_configuration.Load();
    RefreshKeyboardTexts();
    return bMasterData;
}

} // namespace DatabaseInit
