// replay_options_test.cpp -- the forms of vantor-replay's command line that mean the same
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/replay_options.h"

// The parser on the words after the program's name.
static bool Parse(std::vector<std::string> words, ReplayOptions& options, std::string& error)
{
    words.insert(words.begin(), "vantor-replay");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(&word[0]);
    argv.push_back(nullptr);
    return ParseReplayOptions(static_cast<int>(words.size()), argv.data(), options, error);
}

static std::string Outline(const ReplayOptions& options)
{
    std::string text = "frames " + std::to_string(options.Frames) + " moves " + options.Moves + " keys";
    for (const ReplayKey& key : options.Keys)
        text += " " + std::to_string(key.AfterFrames) + ":" + static_cast<char>(key.Code);
    text += " gif " + std::to_string(options.Gif.First) + "-" + std::to_string(options.Gif.Last) + " every " +
            std::to_string(options.Every) + " scale " + std::to_string(options.Scale);
    return text;
}

TEST(ReplayOptions, EqualsSignsPrefixesCommasAndTheEndMarkAllMeanTheSame)
{
    const std::string gif = "1-999:" + testing::TempDir() + "options_test.gif";
    const std::vector<std::vector<std::string>> forms = {
        {"--frames", "40", "--key", "0:p", "--key", "3:a", "--moves", "1 2", "--gif", gif},
        {"--frames=40", "--key=0:p", "--key=3:a", "--moves=1,2", "--gif=" + gif},
        {"--fr", "40", "--k", "3:a", "--k", "0:p", "--mo", "12", "--g", gif},    // keys sort by frame
        {"--moves", " 1, 2 ", "--key", "0:p", "--key", "3:a", "--gif", gif, "--frames", "40", "--every", "1",
         "--scale", "1", "--"},
    };
    for (const std::vector<std::string>& words : forms) {
        ReplayOptions options;
        std::string error;
        EXPECT_TRUE(Parse(words, options, error)) << error;
        EXPECT_EQ("frames 40 moves 12 keys 0:p 3:a gif 1-999 every 1 scale 1.000000", Outline(options));
    }
}

TEST(ReplayOptions, HelpAndVersionEndTheParseAtOnce)
{
    const struct {
        std::vector<std::string> words;
        bool help, version;
    } cases[] = {
        {{"-h"}, true, false},
        {{"--help", "--bogus"}, true, false},
        {{"--frames", "5", "--version", "stray"}, false, true},
        {{"--vers"}, false, true},
    };
    for (const auto& c : cases) {
        ReplayOptions options;
        std::string error;
        EXPECT_TRUE(Parse(c.words, options, error)) << c.words[0] << ": " << error;
        EXPECT_EQ(c.help, options.Help) << c.words[0];
        EXPECT_EQ(c.version, options.Version) << c.words[0];
    }
}

// Each refusal is one line in the replay's own words, never getopt's.
TEST(ReplayOptions, RefusalsNameTheArgumentInOneLine)
{
    const struct {
        std::vector<std::string> words;
        const char* message;
    } cases[] = {
        {{"--frames", "5", "--bogus"}, "unknown or ambiguous option '--bogus' (see --help)"},
        {{"--frames", "5", "-x"}, "unknown or ambiguous option '-x' (see --help)"},
        {{"--s", "1:a.png", "--frames", "5"}, "unknown or ambiguous option '--s' (see --help)"},
        {{"--frames"}, "--frames: missing its value N"},
        {{"--demo=yes", "--frames", "5"}, "'--demo=yes': --demo takes no value"},
        {{"--frames", "5", "--", "extra"}, "unexpected argument 'extra' (the replay takes options only; see --help)"},
        {{"--frames=5x"}, "--frames '5x': not a whole number from 0 to 10000000"},
        {{"--moves", "1 6"}, "--moves '1 6': '6' is not a move key (1 to 5, blanks or commas between)"},
        {{"--moves", "12x"}, "--moves '12x': 'x' is not a move key (1 to 5, blanks or commas between)"},
        {{"--moves", ", ,"}, "--moves ', ,': no move key (1 to 5) in it"},
        {{"--moves", "(1,0)/(-1 -1)"}, "--moves '(1,0)/(-1 -1)': column 11: expected ',' between the two turns"},
        {{"--moves", "1,7"}, "--moves '1,7': column 3: expected the bottom layer's turn from -5 to 6, not 7"},
        {{"--moves", " (0, 0) "}, "--moves ' (0, 0) ': no move in it"},
        {{"--frames", "5", "--scale", "0.5"}, "--scale: only with --gif A-B:FILE.gif"},
        {{"--key", "0:p"}, "--frames N or --moves SEQ is required (see --help)"},
    };
    for (const auto& c : cases) {
        ReplayOptions options;
        std::string error;
        EXPECT_FALSE(Parse(c.words, options, error)) << c.message;
        EXPECT_EQ(c.message, error);
    }
}

// Keys alone keep their meaning, commas and all; any other text with a
// bracket, comma or slash is the notation, each key with its column.
TEST(ReplayOptions, MovesComeAsKeysOrInTheNotation)
{
    const struct {
        const char* value;
        const char* keys;
        std::vector<size_t> columns;
    } cases[] = {
        {"1 2 3", "123", {}},
        {"1,4", "14", {}},
        {" 3, 5 ,", "35", {}},
        {"(1,4)", "24444", {1, 1, 1, 1, 1}},
        {"1,0", "2", {1}},
        {"1,-1", "25", {1, 1}},
        {"/", "3", {1}},
        {"(1,0)/(-1,-1)/", "23153", {1, 6, 7, 7, 14}},
    };
    for (const auto& c : cases) {
        ReplayOptions options;
        std::string error;
        EXPECT_TRUE(Parse({"--moves", c.value}, options, error)) << c.value << ": " << error;
        EXPECT_EQ(c.keys, options.Moves) << c.value;
        EXPECT_EQ(c.columns, options.MoveColumns) << c.value;
    }
}

// getopt keeps its place between calls; every parse starts from the first word.
TEST(ReplayOptions, ASecondParseStartsAfresh)
{
    ReplayOptions first, second;
    std::string error;
    EXPECT_FALSE(Parse({"--frames", "5", "--bogus", "--demo"}, first, error));
    EXPECT_TRUE(Parse({"--demo", "--frames", "7"}, second, error)) << error;
    EXPECT_TRUE(second.Demo);
    EXPECT_EQ(7, second.Frames);
}
