#pragma once
// The English language file the build puts beside the test programs, copied into a test's
// program folder as the program finds it beside itself. Fails fatally without it: call it under
// ASSERT_NO_FATAL_FAILURE.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace vd::test {

inline void CopyEnglishLanguage(TTempDir& dir) {
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    std::ifstream english(std::string(cwd) + "/vendrill.English.lng", std::ios::binary);
    ASSERT_TRUE(english.good()) << "the build puts the language file beside the programs";
    std::stringstream text;
    text << english.rdbuf();
    dir.Write("vendrill.English.lng", text.str());
}

} // namespace vd::test
