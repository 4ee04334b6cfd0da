// The text one thread writes and another reads, and the title sender's take-back of the title
// it sent.
#include "app/core/SharedText.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(SharedTextTest, ClearIfClearsOnlyTheTextItWasGiven) {
    struct Case {
        const char* what;
        const char* text;
        const char* expected;
        bool cleared;
        const char* after;
    } const cases[] = {
        {"the title that was sent", "Song", "Song", true, ""},
        {"a newer title set meanwhile", "Next song", "Song", false, "Next song"},
        {"nothing pending", "", "Song", false, ""},
        {"a title that only begins alike", "Song two", "Song", false, "Song two"},
    };
    for (const Case& c : cases) {
        TSharedText t;
        t.Set(c.text);
        EXPECT_EQ(t.ClearIf(c.expected), c.cleared) << c.what;
        EXPECT_EQ(t.Get(), c.after) << c.what;
        EXPECT_EQ(t.Empty(), String(c.after).empty()) << c.what;
    }
}

} // namespace
} // namespace vd
