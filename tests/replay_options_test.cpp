// replay_options_test.cpp -- the forms of vantor-replay's command line that mean the same
#include <gtest/gtest.h>

#include <dirent.h>     // opendir: the work folder stays empty
#include <stdlib.h>     // mkdtemp
#include <unistd.h>     // chdir, rmdir

#include <iterator>     // size
#include <string>
#include <vector>

#include "model/palette.h"
#include "replay/replay_options.h"
#include "replay_words.h"

// Checks the replay's command line from its words to filled options or to one exact refusal. Parse
// fills a ReplayOptions and returns true, or returns false and leaves the message in error.
// Accepted lines are compared field by field or as one string built from the fields, so that a
// mismatch shows the whole result. Refused lines come from the Refusals table and run in an empty
// working folder, where their relative names resolve and a file left behind would show. Each parse
// gets a ReplayOptions of its own, so no value from an earlier one can pass for a result.
static bool Parse(const std::vector<std::string>& words, ReplayOptions& options, std::string& error)
{
    return ParseReplayWords(words, options, error);
}

// Flattens the options that the equivalent forms must agree on into one line. A key is printed as
// the character of its code, so this suits keys that can be printed, such as 0:p, and not esc. The
// scale goes through to_string, which writes six decimals: 1 becomes 1.000000.
static std::string Outline(const ReplayOptions& options)
{
    std::string text = "frames " + std::to_string(options.Frames) + " moves " + options.Moves + " keys";
    for (const ReplayKey& key : options.Keys)
        text += " " + std::to_string(key.AfterFrames) + ":" + static_cast<char>(key.Code);
    // Null when no GIF was asked for; its range then reads 0-0, which no real output can have
    // because output frames start at 1.
    const ReplayOutput* gif = FindGif(options);
    text += " gif " + std::to_string(gif ? gif->First : 0) + "-" + std::to_string(gif ? gif->Last : 0) + " every " +
            std::to_string(options.Every) + " scale " + std::to_string(options.Scale);
    return text;
}

// The outputs as one list, whatever the order given: the snapshots by frame
// (same frame in the order given), then the GIF with --every's K.
TEST(ReplayOptions, OutputsAreOneListOfSnapshotsByFrameThenTheGif)
{
    // The parse refuses an output that it could not write, so the paths need a folder that exists
    // and can be written. The same prefix is cut off again with substr below, which keeps the
    // expected text free of the machine's own temp path.
    const std::string dir = testing::TempDir();
    ReplayOptions options;
    std::string error;
    // The words are given out of order on purpose: frame 9, the GIF, frame 2, frame 9 again. The
    // --every stands between them and must still reach the GIF before it.
    ASSERT_TRUE(Parse({"--frames", "30", "--snapshot", "9:" + dir + "b.png", "--gif", "4-20:" + dir + "g.gif",
                       "--every", "3", "--snapshot", "2:" + dir + "a.png", "--snapshot", "9:" + dir + "c.png"},
                      options, error))
        << error;
    std::string list;
    // A snapshot is held as a range of one frame with a step of 1, so 9:b.png prints as 9-9/1, and
    // the --every 3 shows in the GIF's entry alone. The two at frame 9 have different files, b
    // then c, so a sort that swapped equal frames would be seen here.
    for (const ReplayOutput& o : options.Outputs)
        list += std::string(KindOf(o).Option) + " " + std::to_string(o.First) + "-" + std::to_string(o.Last) + "/" +
                std::to_string(o.Every) + " " + o.Path.substr(dir.size()) + "; ";
    EXPECT_EQ("--snapshot 2-2/1 a.png; --snapshot 9-9/1 b.png; --snapshot 9-9/1 c.png; --gif 4-20/3 g.gif; ", list);
}

// Diagrams come after the GIF, by frame; they take no picture, the others do.
TEST(ReplayOptions, DiagramsFollowThePicturesAndReadNone)
{
    const std::string dir = testing::TempDir();
    ReplayOptions options;
    std::string error;
    // The kind counts before the frame: the snapshot at 5 comes ahead of the GIF that starts at 4,
    // and the diagram at 2 comes after both. Within the diagrams the frame decides, so 2 precedes
    // 9 although it was given last.
    ASSERT_TRUE(Parse({"--frames", "30", "--diagram", "9:" + dir + "b.svg", "--gif", "4-20:" + dir + "g.gif",
                       "--diagram", "2:" + dir + "a.svg", "--snapshot", "5:" + dir + "s.png"},
                      options, error))
        << error;
    std::string list;
    for (const ReplayOutput& o : options.Outputs)
        list += std::string(KindOf(o).Option) + " " + std::to_string(o.First) + (ReadsPicture(o) ? " picture; " : "; ");
    EXPECT_EQ("--snapshot 5 picture; --gif 4 picture; --diagram 2; --diagram 9; ", list);
    EXPECT_EQ(DescribedPalette, options.Palette) << "unless --palette is given";
}

