// What the settings window shows: the stored settings, the device lists (whichever number the
// device in use has now, as wide as the longest name) and every page's layout.
#include "SettingsWindowFixture.h"

namespace vd {
namespace {

TEST_F(SettingsWindowTest, ShowsTheSettings) {
    TAppSettings s = Settings.AppSettings;
    s.WaitMode = true;
    s.Sample = 48000;
    s.InfoName = "Radio";
    s.TitleMode = 1;
    s.TitlePort = 8123;
    s.TitleIPOnly = true;
    s.TitleIP = "10.0.0.2";
    s.TitlePass = "secret";
    s.TimeError = 45;
    s.TimeRestore = 90;
    s.EMail = true;
    s.SSL = true;
    s.Port = 587;
    s.Password = "smtp pass";
    Settings.Assign(s);
    TFSettings* w = Open();
    EXPECT_EQ(w->Caption(), "Settings");
    EXPECT_EQ(w->ClientWidth(), 369);
    EXPECT_EQ(w->ClientHeight(), 308);
    EXPECT_EQ(w->Pages->ActivePageIndex(), 0);
    EXPECT_TRUE(w->StatusTimer->Enabled());
    ASSERT_EQ(w->CBDevice->Items().Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w->CBDevice->Items()[i], ThreeDevices[static_cast<std::size_t>(i)]);
    EXPECT_EQ(w->CBDevice->ItemIndex(), 1);
    EXPECT_EQ(w->RGDevice->ItemIndex(), 1);
    EXPECT_EQ(w->CBFreq->Items().Count(), 5);
    EXPECT_EQ(w->CBFreq->ItemIndex(), 2);
    EXPECT_EQ(w->CBFreq->Text(), "48000");
    EXPECT_EQ(w->EIName->Text(), "Radio");
    EXPECT_TRUE(w->UTPort->Checked());
    EXPECT_FALSE(w->UTFile->Checked());
    EXPECT_EQ(w->EPort->Value(), 8123);
    EXPECT_TRUE(w->EHost->Visible());
    EXPECT_EQ(w->EHost->Text(), "10.0.0.2");
    EXPECT_EQ(w->EPass->Text(), "secret");
    EXPECT_FALSE(w->EFileName->Visible());
    EXPECT_EQ(w->EFileName->Filter(), "All files|*.*");
    EXPECT_EQ(w->EFileName->Dialog()->Title(), "Choose the title file");
    EXPECT_EQ(w->ETimeError->Value(), 90) << "beside \"Error connection\": the error mail's delay";
    EXPECT_EQ(w->ETimeRestore->Value(), 45);
    EXPECT_TRUE(w->GBEMail->Checked());
    EXPECT_TRUE(w->CBSMTPUseSSL->Checked());
    EXPECT_EQ(w->ESMTPPort->Value(), 587) << "the stored port, not the SSL default";
    EXPECT_EQ(w->ESMTPPass->Text(), "smtp pass");
}

TEST_F(SettingsWindowTest, NoSelectionForADeviceOrRateOutsideTheLists) {
    TAppSettings s = Settings.AppSettings;
    s.Device = 3;
    s.Sample = 32000;
    Settings.Assign(s);
    TFSettings* w = Open();
    EXPECT_EQ(w->CBDevice->ItemIndex(), -1);
    EXPECT_EQ(w->CBFreq->ItemIndex(), -1);
}

// A device plugged in or out since the choice moves the one in use in the fresh list: it is
// that one that shows selected, not the one that took its number.
TEST_F(SettingsWindowTest, TheDeviceInUseIsSelectedWhereverTheListHoldsItNow) {
    const struct {
        const char* Case;
        std::vector<String> Devices;
        int Selected;
    } cases[] = {
        {"a device plugged in before it", {"Built-in Mic", "Probe C", "USB Audio", "Line In"}, 2},
        {"a device before it unplugged", {"USB Audio", "Line In"}, 0},
        {"it is gone", {"Built-in Mic", "Line In"}, 1},
        {"the list as it was", ThreeDevices, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Devices = c.Devices;
        TFSettings* w = Open();
        EXPECT_EQ(w->CBDevice->ItemIndex(), c.Selected);
        w->Close();
        Pump();
    }
}

// Device names outgrow the box: its drop-down widens until the longest shows whole (the list's
// own measure: a cut item would bring up its horizontal scroll bar), and short names keep the
// box's width.
TEST_F(SettingsWindowTest, TheDeviceDropDownIsAsWideAsItsLongestName) {
    Devices = {"Default input (PipeWire Media Server)", "USB",
               "Built-in Audio Analog Stereo, Monitor of Family 17h (Models 10h-1fh) HD Audio Controller"};
    TFSettings* w = Open();
    w->CBDevice->DropDown();
    TskPopupListBox* list = w->CBDevice->ListBox();
    ASSERT_TRUE(list->Visible());
    EXPECT_GT(list->Width(), w->CBDevice->Width());
    list->SetHorizontalExtent(true);
    EXPECT_EQ(list->HScrollBar(), nullptr) << "the longest name is cut at width " << list->Width();
    w->CBDevice->CloseUp(false);

    Devices = {"USB", "Line"};
    w->FillParms();
    w->CBDevice->DropDown();
    EXPECT_EQ(w->CBDevice->ListBox()->Width(), w->CBDevice->Width());
    w->CBDevice->CloseUp(false);
}

// Each page and each title mode at the window's size: inside, apart, tabbed in reading order.
TEST_F(SettingsWindowTest, LayoutOfEveryPage) {
    TFSettings* w = Open();
    w->Show();
    Pump();
    for (int page = 0; page < 4; ++page) {
        w->Pages->SetActivePageIndex(page);
        Pump();
        EXPECT_EQ(test::LayoutProblems(w), std::vector<std::string>{}) << "page " << page;
    }
    w->Pages->SetActivePageIndex(2);
    w->UTPort->SetChecked(true);
    w->UTOnlyIP->SetChecked(true);
    w->CBSHowPass->SetChecked(true);
    Pump();
    EXPECT_EQ(test::LayoutProblems(w), std::vector<std::string>{}) << "title port";
}

} // namespace
} // namespace vd
