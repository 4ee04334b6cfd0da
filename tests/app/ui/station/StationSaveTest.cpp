// The stream editor's Save: its checks and their messages (with and without a language), what it
// stores and tells a running stream, a new stream, a settings file that cannot be written, Cancel,
// and a bit rate outside the list.
#include "StationWindowFixture.h"

namespace vd {
namespace {

// Every check of Save: its message and box type, and what is stored when it passes.
TEST_F(StationWindowTest, SaveChecksAndTheirMessages) {
    // Each row's fill runs in the open editor before OK is pressed. When a message is expected,
    // type is the box type whose caption GetMessageCaption should give.
    struct Case {
        const char* name;
        std::function<void(TFStation&)> fill;
        const char* message; // nullptr: saved
        int type;
        const char* allowIP; // stored, when saved
        const char* url;
    };
    // Each entry passes the address check on its own, so the only thing that gets this list
    // refused is its total length.
    const String tooLong = [] {
        String s;
        for (int i = 0; i < 13; ++i)
            s += "192.168.100.100;"; // 208 characters: a cut would break an address
        return s;
    }();
    // Captures the list by value, so the returned fill can still use it after the argument is
    // gone. The fill switches the editor to the own-port mode and types the list.
    auto direct = [](const String& allow) {
        return [allow](TFStation& w) {
            w.RGMode->SetItemIndex(smDirect);
            w.EAllowIP->SetText(allow);
        };
    };
    // The cases use channel index 1 as mono and 0 as stereo. The codec is switched to Ogg while
    // the mode and server from Icecast() stay.
    auto ogg = [](int channels, int rate) {
        return [channels, rate](TFStation& w) {
            w.CBType->SetItemIndex(scOgg);
            w.CBChannel->SetItemIndex(channels);
            SelectBitrate(w, rate);
        };
    };
    // The direct rows store the list trimmed, with "*.*.*.*" for an empty list, and store an empty
    // URL. With Ogg, mono is refused at 24 and passes at 32; stereo is refused at 32 and 40 and
    // passes at 48. An MP3 mono stream at 8 passes, so these rate limits apply only to Ogg.
    const Case cases[] = {
        {"direct, empty list", direct(""), nullptr, 0, "*.*.*.*", ""},
        {"direct, blanks only", direct("   "), nullptr, 0, "*.*.*.*", ""},
        {"direct, two entries", direct(" 192.168.1.*;10.*.*.* "), nullptr, 0, "192.168.1.*;10.*.*.*", ""},
        {"direct, three parts", direct("192.168.1"), kAllowText, skmtError, nullptr, nullptr},
        {"direct, part above 255", direct("1.2.3.256"), kAllowText, skmtError, nullptr, nullptr},
        {"direct, one bad of two", direct("10.*.*.*;10.0.0"), kAllowText, skmtError, nullptr, nullptr},
        {"direct, longer than the field", direct(tooLong), kAllowText, skmtError, nullptr, nullptr},
        {"server empty", [](TFStation& w) { w.EServer->SetText(""); }, kServerText, skmtError, nullptr,
         nullptr},
        {"server blank", [](TFStation& w) { w.EServer->SetText("  "); }, kServerText, skmtError, nullptr,
         nullptr},
        {"server empty, shoutcast 2",
         [](TFStation& w) {
             // The Shoutcast 2 mode needs a server just as Icecast does.
             w.RGMode->SetItemIndex(smShoutcast2);
             w.EServer->SetText("");
         },
         kServerText, skmtError, nullptr, nullptr},
        {"server trimmed", [](TFStation& w) { w.EServer->SetText(" host.example "); }, nullptr, 0, "",
         "host.example"},
        {"ogg mono 24", ogg(1, 24), kMonoText, skmtWarning, nullptr, nullptr},
        {"ogg mono 32", ogg(1, 32), nullptr, 0, "", "radio.example"},
        {"ogg stereo 32", ogg(0, 32), kStereoText, skmtWarning, nullptr, nullptr},
        {"ogg stereo 40", ogg(0, 40), kStereoText, skmtWarning, nullptr, nullptr},
        {"ogg stereo 48", ogg(0, 48), nullptr, 0, "", "radio.example"},
        {"mp3 mono 8",
         [](TFStation& w) {
             // CBType stays MP3, as in Icecast().
             w.CBChannel->SetItemIndex(1);
             SelectBitrate(w, 8);
         },
         nullptr, 0, "", "radio.example"},
    };
    // Every case starts from an empty list and no settings file. A Stream001 section can then only
    // come from this case's own save.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StationList.Clear();
        std::remove(Dir.File("vendrill.ini").c_str());
        // The first stream in the list, stored under Stream001.
        TStationPtr station = Add(Icecast());
        // Cleared after Add, so only the boxes shown by this Edit are counted.
        Messages.clear();
        const bool saved = Edit(0, [&](TFStation& w) {
            c.fill(w);
            Press(w.SBOK);
        });
        // A refused save returns false and leaves the window open. The fixture then cancels it,
        // which sets StayedOpen.
        if (c.message) {
            EXPECT_FALSE(saved);
            EXPECT_TRUE(StayedOpen);
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_EQ(Messages[0].Text, c.message);
            EXPECT_EQ(Messages[0].Caption, GetMessageCaption(c.type, nullptr));
            // All fields are compared against the original config, so a field copied before the
            // check was refused would show up here.
            EXPECT_EQ(station->Config(), Icecast()); // nothing stored
            EXPECT_FALSE(Ini().SectionExists("Stream001"));
        } else {
            EXPECT_TRUE(saved);
            EXPECT_FALSE(StayedOpen);
            EXPECT_TRUE(Messages.empty());
            // Modes other than direct leave AllowIP empty, since Icecast() sets none.
            EXPECT_EQ(station->AllowIP, c.allowIP);
            EXPECT_EQ(station->URL, c.url);
            // The default "absent" shows up if the file lacks the section.
            EXPECT_EQ(Ini().ReadString("Stream001", "URL", "absent"), c.url);
        }
    }
}

// Without a language, or with a language file that lacks the dialog text, the user still reads
// why the save was refused: the English text, in a box of the check's own type.
TEST_F(StationWindowTest, MessagesWithoutALanguageAndWithoutTheirText) {
    // One stream serves both rounds, since a refused save stores nothing.
    Add(Icecast());
    // The false round uses a language from a directory with no file and selects none. The true
    // round selects a file that has only [Constants], with no dialog texts.
    for (const bool withFile : {false, true}) {
        SCOPED_TRACE(withFile ? "file without Dialog.EnterServer" : "no language");
        if (withFile)
            UseLanguage("[Constants]\nLanguage=English\n");
        else
            Language = std::make_unique<TLanguage>("vendrill.", "/nonexistent"); // no file chosen
        Messages.clear();
        Edit(0, [&](TFStation& w) {
            w.EServer->SetText("");
            Press(w.SBOK);
        });
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, kServerText);
        EXPECT_EQ(Messages[0].Caption, GetMessageCaption(skmtError, nullptr));
    }
}