TEST(ReplayOptions, APaletteIsChosenByName)
{
    // A palette needs no picture to go with it: these lines have no output and are accepted, where
    // --view without a picture is refused. The value is taken both as a word of its own and after
    // an equals sign.
    ReplayOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--frames", "3", "--palette", "distinct"}, options, error)) << error;
    EXPECT_EQ(DistinctPalette, options.Palette);
    ReplayOptions again;
    ASSERT_TRUE(Parse({"--frames", "3", "--palette=described"}, again, error)) << error;
    EXPECT_EQ(DescribedPalette, again.Palette);
}

TEST(ReplayOptions, AnOutputTakesItsFramesAndNoOthers)
{
    // Built by hand, without a parse, so the two functions are tested on the ranges alone and the
    // files are not looked at. The GIF steps by 3 from its first frame, not from frame 0 or 1; its
    // last frame 11 is in the range but off the step, so it is not taken.
    const ReplayOutput gif{OutputKind::Gif, 4, 11, 3, "g.gif", "4-11:g.gif"};    // 4, 7, 10
    const ReplayOutput shot{OutputKind::Snapshot, 5, 5, 1, "s.png", "5:s.png"};
    std::string taken;
    // One character for each frame, its place in the string being the frame number. The run goes
    // from 0 to 12 to cover a frame before any output and one past the GIF's end: 13 characters,
    // with g at 4, 7 and 10 and s at 5.
    for (long frame = 0; frame <= 12; frame++)
        taken += OutputTakes(gif, frame) ? 'g' : OutputTakes(shot, frame) ? 's' : '.';
    EXPECT_EQ("....gs.g..g..", taken);
    // The answer lies strictly after the frame given: after 3 comes 4, but after 4 comes 7. After
    // 10 the next step would be 13, beyond the last frame 11, so the answer is 0. Zero can stand
    // for no further frame because outputs start at frame 1 or later.
    const long after[] = {0, 3, 4, 6, 7, 9, 10, 11};
    const long next[] = {4, 4, 7, 7, 10, 10, 0, 0};
    for (size_t i = 0; i < std::size(after); i++)
        EXPECT_EQ(next[i], NextFrameTaken(gif, after[i])) << "after frame " << after[i];
    EXPECT_EQ(5, NextFrameTaken(shot, 4));
    EXPECT_EQ(0, NextFrameTaken(shot, 5));
}

TEST(ReplayOptions, EqualsSignsPrefixesCommasAndTheEndMarkAllMeanTheSame)
{
    // The range runs to 999 although the run has 40 frames. That is accepted and kept as given,
    // since a range is refused for its first frame lying beyond --frames and not for its last.
    const std::string gif = "1-999:" + testing::TempDir() + "options_test.gif";
    // Four spellings of one command. The second joins values with equals signs and parts the moves
    // by a comma; the third cuts the option names to prefixes that are still unique and gives the
    // keys in reverse; the fourth pads the moves with blanks, puts --frames late, writes out the
    // defaults of --every and --scale, and closes with the end mark. A new option that begins with
    // one of these prefixes would make it ambiguous and fail the third form.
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
    // These lines would be refused if the parse went on: --bogus is unknown, stray is no option,
    // and -h alone names none of the required --frames, --moves, --scramble or --solve. They are
    // accepted because help and version stop the reading and skip the checks that follow it. An
    // option before them is still read, as --frames 5 is here. The last row shows that a unique
    // prefix works for these too.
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
        // Both flags are compared in every case, so a parse that set help and version together
        // would fail.
        EXPECT_EQ(c.help, options.Help) << c.words[0];
        EXPECT_EQ(c.version, options.Version) << c.words[0];
    }
}

// Every refusal, exactly: one line in the replay's own words (never
// getopt's), which vantor-replay prints after "vantor-replay: " with status 2
// and nothing on stdout. The parse runs in an empty folder, which stays empty:
// a refused command line creates no file, not even one that a path checked
// before the refusal would name.
struct Refusal {
    std::vector<std::string> words;
    std::string message;
};

