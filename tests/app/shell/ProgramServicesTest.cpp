// The program's services to the screens below the shell: each screen the running program made is found by its
// number in the screen table and is the screen of that number's dialog template; without a program there is none.
#include "ProgramFixture.h"

#include "app/common/ProgramServices.h"
#include "framework/CTalvBaseDlg.h"

namespace {

struct NumberedScreen {
    ProgramScreen screen;
    UINT nTemplateID;
};
constexpr NumberedScreen kScreens[] = {
    {ProgramScreen::Info, 150},       {ProgramScreen::MainMenu, 102}, {ProgramScreen::SystemInfo, 139},
    {ProgramScreen::Functions, 147},  {ProgramScreen::Settings, 156}, {ProgramScreen::Configuration, 158},
    {ProgramScreen::ListHeader, 159}, {ProgramScreen::Tally, 164},    {ProgramScreen::ListSelection, 160},
    {ProgramScreen::Species, 171},    {ProgramScreen::Totals, 173},   {ProgramScreen::Region, 174},
    {ProgramScreen::ListInfo, 175},   {ProgramScreen::Cable, 177},
};

class ProgramServicesTest : public ProgramFixture {};

TEST_F(ProgramServicesTest, EachScreenIsFoundByItsNumber) {
    EXPECT_EQ(GetProgramServices(), nullptr);
    EXPECT_EQ(FindProgramScreen(ProgramScreen::MainMenu), nullptr);
    ASSERT_TRUE(Start());
    ASSERT_EQ(GetProgramServices(), static_cast<ProgramServices*>(m_app.get()));
    int nMade = 0;
    for (const NumberedScreen& s : kScreens) {
        CTalvBaseDlg* pScreen = FindProgramScreen(s.screen);
        if (!pScreen)
            continue; // a screen this build does not have
        ++nMade;
        EXPECT_EQ(pScreen->GetTemplateID(), s.nTemplateID) << "screen number " << int(s.screen);
    }
    // The progress box, the main menu and system information, and the list and tally screens.
    EXPECT_GE(nMade, 9);
    End();
}

} // namespace
