// manual_options_test.cpp -- the options that the manual pages describe are
// the options that the programs take, in the same order and forms
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/program_info.h"
#include "replay/replay_options.h"

// The entries of the OPTIONS section of a manual page in scdoc's form: a
// line of markup with its description indented by a tab on the next line,
// the markup dropped, "*-h*, *--help*" read as "-h, --help" and
// "*--gif* _A_-_B_:_FILE_.gif" as "--gif A-B:FILE.gif".
static std::vector<std::string> ManualOptions(const std::string& page)
{
    std::vector<std::string> lines;
    std::istringstream in(page);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::vector<std::string> options;
    bool inOptions = false;
    for (size_t i = 0; i < lines.size(); i++) {
        if (lines[i].rfind("# ", 0) == 0)
            inOptions = lines[i] == "# OPTIONS";
        else if (inOptions && lines[i].rfind("*", 0) == 0 && i + 1 < lines.size() && lines[i + 1].rfind("\t", 0) == 0) {
            std::string option;
            for (char c : lines[i])
                if (c != '*' && c != '_')
                    option += c;
            options.push_back(option);
        }
    }
    return options;
}

static std::string ManualPage(const std::string& name)
{
    std::ifstream in(std::string(VANTOR_SOURCE_DIR) + "/docs/man/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ManualOptions, AreTheEntriesOfTheOptionsSectionAndNoOtherSection)
{
    const std::string page = "# SYNOPSIS\n\n*--quiet*\n\tnot an option here\n\n"
                             "# OPTIONS\n\nSome text, *--in-text* too.\n\n"
                             "*-h*, *--help*\n\tPrint the help.\n\n"
                             "*--gif* _A_-_B_:_FILE_.gif\n\tWrite a GIF,\n\tover two lines.\n\n"
                             "*--*\n\tEnd the options.\n\n"
                             "# EXIT STATUS\n\n*0*\n\tAll went well.\n";
    EXPECT_EQ((std::vector<std::string>{"-h, --help", "--gif A-B:FILE.gif", "--"}), ManualOptions(page));
}

// The replay's page also describes "--", which getopt takes as the end of
// the options, after the table's.
TEST(ManualOptions, TheReplaysPageHoldsTheOptionTableAndTheEndOfOptions)
{
    std::vector<std::string> table = ReplayOptionUsages();
    table.push_back("--");
    EXPECT_EQ(table, ManualOptions(ManualPage("vantor-replay.1.scd")));
}

TEST(ManualOptions, TheViewersPageHoldsTheViewersOptions)
{
    EXPECT_EQ(ProgramOptionNames(), ManualOptions(ManualPage("vantor.6.scd")));
}