// Many rows fix which complaint wins or where a limit lies. The prefix --s fits --scale,
// --snapshot, --solve and --scramble, so it is ambiguous. Columns count from 1: in (1,0)/(-1 -1)
// the blank is column 10 and the minus found in place of the comma is column 11. Frame limits are
// inclusive: with --frames and --key both at 10000000 the complaint is about the snapshot at frame
// 0. Two outputs clash by the file they reach and not by spelling, so ./a.png meets a.png. A
// changed message in the parser needs its row changed here.
const Refusal Refusals[] = {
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
        {{"--frames", "5", "--scale", "0.5"}, "--scale: only with --gif A-B:FILE.gif or --video A-B:FILE.webm"},
        {{"--key", "0:p"}, "one of --frames N, --moves SEQ, --scramble SEED and --solve F is required (see --help)"},
        {{"--frames", "5", "--optimal"}, "--optimal: only with --solve F"},
        {{"--solve", "0", "--optimal=0"}, "--optimal '0': not a number of seconds above 0 and at most 86400"},
        {{"--solve", "0", "--optimal=-1"}, "--optimal '-1': not a number of seconds above 0 and at most 86400"},
        {{"--solve", "0", "--optimal=1e3"}, "--optimal '1e3': not a number of seconds above 0 and at most 86400"},
        {{"--solve", "0", "--optimal=86401"}, "--optimal '86401': not a number of seconds above 0 and at most 86400"},
        {{"--solve", "0", "--optimal", "10"}, "unexpected argument '10' (the replay takes options only; see --help)"},
        {{"--scramble", "1", "--moves", "3"}, "--scramble: not with --moves: both are the moves played from the start"},
        {{"--frames", "5", "--solve", "6"}, "--solve '6': frame 6 is beyond --frames 5"},
        // A solution or moves that no frame could send.
        {{"--frames", "10", "--solve", "10"},
         "--solve '10': --frames 10 ends the run after frame 10, leaving no frame to solve in"},
        {{"--frames", "0", "--solve", "0"},
         "--solve '0': --frames 0 ends the run before frame 1, leaving no frame to solve in"},
        {{"--frames", "9", "--key", "3:esc", "--solve", "3"},
         "--solve '3': frame 3 comes after --key '3:esc', which ends the run after frame 3"},
        {{"--frames", "0", "--moves", "12"},
         "--moves: --frames 0 ends the run before frame 1, leaving no frame to send its moves in"},
        {{"--frames", "0", "--scramble", "7"},
         "--scramble '7': --frames 0 ends the run before frame 1, leaving no frame to send its moves in"},
        {{"--moves", "(1,0)", "--key", "0:esc"}, "--moves: comes after --key '0:esc', which ends the run before frame 1"},
        {{"--solve", "x"}, "--solve 'x': not a whole number from 0 to 10000000"},
        {{"--solve", "1", "--solve", "2"}, "--solve '2': --solve given more than once"},
        {{"--scramble", "-1"}, "--scramble '-1': not a whole number from 0 to 18446744073709551615"},
        {{"--scramble", "18446744073709551616"},
         "--scramble '18446744073709551616': not a whole number from 0 to 18446744073709551615"},
        {{"--scramble", "1", "--scramble", "2"}, "--scramble '2': --scramble given more than once"},
        {{"--scramble", "000018446744073709551616"},
         "--scramble '000018446744073709551616': not a whole number from 0 to 18446744073709551615"},
        // A character named whole; an argument repeated up to 80 characters.
        {{"--moves", "\xc3\xa9"}, "--moves '\xc3\xa9': '\xc3\xa9' is not a move key (1 to 5, blanks or commas between)"},
        {{"--moves", "1\xc3"}, "--moves '1\xc3': '\xc3' is not a move key (1 to 5, blanks or commas between)"},
        {{"--frames", std::string(81, '1')},
         "--frames '" + std::string(80, '1') + "...': not a whole number from 0 to 10000000"},
        {{"--moves", "(1," + std::string(130000, '7') + ")"},
         "--moves '(1," + std::string(77, '7') + "...': column 4: expected the bottom layer's turn from -5 to 6, not " +
             std::string(80, '7') + "..."},
        // The file names are relative: the parse runs in an empty folder.
        {{"--key", "0:a"},
         "one of --frames N, --moves SEQ, --scramble SEED and --solve F is required (see --help)"},
        {{"--frames", "4.5"},
         "--frames '4.5': not a whole number from 0 to 10000000"},
        {{"--frames", "-1"},
         "--frames '-1': not a whole number from 0 to 10000000"},
        {{"--frames", "10000001"},
         "--frames '10000001': not a whole number from 0 to 10000000"},
        {{"--frames", "5", "--frames", "6"},
         "--frames '6': --frames given more than once"},
        {{"--frames", "5", "--key", "5a"},
         "--key '5a': expected N:C"},
        {{"--frames", "5", "--key", "x:a"},
         "--key 'x:a': frame 'x' is not a whole number from 0 to 10000000"},
        {{"--frames", "5", "--key", "0:ab"},
         "--key '0:ab': unknown key 'ab' (one character or esc)"},
        {{"--frames", "5", "--key", "0:escape"},
         "--key '0:escape': unknown key 'escape' (one character or esc)"},
        {{"--frames", "5", "--key", "0:"},
         "--key '0:': unknown key '' (one character or esc)"},
        {{"--frames", "5", "--key", "6:a"},
         "--key '6:a': frame 6 is beyond --frames 5"},
        {{"--frames", "5", "--snapshot", "0:shot.png"},
         "--snapshot '0:shot.png': frame 0 is not from 1 to --frames 5"},
        {{"--frames", "5", "--snapshot", "6:shot.png"},
         "--snapshot '6:shot.png': frame 6 is not from 1 to --frames 5"},
        {{"--frames", "5", "--snapshot", "1:"},
         "--snapshot '1:': expected N:FILE.png or end:FILE.png"},
        {{"--frames", "5", "--snapshot", "1:missing/shot.png"},
         "--snapshot '1:missing/shot.png': cannot write 'missing/shot.png': No such file or directory"},
        {{"--frames", "5", "--snapshot", "1:."},
         "--snapshot '1:.': cannot write '.': a directory, not a regular file"},
        {{"--frames", "10000000", "--key", "10000000:a", "--snapshot", "0:shot.png"},
         "--snapshot '0:shot.png': frame 0 is not from 1 to --frames 10000000"},
        {{"--frames", "5", "--snapshot", "1:shot.png", "--key", "0:zz"},
         "--key '0:zz': unknown key 'zz' (one character or esc)"},
        {{"--frames=4x"},
         "--frames '4x': not a whole number from 0 to 10000000"},
        {{"--frames", "5", "--s", "1:shot.png"},
         "unknown or ambiguous option '--s' (see --help)"},
        {{"--frames", "5", "--demo=1"},
         "'--demo=1': --demo takes no value"},
        {{"--help=1"},
         "'--help=1': --help takes no value"},
        {{"--frames", "5", "--", "stray"},
         "unexpected argument 'stray' (the replay takes options only; see --help)"},
        {{"--frames", "5", "stray"},
         "unexpected argument 'stray' (the replay takes options only; see --help)"},
        {{"--moves", ", ,"},
         "--moves ', ,': no move key (1 to 5) in it"},
        {{"--moves", "(1,0)/(-1 -1)"},
         "--moves '(1,0)/(-1 -1)': column 11: expected ',' between the two turns"},
        {{"--moves", "(0,0)"},
         "--moves '(0,0)': no move in it"},
        {{"--moves", "1", "--moves", "2"},
         "--moves '2': --moves given more than once"},
        {{"--moves", "1", "--snapshot", "0:shot.png"},
         "--snapshot '0:shot.png': frame 0 is not 1 or more"},
        {{"--frames", "5", "--gif", "anim.gif"},
         "--gif 'anim.gif': expected A-B:FILE.gif, A-:FILE.gif, moves:FILE.gif or solve:FILE.gif"},
        {{"--frames", "5", "--gif", "3-2:anim.gif"},
         "--gif '3-2:anim.gif': last frame '2' is not a whole number from 3 to 10000000 (or end)"},
        {{"--frames", "5", "--gif", "0-2:anim.gif"},
         "--gif '0-2:anim.gif': first frame '0' is not a whole number from 1 to 10000000"},
        {{"--frames", "5", "--gif", "6-9:anim.gif"},
         "--gif '6-9:anim.gif': first frame 6 is beyond --frames 5"},
        {{"--frames", "5", "--gif", "1-2:anim.gif", "--gif", "3-4:other.gif"},
         "--gif '3-4:other.gif': --gif given more than once"},
        {{"--frames", "5", "--gif", "1-2:missing/anim.gif"},
         "--gif '1-2:missing/anim.gif': cannot write 'missing/anim.gif': No such file or directory"},
        {{"--frames", "5", "--gif", "1-2:."},
         "--gif '1-2:.': cannot write '.': a directory, not a regular file"},
        {{"--frames", "5", "--gif", "1-2:anim.gif", "--key", "0:zz"},
         "--key '0:zz': unknown key 'zz' (one character or esc)"},
        {{"--frames", "5", "--every", "2"},
         "--every: only with --gif A-B:FILE.gif or --video A-B:FILE.webm"},
        {{"--frames", "5", "--gif", "1-5:anim.gif", "--every", "0"},
         "--every '0': not a whole number from 1 to 39321"},
        {{"--frames", "5", "--gif", "1-5:anim.gif", "--every", "39322"},
         "--every '39322': not a whole number from 1 to 39321"},
        {{"--frames", "5", "--gif", "1-5:anim.gif", "--scale", "0"},
         "--scale '0': not a decimal number above 0 and at most 1"},
        {{"--frames", "5", "--gif", "1-5:anim.gif", "--scale", "1.5"},
         "--scale '1.5': not a decimal number above 0 and at most 1"},
        {{"--frames", "5", "--gif", "1-5:anim.gif", "--scale", "1e-1"},
         "--scale '1e-1': not a decimal number above 0 and at most 1"},
        {{"--frames", "5", "--gif", "1-5:anim.gif", "--scale", "-0.5"},
         "--scale '-0.5': not a decimal number above 0 and at most 1"},
        {{"--frames", "5", "--video", "1-5:clip.avi"},
         "--video '1-5:clip.avi': expected A-B:FILE.webm or A-B:FILE.mp4"},
        {{"--frames", "5", "--video", "1-5:.webm"},
         "--video '1-5:.webm': expected A-B:FILE.webm or A-B:FILE.mp4"},
        {{"--frames", "5", "--video", "clip.mp4"},
         "--video 'clip.mp4': expected A-B:FILE.webm or A-B:FILE.mp4 (or A-, moves:, solve:)"},
        {{"--frames", "5", "--video", "3:clip.mp4"},
         "--video '3:clip.mp4': expected A-B:FILE.webm or A-B:FILE.mp4 (or A-, moves:, solve:)"},
        {{"--frames", "5", "--video", "0-2:clip.mp4"},
         "--video '0-2:clip.mp4': first frame '0' is not a whole number from 1 to 10000000"},
        {{"--frames", "5", "--video", "3-2:clip.webm"},
         "--video '3-2:clip.webm': last frame '2' is not a whole number from 3 to 10000000 (or end)"},
        {{"--frames", "5", "--video", "6-9:clip.webm"},
         "--video '6-9:clip.webm': first frame 6 is beyond --frames 5"},
        {{"--frames", "5", "--video", "1-2:clip.webm", "--video", "3-4:other.mp4"},
         "--video '3-4:other.mp4': --video given more than once"},
        {{"--frames", "5", "--video", "1-2:missing/clip.mp4"},
         "--video '1-2:missing/clip.mp4': cannot write 'missing/clip.mp4': No such file or directory"},
        {{"--frames", "5", "--key", "2:esc", "--video", "3-4:clip.mp4"},
         "--video '3-4:clip.mp4': first frame 3 comes after --key '2:esc', which ends the run after frame 2"},
        {{"--frames", "5", "--gif", "1-3:clip.mp4"},
         "--gif '1-3:clip.mp4': 'clip.mp4' is a video name; --gif writes a GIF: FILE.gif"},
        // Two outputs to one file: the later one is named first.
        {{"--frames", "5", "--snapshot", "2:same.gif", "--gif", "1-3:same.gif"},
         "--snapshot '2:same.gif': 'same.gif' is a GIF name; --snapshot writes a PNG: FILE.png"},
        {{"--frames", "5", "--gif", "1-3:anim.png"}, "--gif '1-3:anim.png': 'anim.png' is a PNG name; --gif writes a GIF: FILE.gif"},
        {{"--frames", "5", "--gif", "1-3:anim.GIF.jpg"},
         "--gif '1-3:anim.GIF.jpg': unknown extension '.jpg' in 'anim.GIF.jpg'; --gif writes a GIF: FILE.gif"},
        {{"--frames", "5", "--snapshot", "2:shot"}, "--snapshot '2:shot': no extension in 'shot'; --snapshot writes a PNG: FILE.png"},
        {{"--frames", "5", "--snapshot", "2:folder.png/.png"},
         "--snapshot '2:folder.png/.png': cannot write 'folder.png/.png': No such file or directory"},
        {{"--frames", "5", "--gif", "solve:s.gif"}, "--gif 'solve:s.gif': only with --solve F"},
        {{"--frames", "5", "--gif", "moves:s.gif"}, "--gif 'moves:s.gif': only with --moves SEQ or --scramble SEED"},
        {{"--frames", "5", "--gif", "1-x:s.gif"},
         "--gif '1-x:s.gif': last frame 'x' is not a whole number from 1 to 10000000 (or end)"},
        {{"--frames", "0", "--snapshot", "end:e.png"}, "--snapshot 'end:e.png': --frames 0 runs no frame"},
        {{"--frames", "5", "--key", "0:esc", "--snapshot", "end:e.png"},
         "--snapshot 'end:e.png': --key '0:esc' ends the run before frame 1"},
        {{"--frames", "5", "--snapshot", "1:v.png", "--view", "30"},
         "--view '30': expected YAW,PITCH in degrees, at most one decimal (as a page link's view=)"},
        {{"--frames", "5", "--snapshot", "1:v.png", "--view", "30,"},
         "--view '30,': expected YAW,PITCH in degrees, at most one decimal (as a page link's view=)"},
        {{"--frames", "5", "--snapshot", "1:v.png", "--view", ",20"},
         "--view ',20': expected YAW,PITCH in degrees, at most one decimal (as a page link's view=)"},
        {{"--frames", "5", "--snapshot", "1:v.png", "--view", "1.25,0"},
         "--view '1.25,0': expected YAW,PITCH in degrees, at most one decimal (as a page link's view=)"},
        {{"--frames", "5", "--snapshot", "1:v.png", "--view", "12345,0"},
         "--view '12345,0': expected YAW,PITCH in degrees, at most one decimal (as a page link's view=)"},
        {{"--frames", "5", "--snapshot", "1:v.png", "--view", "+1,0"},
         "--view '+1,0': expected YAW,PITCH in degrees, at most one decimal (as a page link's view=)"},
        {{"--frames", "5", "--snapshot", "1:v.png", "--view", "1e1,0"},
         "--view '1e1,0': expected YAW,PITCH in degrees, at most one decimal (as a page link's view=)"},
        {{"--frames", "5", "--snapshot", "1:v.png", "--view", "30,20,1"},
         "--view '30,20,1': expected YAW,PITCH in degrees, at most one decimal (as a page link's view=)"},
        {{"--frames", "5", "--snapshot", "1:v.png", "--view", ".5,0"},
         "--view '.5,0': expected YAW,PITCH in degrees, at most one decimal (as a page link's view=)"},
        {{"--frames", "5", "--snapshot", "1:v.png", "--view", "5.,0"},
         "--view '5.,0': expected YAW,PITCH in degrees, at most one decimal (as a page link's view=)"},
        {{"--frames", "5", "--snapshot", "1:v.png", "--view", "1,2", "--view", "1,2"},
         "--view '1,2': --view given more than once"},
        {{"--frames", "5", "--view", "30,20"}, "--view: only with --snapshot, --gif or --video, whose pictures it turns"},
        {{"--frames", "5", "--snapshot", "2:a.png", "--snapshot", "4:b.png", "--snapshot", "3:./a.png"},
         "--snapshot '3:./a.png': writes the same file as --snapshot '2:a.png'"},
        {{"--frames", "5", "--snapshot", "2:a.png", "--snapshot", "2:a.png"},
         "--snapshot '2:a.png': writes the same file as --snapshot '2:a.png'"},
        {{"--frames", "5", "--diagram", "0:d.svg"},
         "--diagram '0:d.svg': frame 0 is not from 1 to --frames 5"},
        {{"--frames", "5", "--diagram", "6:d.svg"},
         "--diagram '6:d.svg': frame 6 is not from 1 to --frames 5"},
        {{"--frames", "5", "--diagram", "1:"},
         "--diagram '1:': expected N:FILE.svg"},
        {{"--frames", "5", "--diagram", "x:d.svg"},
         "--diagram 'x:d.svg': frame 'x' is not a whole number from 0 to 10000000"},
        {{"--frames", "5", "--diagram", "1:missing/d.svg"},
         "--diagram '1:missing/d.svg': cannot write 'missing/d.svg': No such file or directory"},
        {{"--frames", "5", "--key", "2:esc", "--diagram", "3:d.svg"},
         "--diagram '3:d.svg': frame 3 comes after --key '2:esc', which ends the run after frame 2"},
        {{"--frames", "5", "--diagram", "2:same.svg", "--diagram", "3:./same.svg"},
         "--diagram '3:./same.svg': writes the same file as --diagram '2:same.svg'"},
        {{"--frames", "5", "--snapshot", "3:same.svg"},
         "--snapshot '3:same.svg': 'same.svg' is an SVG name; --snapshot writes a PNG: FILE.png"},
        {{"--frames", "5", "--palette", "grey"},
         "--palette 'grey': no such palette (described, distinct)"},
        {{"--frames", "5", "--palette", "distinct", "--palette", "described"},
         "--palette 'described': --palette given more than once"},
};

