// What the stream editor shows: the controls of each mode and their translated labels, the
// password, values clamped to the controls, the tab order, the layout and the language's texts.
#include "StationWindowFixture.h"

namespace vd {
namespace {

// What each mode shows, and the texts the labels take from the hidden ones.
TEST_F(StationWindowTest, ModeSwitchShowsTheControlsOfTheMode) {
    struct Case {
        int mode;
        bool server; // Lab_Server, EServer, CBPublic, Lab_Pass, EPass, CBShowPass, EUser, Lab_ID, E_ID
        const char* idLabel;
        const char* userLabel;
    };
    const Case cases[] = {
        {smShoutcast2, true, "Stream ID (SID)", "Username"},
        {smShoutcast1, true, "Stream ID (SID)", "Username"}, // keeps the last text
        {smIcecast, true, "Mount", "Username"},
        {smShoutcast1, true, "Mount", "Username"},
        {smDirect, false, "Mount", "Allow IPs"},
        {smShoutcast2, true, "Stream ID (SID)", "Username"},
    };
    Add(Icecast());
    Edit(0, [&](TFStation& w) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.mode);
            w.RGMode->SetItemIndex(c.mode);
            for (TControl* control :
                 std::initializer_list<TControl*>{w.Lab_Server, w.EServer, w.CBPublic, w.Lab_Pass, w.EPass,
                                                  w.CBShowPass, w.EUser, w.Lab_ID, w.E_ID})
                EXPECT_EQ(control->Visible(), c.server) << control->Name();
            for (TControl* control : std::initializer_list<TControl*>{w.EAllowIP, w.EBuffer, w.Lab_Buffer})
                EXPECT_EQ(control->Visible(), !c.server) << control->Name();
            EXPECT_FALSE(w.ESPass->Visible());
            EXPECT_TRUE(w.Lab_Port->Visible());
            EXPECT_TRUE(w.EPort->Visible());
            EXPECT_EQ(w.Lab_ID->Caption(), c.idLabel);
            EXPECT_EQ(w.Lab_User->Caption(), c.userLabel);
            EXPECT_EQ(w.EAllowIP->BoundsRect(), w.EUser->BoundsRect());
        }
        for (TControl* hidden :
             std::initializer_list<TControl*>{w.Lab_StreamID, w.Lab_Mount, w.LabAllowIP, w.Lab_UserName})
            EXPECT_FALSE(hidden->Visible()) << hidden->Name();
        Press(w.SBCancel);
    });
}

// The mode switch takes its label texts from the hidden labels, which the language file
// translates like every other caption.
TEST_F(StationWindowTest, ModeLabelsComeFromTheTranslatedHiddenLabels) {
    std::string text = ReadWhole(VD_ENGLISH_LNG);
    const std::string section = "[FStation]\n";
    text.insert(text.find(section) + section.size(),
                "Lab_Mount=Mountpoint\nLabAllowIP=Allowed clients\nRGMode.4=Own port\n");
    UseLanguage(text);
    TStationConfig config = Icecast();
    Add(config);
    Edit(0, [&](TFStation& w) {
        EXPECT_EQ(w.Lab_ID->Caption(), "Mountpoint");
        EXPECT_EQ(w.RGMode->Items().Strings(3), "Own port");
        w.RGMode->SetItemIndex(smDirect);
        EXPECT_EQ(w.Lab_User->Caption(), "Allowed clients");
        Press(w.SBCancel);
    });
}

TEST_F(StationWindowTest, PasswordFollowsTheShowBox) {
    Add(Icecast());
    ASSERT_TRUE(Edit(0, [&](TFStation& w) {
        EXPECT_TRUE(w.EPass->Visible());
        EXPECT_EQ(w.EPass->Text(), "hackme");
        w.CBShowPass->SetChecked(true);
        EXPECT_TRUE(w.ESPass->Visible());
        EXPECT_FALSE(w.EPass->Visible());
        EXPECT_EQ(w.ESPass->Text(), "hackme");
        w.ESPass->SetText(" typed in plain ");
        // A trip through the own-port mode keeps what was typed.
        w.RGMode->SetItemIndex(smDirect);
        w.RGMode->SetItemIndex(smIcecast);
        EXPECT_TRUE(w.ESPass->Visible());
        EXPECT_EQ(w.ESPass->Text(), " typed in plain ");
        w.CBShowPass->SetChecked(false);
        EXPECT_EQ(w.EPass->Text(), " typed in plain ");
        Press(w.SBOK);
    }));
    EXPECT_EQ(StationList.Items(0)->Password, "typed in plain");
}

