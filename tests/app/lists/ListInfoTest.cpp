// The list information: the chosen list's sixteen header fields with their captions, eight to a page.
#include "ListScreenFixture.h"

namespace liststest {
namespace {

using ListInfoTest = ListScreenTest;

TEST_F(ListInfoTest, ShowsTheChosenListsHeaderFieldsOnTwoPages) {
    UseSmallMasterData();
    AddList({1, L"A"});
    AddList({2, L"B"});
    ListStore::GoToList(2);
    g_dsKopfdaten.Read();
    g_dsKopfdaten.Field(L"KOPF1_A")->SetBstrValue(L"Talwald");
    g_dsKopfdaten.Field(L"KOPF9_A")->SetBstrValue(L"Staatswald");
    g_dsKopfdaten.SaveDS();
    ShowSelection();
    ChooseRow(1);
    TapKey(kKeyInfo);
    ASSERT_EQ(ScreenId(), IDD_LIST_INFO);

    auto visible = [&](UINT id) { return ::IsWindowVisible(::GetDlgItem(m_info->m_hWnd, int(id))) != FALSE; };
    EXPECT_EQ(TextOf(IDC_INFO_FIELD1_LABEL), L"Feld 1");
    EXPECT_EQ(TextOf(IDC_INFO_FIELD1), L"Talwald");
    EXPECT_EQ(TextOf(IDC_INFO_FIELD1 + 8), L"Staatswald");
    EXPECT_TRUE(visible(IDC_INFO_FIELD1 + 7));
    EXPECT_FALSE(visible(IDC_INFO_FIELD1 + 8));

    ClearRecordedBeeps();
    PressKey(VK_UP);
    EXPECT_TRUE(Beeped()) << "page 1 is the first";
    PressKey(VK_DOWN);
    EXPECT_EQ(m_info->GetPageNumber(), 2);
    EXPECT_FALSE(visible(IDC_INFO_FIELD1_LABEL));
    EXPECT_TRUE(visible(IDC_INFO_FIELD1_LABEL + 8));
    EXPECT_TRUE(visible(IDC_INFO_FIELD1 + 15));
    PressKey(VK_DOWN);
    EXPECT_TRUE(Beeped()) << "page 2 is the last";
    PressKey(VK_UP);
    EXPECT_EQ(m_info->GetPageNumber(), 1);

    PressKey(VK_ESCAPE);
    EXPECT_EQ(ScreenId(), IDD_LIST_SELECTION);
}

} // namespace
} // namespace liststest