// Which changes restart an Online stream (Lost) and which do not.
TEST_F(StationWindowTest, TrackedFieldsRestartARunningStream) {
    // A case's restart flag is expected both from Changed() and from the stream's Lost flag.
    struct Case {
        const char* name;
        std::function<void(TFStation&)> change;
        bool restart;
    };
    // The title mode, autostart, and the same server retyped with blanks around it are not
    // tracked. The retyped text trims to the stored "radio.example". Every row marked true changes
    // a field the connection uses.
    const Case cases[] = {
        {"nothing", [](TFStation&) {}, false},
        {"title mode", [](TFStation& w) { w.CBTitle->SetItemIndex(stmDisable); }, false},
        {"autostart", [](TFStation& w) { w.CBAuto->SetChecked(true); }, false},
        {"same text retyped", [](TFStation& w) { w.EServer->SetText(" radio.example "); }, false},
        {"bit rate", [](TFStation& w) { SelectBitrate(w, 192); }, true},
        {"server", [](TFStation& w) { w.EServer->SetText("other.example"); }, true},
        {"port", [](TFStation& w) { w.EPort->SetValue(8010); }, true},
        {"user", [](TFStation& w) { w.EUser->SetText("admin"); }, true},
        {"password", [](TFStation& w) { w.EPass->SetText("secret"); }, true},
        {"mount", [](TFStation& w) { w.E_ID->SetText("other"); }, true},
        {"mode", [](TFStation& w) { w.RGMode->SetItemIndex(smShoutcast1); }, true},
        {"codec", [](TFStation& w) { w.CBType->SetItemIndex(scAac); }, true},
        {"channels", [](TFStation& w) { w.CBChannel->SetItemIndex(1); }, true},
        {"public", [](TFStation& w) { w.CBPublic->SetChecked(false); }, true},
        {"lock bitrate", [](TFStation& w) { w.CBLockFreq->SetChecked(true); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StationList.Clear();
        // An Online stream, so a tracked change sets Lost.
        TStationPtr station = Add(Icecast(), ssOnline);
        bool changed = false;
        ASSERT_TRUE(Edit(0, [&](TFStation& w) {
            c.change(w);
            Press(w.SBOK);
            // Read while the window object can still be reached from Drive.
            changed = w.Changed();
        }));
        EXPECT_EQ(changed, c.restart);
        EXPECT_EQ(station->Lost.load(), c.restart);
        EXPECT_EQ(station->State.load(), ssOnline); // the tick restarts it, not the editor
    }
}

// What Save does with each state. A stopped stream with autostart starts connecting at once, with
// its retries reset. A connecting stream is left alone, and an Online one only gets Lost. An
// unchanged save does not clear a pending Lost.
TEST_F(StationWindowTest, SavingAStreamByItsState) {
    struct Case {
        const char* name;
        TStationState state;
        bool lostBefore;
        bool change; // the port
        bool autostart;
        TStationState stateAfter;
        bool lostAfter;
    };
    const Case cases[] = {
        {"stopped, autostart: starts at once", ssStop, false, true, true, ssConnect, false},
        {"stopped, changed: stays stopped", ssStop, false, true, false, ssStop, false},
        {"connecting: left to the connector", ssConnect, false, true, false, ssConnect, false},
        {"online, autostart: only Lost", ssOnline, false, true, true, ssOnline, true},
        {"online, unchanged: a pending restart stays", ssOnline, true, false, false, ssOnline, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StationList.Clear();
        TStationPtr station = Add(Icecast(), c.state);
        station->Lost = c.lostBefore;
        // A non-zero count, so a reset to 0 can be seen.
        station->RetryCount = 3;
        ASSERT_TRUE(Edit(0, [&](TFStation& w) {
            if (c.change) w.EPort->SetValue(9000);
            w.CBAuto->SetChecked(c.autostart);
            Press(w.SBOK);
        }));
        EXPECT_EQ(station->State.load(), c.stateAfter);
        EXPECT_EQ(station->Lost.load(), c.lostAfter);
        // 8000 is the port from Icecast().
        EXPECT_EQ(station->Port, c.change ? 9000 : 8000);
        EXPECT_EQ(station->Auto, c.autostart);
        // Only the row that moves a stream from Stop to Connect resets the retry count.
        if (c.stateAfter == ssConnect && c.state == ssStop) {
            EXPECT_EQ(station->RetryCount.load(), 0);
        }
    }
}

// Index -1 opens an empty editor with default values. After Save, EditIndex() reports the appended
// position. The second round appends after the first, so before is 1 and then 2.
TEST_F(StationWindowTest, NewStreamIsAppendedAndStartsOnlyWithAutostart) {
    Add(Icecast());
    for (bool autostart : {false, true}) {
        SCOPED_TRACE(autostart);
        const int before = StationList.Count();
        ASSERT_TRUE(Edit(-1, [&](TFStation& w) {
            EXPECT_EQ(w.EditIndex(), -1);
            EXPECT_EQ(w.EPort->Value(), 8000);
            EXPECT_EQ(w.CBBitrate->Text(), "128");
            EXPECT_EQ(w.RGMode->ItemIndex(), smShoutcast1);
            w.EServer->SetText("new.example");
            w.CBAuto->SetChecked(autostart);
            Press(w.SBOK);
            EXPECT_EQ(w.EditIndex(), before);
        }));
        ASSERT_EQ(StationList.Count(), before + 1);
        TStationPtr added = StationList.Items(before);
        EXPECT_EQ(added->URL, "new.example");
        EXPECT_EQ(added->Port, 8000);
        EXPECT_EQ(added->Bitrate, 128);
        EXPECT_EQ(added->Auto, autostart);
        EXPECT_EQ(added->State.load(), autostart ? ssConnect : ssStop);
        EXPECT_FALSE(added->Lost.load());
        // The section follows the stream's position in the list, so it is derived from before.
        const String section = StationSectionName(before);
        EXPECT_EQ(Ini().ReadString(section, "URL", ""), "new.example");
        // Autostart is stored as 1 or 0. The default -1 would mean the key was not written.
        EXPECT_EQ(Ini().ReadInteger(section, "Auto", -1), autostart ? 1 : 0);
    }
}

// A settings file that cannot be written is said so; the stream is in the list all the same.
TEST_F(StationWindowTest, SettingsFileThatCannotBeWrittenIsReported) {
    std::filesystem::create_directory(Dir.File("vendrill.ini")); // read and replaced, it fails both
    // Save still counts as done: the list takes the stream even though the file cannot be written.
    EXPECT_TRUE(Edit(-1, [&](TFStation& w) {
        w.EServer->SetText("new.example");
        Press(w.SBOK);
    }));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "Can't save the stream in the settings file");
    EXPECT_EQ(Messages[0].Caption, GetMessageCaption(skmtError, nullptr));
    ASSERT_EQ(StationList.Count(), 1);
    EXPECT_EQ(StationList.Items(0)->URL, "new.example");
}

// Cancel, and the frame's close, store nothing, not even what a refused Save took over.
TEST_F(StationWindowTest, CancelLeavesListAndFileUntouched) {
    // The stream is Online and its section is already written, so any store, any Lost and any
    // write would change what the loop compares.
    TStationPtr station = Add(Icecast(), ssOnline);
    WriteStation(Dir.File("vendrill.ini"), StationList, 0);
    const std::string file = ReadWhole(Dir.File("vendrill.ini"));
    // Three ways to end: the Cancel button, closing the frame, and a refused Ogg save at 24
    // followed by Cancel.
    const std::function<void(TFStation&)> endings[] = {
        [&](TFStation& w) { Press(w.SBCancel); },
        [&](TFStation& w) { w.Close(); },
        [&](TFStation& w) {
            w.CBType->SetItemIndex(scOgg);
            SelectBitrate(w, 24); // refused after the fields were taken over
            Press(w.SBOK);
            Press(w.SBCancel);
        },
    };
    for (const auto& end : endings) {
        // The server and autostart are changed first, so each ending has something it must
        // discard.
        EXPECT_FALSE(Edit(0, [&](TFStation& w) {
            w.EServer->SetText("changed.example");
            w.CBAuto->SetChecked(true);
            end(w);
        }));
        EXPECT_EQ(station->Config(), Icecast());
        EXPECT_FALSE(station->Lost.load());
        EXPECT_EQ(station->State.load(), ssOnline);
        EXPECT_EQ(ReadWhole(Dir.File("vendrill.ini")), file);
    }
    // A cancelled new stream appends nothing.
    EXPECT_FALSE(Edit(-1, [&](TFStation& w) {
        w.EServer->SetText("new.example");
        Press(w.SBCancel);
    }));
    EXPECT_EQ(StationList.Count(), 1);
    // Index 1 is one past the only stream. EditStation returns false without opening a window.
    EXPECT_FALSE(EditStation(StationList, *Language, Dir.File("vendrill.ini"), nullptr,
                             1)); // no such stream: no window
    // Index -1 means a new stream, so on that side only values below -1 are out of range.
    EXPECT_FALSE(EditStation(StationList, *Language, Dir.File("vendrill.ini"), nullptr, -2));
}

// A rate that is not in the list is shown as an extra item in its place and kept by Save.
TEST_F(StationWindowTest, BitrateOutsideTheListIsKept) {
    // The bit-rate list normally has 18 items. A stored rate that is not among them adds a
    // nineteenth item at its sorted place and is selected.
    struct Case {
        int stored;
        int items;
        int index;     // of the selection, -1 none
        int savedRate; // after Save without a change
    };
    const Case cases[] = {
        {128, 18, 12, 128}, {100, 19, 11, 100}, {4, 19, 0, 4}, {1000, 19, 18, 1000}, {0, 18, -1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        StationList.Clear();
        TStationConfig config = Icecast();
        config.Bitrate = c.stored;
        TStationPtr station = Add(config, ssOnline);
        ASSERT_TRUE(Edit(0, [&](TFStation& w) {
            EXPECT_EQ(w.CBBitrate->Items().Count(), c.items);
            EXPECT_EQ(w.CBBitrate->ItemIndex(), c.index);
            EXPECT_EQ(w.CBBitrate->Text(), c.index < 0 ? String() : IntToStr(c.stored));
            Press(w.SBOK);
        }));
        EXPECT_EQ(station->Bitrate, c.savedRate);
        // Only the row stored as 0 changes its rate on Save, so it is the only one that sets Lost.
        EXPECT_EQ(station->Lost.load(), c.savedRate != c.stored);
        // The saved rate is written to the file as well.
        EXPECT_EQ(Ini().ReadInteger("Stream001", "Bitrate", -1), c.savedRate);
    }
    // The extra item goes with the next showing.
    StationList.Clear();
    Add(Icecast());
    // Only the list is inspected here. Edit's result does not matter.
    Edit(0, [&](TFStation& w) {
        EXPECT_EQ(w.CBBitrate->Items().Count(), 18);
        EXPECT_EQ(w.CBBitrate->Items().IndexOf("100"), -1);
        Press(w.SBCancel);
    });
}

} // namespace
} // namespace vd
