// The shared text's compare-and-clear: the title sender clears only the title it sent, so a
// newer one the tick set meanwhile stays pending.
#include "app/core/SharedText.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(SharedText, ClearIfClearsOnlyTheExpectedText) {
    struct Case {
        const char* text;
        const char* expected;
        bool cleared;
        const char* left;
    };
    const Case cases[] = {
        {"Song", "Song", true, ""},
        {"Newer song", "Song", false, "Newer song"},
        {"", "Song", false, ""},
        {"", "", true, ""},
    };
    for (const Case& c : cases) {
        TSharedText text;
        text.Set(c.text);
        EXPECT_EQ(text.ClearIf(c.expected), c.cleared) << c.text << " / " << c.expected;
        EXPECT_EQ(text.Get(), c.left) << c.text << " / " << c.expected;
    }
}

} // namespace
} // namespace vd
