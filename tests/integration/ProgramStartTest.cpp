// The program's start without a language file, as a user meets it: the real binary under a
// private Xvfb, its copy's folder holding no language file (as when the program was renamed).
#include "tests/platform/win/x11/Xvfb.h"

#include <gtest/gtest.h>

// Xlib's macros (None, Bool, Status) after the test framework.
#include "tests/integration/ProgramDriver.h"

#include <set>

namespace vd::test {
namespace {

// Every file and folder under root, as paths relative to it.
std::set<std::string> Tree(const std::string& root) {
    std::set<std::string> paths;
    for (const auto& e : fs::recursive_directory_iterator(root))
        paths.insert(fs::relative(e.path(), root).string());
    return paths;
}

// The display is open when the program finds no language file: a plain box says why, the
// program ends with status 1 once it is closed, and nothing it made stays behind.
TEST(ProgramStart, WithoutALanguageFileABoxSaysWhyAndNothingStaysBehind) {
    XvfbServer x;
    ASSERT_TRUE(x.Running()) << "no X server could be started (Xvfb missing?)";
    TDesktop desk(x.Display());
    ASSERT_NE(desk.Dpy(), nullptr);
    TProgram program(x.Display());
    fs::remove(program.Dir().File("vendrill.English.lng"));
    std::set<std::string> before = Tree(program.Dir().Path());
    before.insert("run0.log"); // the test's own record of what the program wrote

    const pid_t pid = program.Start({});
    TTopWindow box;
    ASSERT_TRUE(desk.WaitWindow("Error", box)) << desk.Titles();
    EXPECT_TRUE(WaitUntil([&] { return desk.Painted(box); }, 10000));
    EXPECT_TRUE(desk.Screenshot(box, "no-language-file"));
    EXPECT_EQ(TProgram::WaitExit(pid, 200), -1) << "the program waits for the user to read the box";

    desk.Key("Return");
    EXPECT_EQ(TProgram::WaitExit(pid, 15000), 1);
    EXPECT_TRUE(desk.WaitGone(box.Id));
    EXPECT_NE(program.Dir().Read("run0.log").find("The language files don't exits!"), std::string::npos)
        << program.Dir().Read("run0.log");
    EXPECT_EQ(Tree(program.Dir().Path()), before) << "no lock file, no settings, nothing else";
}

} // namespace
} // namespace vd::test