// Runs the test in a fresh empty folder of its own and goes back after it.
class InEmptyFolder : public testing::Test {
protected:
    // An ASSERT that fails in here leaves SetUp at once; googletest then skips the test's body but
    // still calls TearDown.
    void SetUp() override
    {
        // A writable array and not a pointer to a literal, because mkdtemp overwrites the six X's
        // with the name it made.
        char name[] = "/tmp/vantor-options-test-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(name));
        // Stored before chdir, so that TearDown knows which folder to remove even when entering it
        // fails.
        folder = name;
        // The working folder belongs to the whole process. The relative names in Refusals, such as
        // shot.png and missing/shot.png, resolve here, which makes the expected "No such file or
        // directory" independent of where the tests were started.
        ASSERT_EQ(0, chdir(folder.c_str()));
    }
    // Leaves the folder first and then removes it. The process ends up in the root folder, so
    // tests that run later in it cannot count on relative names; the ones that write outputs build
    // their paths from TempDir.
    void TearDown() override
    {
        EXPECT_EQ(0, chdir("/"));
        // This is a check as well as a clean-up: rmdir removes an empty folder and fails on one
        // that still holds something.
        EXPECT_EQ(0, rmdir(folder.c_str())) << "files left in " << folder;
    }
    // An absolute path, so it stays valid for listing and removing whatever the working folder is.
    std::string folder;
};

