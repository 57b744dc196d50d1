// Pictures of the four list screens with the sample master data and a few lists, compared with their references
// (tests/ref/lists/<name>.png; written to lists/ in the test output folder for looking).
#include "ListScreenFixture.h"

namespace liststest {
namespace {

class ListScreenshots : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        UseSampleMasterData();
        AddList({1, L"0001", L"Abt. 12a Fichte Altholz", 0, 2});
        AddList({2, L"0002", L"Kiefer Nord", 1, 0});
        AddList({3, L"1207", L"Durchforstung Hang", 0, 0, L"SW"});
        AddList({4, ListStore::MODEL_NAME, L"Vorlage Revier Hochwald"});
        ListStore::GoToList(1);
        g_dsKopfdaten.Read();
        const wchar_t* values[] = {L"Forstamt Talwald", L"Revier Hochwald", L"12",          L"a", L"3",
                                   L"Fichte Altholz",   L"Staatswald",      L"Vollaufnahme"};
        for (int n = 1; n <= 8; ++n) {
            CString field;
            field.Format(L"KOPF%d_A", n);
            g_dsKopfdaten.Field(field)->SetBstrValue(values[n - 1]);
        }
        g_dsKopfdaten.SaveDS();
    }
};

TEST_F(ListScreenshots, EveryListScreen) {
    ShowSelection();
    ExpectMatchesReference("lists/list_selection");
    // The send key sends the marked list 0002; no PC answers, so after the wait the failure is shown and
    // answered, and the screen is as before.
    onLoopIdle = [](DWORD) { return false; };
    AnswerModal(L"OK");
    TapKey(kKeySend);
    EXPECT_TRUE(LastBoxShows(L"Fehler bei der Übertragung!"));
    onLoopIdle = nullptr;
    ExpectMatchesReference("lists/list_selection_transfer_tab");

    // The first list's header: page 1, then its first header page.
    g_lCurrentList = 1;
    Show(m_header);
    ExpectMatchesReference("lists/list_header_page1");
    PressKey(VK_RETURN);
    ASSERT_EQ(m_header->GetPageNumber(), 2);
    ExpectMatchesReference("lists/list_header_page2");

    ShowSelection();
    ChooseRow(0);
    TapKey(kKeyInfo);
    ExpectMatchesReference("lists/list_info");

    g_lCurrentList = 3;
    ListStore::GoToList(3);
    g_dsKopfdaten.Read();
    m_region->SetListMode(FALSE);
    Show(m_region);
    ExpectMatchesReference("lists/region_general");
    PressKey(VK_ESCAPE);

    // List mode for list 3 of the region SW, as a new list's header opens it.
    Show(m_header);
    m_region->SetListMode(TRUE);
    Show(m_region);
    PressKey(VK_UP);
    ExpectMatchesReference("lists/region_list_mode");
}

} // namespace
} // namespace liststest
