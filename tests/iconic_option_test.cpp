// SPDX-License-Identifier: MIT
#include "ui/iconic_option.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One command line with the answer expected from takeIconicOption and the arguments that must
// remain once it has removed what it took.
struct OptionCase {
    const char* what;
    std::vector<std::string> given;  // after the program's name
    bool iconic;
    std::vector<std::string> left;  // what glutInit is then given, after the name
};

// The arguments as main receives them: the program's name first, a null
// pointer after the last.
struct Arguments {
    std::vector<std::string> texts;
    std::vector<char*> pointers;

    explicit Arguments(const std::vector<std::string>& given) : texts{"kvadrin"} {
        texts.insert(texts.end(), given.begin(), given.end());
        // The pointers are taken only once texts is complete: a later insertion could move the
        // strings, and a short string may keep its characters inside itself, so its old pointer
        // would dangle. Copying an Arguments would likewise leave the copy pointing into the
        // original's texts.
        for (std::string& text : texts)
            pointers.push_back(text.data());
        pointers.push_back(nullptr);
    }
};

TEST(IconicOption, TakenWhereFreeglutWouldReadIt) {
    const OptionCase cases[] = {
        {"no arguments", {}, false, {}},
        {"others only", {"--help", "-sync"}, false, {"--help", "-sync"}},
        {"alone", {"-iconic"}, true, {}},
        {"among others", {"-sync", "-iconic", "x"}, true, {"-sync", "x"}},
        {"twice", {"-iconic", "-gldebug", "-iconic"}, true, {"-gldebug"}},
        {"the value of -display", {"-display", "-iconic"}, false, {"-display", "-iconic"}},
        {"the value of -geometry",
         {"-geometry", "-iconic", "-iconic"},
         true,
         {"-geometry", "-iconic"}},
        {"after a -display with its value",
         {"-display", ":1", "-iconic"},
         true,
         {"-display", ":1"}},
        {"-display last, without a value", {"-iconic", "-display"}, true, {"-display"}},
        {"only the exact word",
         {"-iconic=1", "--iconic", "-Iconic"},
         false,
         {"-iconic=1", "--iconic", "-Iconic"}},
    };
    for (const OptionCase& c : cases) {
        Arguments arguments(c.given);
        // argc leaves out the closing null pointer. For "twice" it starts at 4 and must come back
        // as 2 with argv[2] null, so the null has to follow the arguments that stay.
        int argc = static_cast<int>(arguments.texts.size());
        char** argv = arguments.pointers.data();
        EXPECT_EQ(takeIconicOption(argc, argv), c.iconic) << c.what;
        std::vector<std::string> left;
        for (int i = 1; i < argc; ++i)
            left.emplace_back(argv[i]);
        EXPECT_EQ(left, c.left) << c.what;
        EXPECT_STREQ(argv[0], "kvadrin") << c.what;
        EXPECT_EQ(argv[argc], nullptr) << c.what;
    }
}

TEST(IconicOption, NoArgumentsAtAll) {
    char* argv[] = {nullptr};
    int argc = 0;
    // With argc 0 the array holds nothing but the null pointer: there is no program name to skip
    // and no argv[1] to read.
    EXPECT_FALSE(takeIconicOption(argc, argv));
    EXPECT_EQ(argc, 0);
}

}  // namespace