// The names in a folder, . and .. left out.
static std::vector<std::string> FolderEntries(const std::string& path)
{
    // The names come in the order the system hands them out, unsorted, which is enough for a
    // comparison with an empty list. A folder that cannot be opened gives an empty list too.
    std::vector<std::string> names;
    if (DIR* dir = opendir(path.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            // Copied into a string, because the entry belongs to the open folder and a later
            // readdir may overwrite it.
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        // Inside the if, since there is a handle to close only when opendir gave one.
        closedir(dir);
    }
    return names;
}

using ReplayRefusals = InEmptyFolder;

// All rows share one folder and the checks do not stop the loop, so one run reports every row that
// is off. A file that a row left would stay for the rows after it and fail them as well; the first
// failure is then the one to look at.
TEST_F(ReplayRefusals, EachIsExactlyItsOneLineAndLeavesNoFile)
{
    for (const Refusal& c : Refusals) {
        // Made anew for each row, since a refused parse may already have filled in the options
        // that came before the bad word.
        ReplayOptions options;
        std::string error;
        EXPECT_FALSE(Parse(c.words, options, error)) << c.message;
        // The whole text is compared, cuts included. An argument of 81 ones is quoted as 80 and
        // three dots. In the long --moves row the quoted argument keeps 80 characters in all,
        // "(1," and 77 sevens, while the number named at the end of the message is cut to 80
        // sevens by itself.
        EXPECT_EQ(c.message, error);
        // Tested apart from the equality above, so that a line break fails even if the table's own
        // message had the same one in it.
        EXPECT_EQ(std::string::npos, error.find('\n')) << c.message;
        // Looked at after each row and not once at the end, which ties a leftover file to the
        // command line that made it. Rows such as the good 1:shot.png followed by the bad key 0:zz
        // are the ones that could leave one.
        EXPECT_EQ(std::vector<std::string>{}, FolderEntries(folder)) << c.message;
    }
}

// Keys alone keep their meaning, commas and all; any other text with a
// bracket, comma or slash is the notation, each key with its column.
TEST(ReplayOptions, MovesComeAsKeysOrInTheNotation)
{
    // The same digits can mean two things. "1,4" holds nothing but keys and a comma, so it is the
    // keys 1 and 4; the brackets in "(1,4)" make it the notation, a first turn of 1 and a second
    // of 4, which becomes one key 2 and four keys 4. "1,0" is the notation without brackets,
    // because 0 is no key. A first turn of 1 gives key 2 and of -1 key 1, a second turn of 1 gives
    // key 4 and of -1 key 5, a slash gives key 3, and a turn of 0 gives none.
    const struct {
        const char* value;
        const char* keys;
        // One column for each key, counted from 1, and empty when the value was plain keys. All
        // keys of one pair carry the column where the pair begins: in "(1,0)/(-1,-1)/" the second
        // pair starts at column 7 and yields two keys, hence 7 twice, and the last slash is column
        // 14.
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
        // The keys and their columns are separate lists that must stay in step, so both are
        // compared for every value.
        EXPECT_EQ(c.keys, options.Moves) << c.value;
        EXPECT_EQ(c.columns, options.MoveColumns) << c.value;
    }
}

// getopt keeps its place between calls; every parse starts from the first word.
// The video's frames and --every, after the snapshots and the GIF.
TEST(ReplayOptions, AVideoTakesItsRangeAndEveryAfterTheGif)
{
    // As with the GIF, the video's path must lie in a folder that can be written, and the prefix
    // is cut off before comparing.
    const std::string dir = testing::TempDir();
    ReplayOptions options;
    std::string error;
    // One --every serves both moving outputs wherever it stands: it comes after --video and before
    // --gif here, and both end with a step of 4 while the snapshot keeps 1. The kinds decide the
    // order again, so the video is last although it was given first.
    ASSERT_TRUE(Parse({"--frames", "30", "--video", "2-29:" + dir + "v.webm", "--every", "4", "--gif",
                       "1-9:" + dir + "g.gif", "--snapshot", "3:" + dir + "a.png", "--scale", "0.5"},
                      options, error))
        << error;
    std::string list;
    for (const ReplayOutput& o : options.Outputs)
        list += std::string(KindOf(o).Option) + " " + std::to_string(o.First) + "-" + std::to_string(o.Last) + "/" +
                std::to_string(o.Every) + " " + o.Path.substr(dir.size()) + "; ";
    EXPECT_EQ("--snapshot 3-3/1 a.png; --gif 1-9/4 g.gif; --video 2-29/4 v.webm; ", list);
    // FindVideo gives null when there is no video, so this shows that the entry listed above can
    // also be found by its kind.
    ASSERT_NE(nullptr, FindVideo(options));
    // An exact comparison is fine here, because 0.5 has an exact binary form.
    EXPECT_EQ(0.5, options.Scale);
}

// The first parse stops at --bogus, its third word, with --demo still unread. If the second went
// on from that place it would pass over its own --demo, and the two checks at the end would show
// it. Both parses must therefore stay in one test and in this order.
TEST(ReplayOptions, ASecondParseStartsAfresh)
{
    ReplayOptions first, second;
    std::string error;
    EXPECT_FALSE(Parse({"--frames", "5", "--bogus", "--demo"}, first, error));
    EXPECT_TRUE(Parse({"--demo", "--frames", "7"}, second, error)) << error;
    EXPECT_TRUE(second.Demo);
    EXPECT_EQ(7, second.Frames);
}

TEST(ReplayOptions, SolveAndScrambleTakeTheirValues)
{
    // The rows sit at the edges of what is accepted and have refused neighbours in Refusals.
    // --solve 9 with --frames 10 leaves frame 10 to solve in, while --solve 10 does not; esc after
    // frame 4 leaves frame 4 to a solution from 3; one frame is enough for a scramble. 86400
    // seconds is the longest time taken. Leading zeros do not count against the size of a seed: a
    // hundred of them before the largest 64-bit number still give that number.
    struct Case {
        std::vector<std::string> words;
        // -1 when there is no --solve. Zero cannot serve for that, as --solve 0 is a valid
        // request.
        long solveFrom;
        bool optimal;
        // Needed beside the seed, since the seed is also 0 when no scramble was asked for and 0
        // lies in the range the parser accepts.
        bool scramble;
        uint64_t seed;
        // 60 unless --optimal brings a value of its own. The default is there even in the rows
        // without --optimal, so this field alone does not tell whether it was given.
        double seconds;
    } cases[] = {
        {{"--frames", "3000", "--solve", "2000", "--optimal"}, 2000, true, false, 0, 60},
        {{"--solve", "0", "--optimal=10"}, 0, true, false, 0, 10},
        {{"--solve", "0", "--optimal=0.5"}, 0, true, false, 0, 0.5},
        {{"--solve", "0", "--optimal=86400"}, 0, true, false, 0, 86400},
        {{"--solve", "0"}, 0, false, false, 0, 60},
        {{"--scramble", "18446744073709551615"}, -1, false, true, UINT64_MAX, 60},
        {{"--scramble=42", "--solve=7", "--key", "0:m"}, 7, false, true, 42, 60},
        {{"--frames", "5"}, -1, false, false, 0, 60},
        {{"--frames", "10", "--solve", "9"}, 9, false, false, 0, 60},
        {{"--frames", "9", "--key", "4:esc", "--solve", "3"}, 3, false, false, 0, 60},
        {{"--frames", "1", "--scramble", "5"}, -1, false, true, 5, 60},
        {{"--scramble", "000000000000000000001"}, -1, false, true, 1, 60},
        {{"--scramble", std::string(100, '0') + "18446744073709551615"}, -1, false, true, UINT64_MAX, 60},
    };
    for (Case& c : cases) {
        ReplayOptions options;
        std::string error;
        // Ends the test at the first row refused, because the fields of a failed parse would say
        // nothing about the values checked below.
        ASSERT_TRUE(Parse(c.words, options, error)) << c.words[0] << ": " << error;
        EXPECT_EQ(c.solveFrom, options.SolveFrom) << c.words[0];
        EXPECT_EQ(c.optimal, options.Optimal) << c.words[0];
        EXPECT_EQ(c.scramble, options.Scramble) << c.words[0];
        EXPECT_EQ(c.seed, options.ScrambleSeed) << c.words[0];
        // Labelled with the last word, unlike the checks above: in the rows with --optimal that is
        // where it stands, and several of them begin with the same --solve.
        EXPECT_EQ(c.seconds, options.OptimalSeconds) << c.words.back();
    }
}

// Ranges by name: to the run's end, the moves' and the solution's frames
// (found out by the run), the run's last frame when --frames or esc bounds it.
TEST(ReplayOptions, NamedRangesAndTheView)
{
    // Each row has an output, so each needs a path that the parse finds writable.
    const std::string dir = testing::TempDir();
    // "5-" and "5-end" are the same range. The upper-case e.PNG passes as a PNG name, so the case
    // of an extension does not matter.
    const struct {
        std::vector<std::string> words;
        OutputRange range;
        // An open range keeps its end at MaxReplayFrames and is not cut to the 30 frames of the
        // run. The moves' and the solution's frames stay UnknownFrame after the parse. A snapshot
        // at the end gets the earlier of the two bounds: 30 from --frames alone, 12 when esc comes
        // after frame 12, and UnknownFrame when moves alone set the length.
        long first, last;
    } cases[] = {
        {{"--frames", "30", "--gif", "5-:" + dir + "x.gif"}, OutputRange::Frames, 5, MaxReplayFrames},
        {{"--frames", "30", "--gif", "5-end:" + dir + "x.gif"}, OutputRange::Frames, 5, MaxReplayFrames},
        {{"--moves", "12", "--gif", "moves:" + dir + "x.gif"}, OutputRange::Moves, UnknownFrame, UnknownFrame},
        {{"--scramble", "3", "--gif", "moves:" + dir + "x.gif"}, OutputRange::Moves, UnknownFrame, UnknownFrame},
        {{"--solve", "0", "--gif", "solve:" + dir + "x.gif"}, OutputRange::Solution, UnknownFrame, UnknownFrame},
        {{"--frames", "30", "--snapshot", "end:" + dir + "e.PNG"}, OutputRange::RunEnd, 30, 30},
        {{"--frames", "30", "--key", "12:esc", "--snapshot", "end:" + dir + "e.png"}, OutputRange::RunEnd, 12, 12},
        {{"--moves", "1", "--snapshot", "end:" + dir + "e.png"}, OutputRange::RunEnd, UnknownFrame, UnknownFrame},
    };
    for (const auto& c : cases) {
        ReplayOptions options;
        std::string error;
        // The fourth word labels a failure, so a new row must have at least four words.
        ASSERT_TRUE(Parse(c.words, options, error)) << c.words[3] << ": " << error;
        // Must stop the test when it fails, because Outputs[0] is read right after it.
        ASSERT_EQ(1u, options.Outputs.size());
        EXPECT_EQ(c.range, options.Outputs[0].Range) << c.words[3];
        EXPECT_EQ(c.first, options.Outputs[0].First) << c.words[3];
        EXPECT_EQ(c.last, options.Outputs[0].Last) << c.words[3];
    }
    // The view is parsed by itself, apart from the table, since it belongs to the options as a
    // whole and not to one output.
    ReplayOptions options;
    std::string error;
    // The value begins with a minus and is still taken as the angles and not as an option, because
    // --view claims the word that follows it.
    ASSERT_TRUE(Parse({"--frames", "3", "--snapshot", "1:" + dir + "v.png", "--view", "-30.5,20"}, options, error))
        << error;
    EXPECT_TRUE(options.View);
    // -30.5 has an exact float form, so it can be compared without a tolerance; one decimal such
    // as 0.1 could not be relied on in the same way unless both sides were rounded to float alike.
    EXPECT_EQ(-30.5f, options.ViewYaw);
    EXPECT_EQ(20.0f, options.ViewPitch);
}
