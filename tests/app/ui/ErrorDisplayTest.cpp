// Errors nobody up the stack answers: shown in the program's message box, one box at a time.
#include "app/ui/ErrorDisplay.h"

#include "app/core/Language.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Application.h"

#include "tests/support/VclFixture.h"

#include <utility>
#include <vector>

namespace vd::test {
namespace {

class ErrorDisplayTest : public VclTest {
protected:
    void TearDown() override {
        Application->OnException = nullptr;
        VclTest::TearDown();
    }
};

TEST_F(ErrorDisplayTest, AnErrorShowsInTheMessageBoxAndOneRaisedWhileItIsUpDoesNotStackAnother) {
    std::vector<std::pair<String, int>> boxes;
    ShowUnansweredErrors([&](const String& text, int type, unsigned buttons) {
        boxes.emplace_back(text, type);
        EXPECT_EQ(buttons, DialogButtonOK);
        // The box's own loop meets another error.
        if (boxes.size() == 1) Application->HandleException(Exception("while the box is up"));
        return 1;
    });
    Application->HandleException(Exception("Rename to a.txt failed"));
    EXPECT_EQ(boxes, (std::vector<std::pair<String, int>>{{"Rename to a.txt failed", DialogTypeError}}));
    // The box closed: the next error has one of its own.
    Application->HandleException(Exception("next"));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].first, "next");
}

} // namespace
} // namespace vd::test