// Values outside the controls' ranges are shown clamped; a whole own-port stream survives a
// save and a reload.
TEST_F(StationWindowTest, ShowSettingClampsAndSaveStoresEveryField) {
    TStationConfig odd = Icecast();
    odd.Mode = 7;
    odd.Title = 5;
    odd.Type = -2;
    odd.Channels = 9;
    odd.Buffer = 2000;
    odd.AllowIP = "  10.0.0.*  ";
    Add(odd);
    ASSERT_TRUE(Edit(0, [&](TFStation& w) {
        EXPECT_EQ(w.RGMode->ItemIndex(), smDirect);
        EXPECT_EQ(w.CBTitle->ItemIndex(), stmUtf8);
        EXPECT_EQ(w.CBType->ItemIndex(), scMp3);
        EXPECT_EQ(w.CBChannel->ItemIndex(), 1);
        EXPECT_EQ(w.EBuffer->Value(), 512);
        EXPECT_EQ(w.EAllowIP->Text(), "10.0.0.*");
        w.EPort->SetValue(9100);
        Press(w.SBOK);
    }));
    StationList.Clear();
    ReadStations(Dir.File("vendrill.ini"), StationList);
    ASSERT_EQ(StationList.Count(), 1);
    const TStationConfig back = StationList.Items(0)->Config();
    EXPECT_EQ(back.Mode, smDirect);
    EXPECT_EQ(back.URL, "");
    EXPECT_EQ(back.Port, 9100);
    EXPECT_EQ(back.AllowIP, "10.0.0.*");
    EXPECT_EQ(back.Buffer, 512);
    EXPECT_EQ(back.Title, stmUtf8);
    EXPECT_EQ(back.Type, scMp3);
    EXPECT_EQ(back.Channels, 1);
    EXPECT_EQ(back.Password, "hackme");
}

// The form's own child that holds the focus (the focus may be on an inner edit).
String FocusedChild(TFStation& w) {
    for (TControl* c = w.ActiveControl(); c; c = c->Parent())
        if (c->Parent() == &w) return c->Name();
    return "(none)";
}

// Tab walks the shown controls in reading order: rows top to bottom, each left to right.
TEST_F(StationWindowTest, TabWalksTheShownControlsInReadingOrder) {
    struct Case {
        int mode;
        std::vector<String> order;
    };
    const Case cases[] = {
        {smIcecast,
         {"RGMode", "EServer", "EPort", "EUser", "EPass", "CBShowPass", "E_ID", "CBTitle", "CBType",
          "CBBitrate", "CBChannel", "CBPublic", "CBAuto", "CBLockFreq", "RGMode"}},
        {smDirect,
         {"RGMode", "EPort", "EBuffer", "EAllowIP", "CBTitle", "CBType", "CBBitrate", "CBChannel", "CBAuto",
          "CBLockFreq", "RGMode"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        StationList.Clear();
        TStationConfig config = Icecast();
        config.Mode = c.mode;
        Add(config);
        Edit(0, [&](TFStation& w) {
            std::vector<String> order{FocusedChild(w)};
            for (std::size_t i = 1; i < c.order.size(); ++i) {
                hb->KeyPress(VK_TAB);
                Pump();
                order.push_back(FocusedChild(w));
            }
            EXPECT_EQ(order, c.order);
            Press(w.SBCancel);
        });
    }
}

// Every shown control lies inside the client area and none covers another.
TEST_F(StationWindowTest, ShownControlsNeitherOverlapNorLeaveTheWindow) {
    for (int mode : {smShoutcast1, smShoutcast2, smIcecast, smDirect}) {
        SCOPED_TRACE(mode);
        StationList.Clear();
        TStationConfig config = Icecast();
        config.Mode = mode;
        Add(config);
        Edit(0, [&](TFStation& w) {
            const TRect client = w.ClientRect();
            std::vector<TControl*> shown;
            for (int i = 0; i < w.ControlCount(); ++i)
                if (w.Controls(i)->Visible()) shown.push_back(w.Controls(i));
            EXPECT_GE(shown.size(), 15u);
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const TRect r = shown[i]->BoundsRect();
                EXPECT_TRUE(r.Left >= client.Left + 4 && r.Top >= client.Top + 4 &&
                            r.Right <= client.Right - 4 && r.Bottom <= client.Bottom - 4)
                    << shown[i]->Name();
                for (std::size_t j = i + 1; j < shown.size(); ++j) {
                    const TRect o = shown[j]->BoundsRect();
                    const bool overlap =
                        r.Left < o.Right && o.Left < r.Right && r.Top < o.Bottom && o.Top < r.Bottom;
                    EXPECT_FALSE(overlap) << shown[i]->Name() << " and " << shown[j]->Name();
                }
            }
            Press(w.SBCancel);
        });
    }
}

TEST_F(StationWindowTest, WindowHasTheTextsOfTheLanguageFile) {
    Add(Icecast());
    Edit(0, [&](TFStation& w) {
        EXPECT_EQ(w.Caption(), "Stream settings");
        EXPECT_EQ(w.SBOK->Caption(), "Save");
        EXPECT_EQ(w.CBLockFreq->Caption(), "Lock bitrate");
        EXPECT_EQ(w.Lab_Buffer->Caption(), "Buffer size (KB)");
        EXPECT_EQ(w.CBTitle->Items().Count(), 3);
        EXPECT_EQ(w.CBType->Items().Strings(3), "AAC+");
        Press(w.SBCancel);
    });
}

} // namespace
} // namespace vd
