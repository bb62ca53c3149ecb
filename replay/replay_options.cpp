// replay_options.cpp -- parsing and checking the replay's command line
//
// One table holds every option: its name, the form of its value, its parser
// and its line of --help. getopt_long does the splitting, with its own
// messages off, so that every refusal has the replay's one-line form.
#include "replay/replay_options.h"

#include <getopt.h>     // getopt_long, optind, optarg, optopt, opterr

#include <algorithm>    // stable_sort: keys and snapshots by frame; find_if
#include <cstdio>       // printf: the usage
#include <cstdlib>      // strtod: the --scale value, once its form is checked
#include <initializer_list>   // the move keys, one by one
#include <iterator>     // size: rows of the option table

#include "model/palette.h"     // PaletteTable: --palette
#include "moves/notation.h"
#include "replay/error_line.h"     // EchoedText, CharacterAt: what a message repeats of an argument
#include "replay/gif_writer.h"     // MaxGifEvery
#include "replay/output_path.h"
#include "replay/video_writer.h"    // the containers and their encoders

// ---- the output files ----

const OutputKindRow ReplayOutputKinds[] = {
    // option       its first frame  holds the run  "is beyond" --frames  the run ended before     names           format   from the pieces
    {"--snapshot",  "frame",         true,          false,                "the snapshot's frame",   ".png",         "a PNG"},
    {"--gif",       "first frame",   false,         true,                 "the GIF's first frame",  ".gif",         "a GIF"},
    {"--diagram",   "frame",         true,          false,                "the diagram's frame",    ".svg",         "an SVG", true},
    {"--video",     "first frame",   false,         true,                 "the video's first frame", ".webm or .mp4", "a video"},
};

// The kind's number is used as the row's index, so the rows of ReplayOutputKinds must stand in the
// order of OutputKind. A new kind needs its row at the same place, or messages and extension
// checks take another kind's words.
const OutputKindRow& KindOf(const ReplayOutput& output)
{
    return ReplayOutputKinds[static_cast<int>(output.Kind)];
}

// Frames are counted from First in steps of Every, with First itself taken. First 10, Last 20 and
// Every 3 give 10, 13, 16 and 19. Every must be above 0 for the remainder; a GIF or video gets its
// Every in SetDefaults, so this is for options that ParseReplayOptions has finished.
bool OutputTakes(const ReplayOutput& output, long frame)
{
    return frame >= output.First && frame <= output.Last && (frame - output.First) % output.Every == 0;
}

// The frame OutputTakes will next say yes to, strictly later than after, or 0 when there is none.
// 0 can mean none because frames count from 1. Like OutputTakes, it needs an Every above 0.
long NextFrameTaken(const ReplayOutput& output, long after)
{
    if (after < output.First)
        return output.First;
    // The division rounds down to the last step at or before after, and the 1 goes on to the next.
    // With First 10, Every 3 and Last 20, after 12 gives 10 + (2 / 3 + 1) * 3 = 13, and after 19
    // gives 22, which is past Last and becomes 0.
    const long next = output.First + ((after - output.First) / output.Every + 1) * output.Every;
    return next <= output.Last ? next : 0;
}

// The table's last column decides: the --diagram row alone sets it, as a diagram is made from the
// pieces' positions and not from a drawn picture.
bool ReadsPicture(const ReplayOutput& output)
{
    return !KindOf(output).FromPieces;
}

// The result points into options.Outputs, so it holds until an output is added or the list is
// sorted. For the GIF and the video the first match is the sole one, since ParseRunOutput refuses
// a second.
static const ReplayOutput* FindOutput(const ReplayOptions& options, OutputKind kind)
{
    for (const ReplayOutput& output : options.Outputs)
        if (output.Kind == kind)
            return &output;
    return nullptr;
}

// nullptr means that --gif was not given, which CheckRequired relies on.
const ReplayOutput* FindGif(const ReplayOptions& options)
{
    return FindOutput(options, OutputKind::Gif);
}

const ReplayOutput* FindVideo(const ReplayOptions& options)
{
    return FindOutput(options, OutputKind::Video);
}

static std::string Quoted(const std::string& text)
{
    return "'" + EchoedText(text) + "'";
}

// Uses the argument as it was typed, not the parsed fields, so a refusal shows what the user
// wrote, as in --gif '1-20:a.gif'.
std::string OutputName(const ReplayOutput& output)
{
    return std::string(KindOf(output).Option) + " " + Quoted(output.Argument);
}

// Digits only, no sign or blanks; checked against the limit digit by digit.
static bool ParseCount(const std::string& text, long& value)
{
    // Without this an empty text would run through the loop untouched and count as 0.
    if (text.empty())
        return false;
    long parsed = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        parsed = parsed * 10 + (c - '0');
        // Tested after each digit, so that parsed is at most MaxReplayFrames before the next
        // multiplication by ten. A long row of digits is refused here before it can overflow the
        // long.
        if (parsed > MaxReplayFrames)
            return false;
    }
    // Written on success alone: after a refusal the caller's variable still holds its mark for
    // "not given", such as the negative Frames.
    value = parsed;
    return true;
}

// The common end of the refusals about counts. The defaults are the range ParseCount itself
// accepts; a caller with a narrower range passes its own bounds, as ParseEvery does with 1 and
// MaxGifEvery.
static std::string CountRangeText(long from = 0, long to = MaxReplayFrames)
{
    return "not a whole number from " + std::to_string(from) + " to " + std::to_string(to);
}

// At the first separator, so the right part may hold more of them.
static bool SplitAt(const std::string& text, char separator, std::string& left, std::string& right)
{
    // The first separator matters for values such as "5::", which splits into "5" and ":", so the
    // colon can be sent as a key. A path may hold colons for the same reason. Without a separator,
    // left and right stay as they were.
    const size_t at = text.find(separator);
    if (at == std::string::npos)
        return false;
    left = text.substr(0, at);
    right = text.substr(at + 1);
    return true;
}

// One character, delivered as it is (also one without a command), or "esc".
static bool ParseKeyCode(const std::string& text, unsigned char& code)
{
    // Tested ahead of the length, which would otherwise refuse these three characters.
    if (text == "esc") {
        code = EscKeyCode;
        return true;
    }
    // The size is in bytes: an empty key is refused, and so is a character that UTF-8 writes in
    // two or more bytes.
    if (text.size() != 1)
        return false;
    code = static_cast<unsigned char>(text[0]);
    return true;
}

// Digits with at most one decimal point among them: no sign, exponent or blank.
static bool IsPlainDecimal(const std::string& text)
{
    // Taking out the first point leaves text that must be digits alone. "0.5", ".5" and "5." pass;
    // "." fails because no digit is left, and "1.2.3" because its second point is still there.
    // This goes before strtod, which would also read "inf", "1e3", "0x10" and leading blanks.
    const size_t point = text.find('.');
    const std::string digits = point == std::string::npos ? text : text.substr(0, point) + text.substr(point + 1);
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
}

// ---- the parsers: each takes one option's value, or says why not ----

static bool ParseFrames(const std::string& value, ReplayOptions& options, std::string& reason)
{
    // A negative Frames is the mark for "not given". 0 is a real value here, a run without a
    // frame, so it cannot serve as the mark.
    if (options.Frames >= 0) {
        reason = "--frames given more than once";
        return false;
    }
    if (!ParseCount(value, options.Frames)) {
        reason = CountRangeText();
        return false;
    }
    return true;
}

// Takes no value and cannot fail; the unused parameters are there to fit OptionParser. Giving the
// option twice changes nothing.
static bool ParseDemo(const std::string&, ReplayOptions& options, std::string&)
{
    options.Demo = true;
    return true;
}

// "16:p" becomes a key with AfterFrames 16 and Code 'p'. Whether frame 16 lies within the run is
// checked later in CheckFrameRanges, since --frames may stand further right on the command line.
static bool ParseKey(const std::string& value, ReplayOptions& options, std::string& reason)
{
    std::string frame, key;
    // The third field keeps the whole value, which later refusals repeat as the key's argument.
    ReplayKey entry{0, 0, value};
    if (!SplitAt(value, ':', frame, key)) {
        reason = "expected N:C";
        return false;
    }
    if (!ParseCount(frame, entry.AfterFrames)) {
        reason = "frame " + Quoted(frame) + " is " + CountRangeText();
        return false;
    }
    if (!ParseKeyCode(key, entry.Code)) {
        reason = "unknown key " + Quoted(key) + " (one character or esc)";
        return false;
    }
    // Appended in the order given. That order decides between keys at the same frame, both in
    // CheckAfterEsc and in the stable sort of SortByFrame.
    options.Keys.push_back(entry);
    return true;
}

// Compares with the viewer's own key constants, not with the characters '1' to '5', so the
// accepted set follows those constants. The cast makes both sides unsigned char, free of sign
// trouble for bytes above 127.
static bool IsMoveKey(char c)
{
    for (unsigned char key : {UpperPlusKey, UpperMinusKey, RevolveKey, BottomPlusKey, BottomMinusKey}) {
        if (static_cast<unsigned char>(c) == key)
            return true;
    }
    return false;
}

// The keys 1 to 5; blanks and commas between them are dropped.
static bool ParseMoveKeys(const std::string& value, ReplayOptions& options, std::string& reason)
{
    for (size_t at = 0; at < value.size(); at++) {
        const char c = value[at];
        if (c == ' ' || c == '\t' || c == ',')
            continue;
        if (!IsMoveKey(c)) {
            // Drops the keys read before the bad character: for "12x" the 1 and the 2 are already
            // in Moves.
            options.Moves.clear();
            reason = Quoted(CharacterAt(value, at)) + " is not a move key (1 to 5, blanks or commas between)";
            return false;
        }
        options.Moves += c;
    }
    // A value of blanks and commas alone gets here. It has to be refused, because an empty Moves
    // means elsewhere that --moves was not given.
    if (options.Moves.empty()) {
        reason = "no move key (1 to 5) in it";
        return false;
    }
    return true;
}

// (x,y) turns and / revolves, each key with the column it came from.
static bool ParseMoveNotation(const std::string& value, ReplayOptions& options, std::string& reason)
{
    NotationMoves moves;
    // ReadNotation fills in the reason itself, so it goes to the user unchanged.
    if (!ReadNotation(value, moves, reason))
        return false;
    // The same rule as in ParseMoveKeys: Moves must not stay empty after --moves was accepted, or
    // the later checks would take it as not given.
    if (moves.Keys.empty()) {
        reason = "no move in it";
        return false;
    }
    // Keys and columns are stored together, after both tests, so a refused value leaves neither
    // behind. ParseMoveKeys does not touch MoveColumns.
    options.Moves = moves.Keys;
    options.MoveColumns = moves.Columns;
    return true;
}

// The move keys' own form holds the keys 1 to 5, blanks and commas alone, and
// keeps its meaning: "1,4" is the keys 1 and 4 (the turn is "(1,4)"). Any
// other text with a bracket, a comma or a slash is the notation.
static bool IsMoveNotation(const std::string& value)
{
    // Both tests must hold. "1,4" has nothing outside the keys' own characters and goes to
    // ParseMoveKeys, while "(1,4)", "1/4" and "1,0" go to the notation, the last because 0 is no
    // move key. "3 x" has no bracket, comma or slash, so ParseMoveKeys gets it and names the x.
    return value.find_first_not_of("12345 \t,") != std::string::npos &&
           value.find_first_of("(),/") != std::string::npos;
}

// Moves that are not empty serve as the mark for "already given". This works because both parsers
// refuse a value that yields no key.
static bool ParseMoves(const std::string& value, ReplayOptions& options, std::string& reason)
{
    if (!options.Moves.empty()) {
        reason = "--moves given more than once";
        return false;
    }
    return IsMoveNotation(value) ? ParseMoveNotation(value, options, reason) : ParseMoveKeys(value, options, reason);
}

// Outputs of one frame keep the order given, ahead of the GIF; the GIF and the video come last.
static bool HoldsFrames(const ReplayOutput& output)
{
    return output.Kind == OutputKind::Gif || output.Kind == OutputKind::Video;
}

// An output of one frame goes in before the first GIF or video, or at the end when there is none;
// a GIF or video is appended. The checks walk the list in this order, so it decides which of
// several faults is reported, until SortByFrame arranges it anew.
static void AddOutput(ReplayOptions& options, const ReplayOutput& output)
{
    std::vector<ReplayOutput>& outputs = options.Outputs;
    const auto run = std::find_if(outputs.begin(), outputs.end(), HoldsFrames);
    outputs.insert(HoldsFrames(output) ? outputs.end() : run, output);
}

// N:FILE (a snapshot also end:FILE): an output of one frame.
static bool ParseFrameOutput(OutputKind kind, const char* form, const std::string& value, ReplayOptions& options,
                             std::string& reason)
{
    std::string frame;
    // The fields after the kind are First, Last, Every, Path and Argument. Every is 1 from the
    // start, since --every does not apply to a single frame and OutputTakes divides by it.
    ReplayOutput output{kind, 0, 0, 1, "", value};
    // The path is split straight into the output. An empty one, as in "16:", is refused here
    // together with a missing colon.
    if (!SplitAt(value, ':', frame, output.Path) || output.Path.empty()) {
        reason = std::string("expected ") + form;
        return false;
    }
    // The word end is for snapshots alone; for a diagram it falls through to ParseCount and is
    // refused as a frame number. The frame is not known yet, so First gets the UnknownFrame mark,
    // which SetDefaults replaces if the options fix the run's last frame.
    if (kind == OutputKind::Snapshot && frame == "end") {
        output.First = UnknownFrame;
        output.Range = OutputRange::RunEnd;
    } else if (!ParseCount(frame, output.First)) {
        // Frame 0 passes this test, as ParseCount accepts it; CheckFrameRanges refuses it later
        // with the option's own wording.
        reason = "frame " + Quoted(frame) + " is " + CountRangeText();
        return false;
    }
    output.Last = output.First;
    AddOutput(options, output);
    return true;
}

static bool ParseSnapshot(const std::string& value, ReplayOptions& options, std::string& reason)
{
    return ParseFrameOutput(OutputKind::Snapshot, "N:FILE.png or end:FILE.png", value, options, reason);
}

// A-B, A-, A-end (to the run's last frame), moves: or solve: before the
// output's path; expected names the forms in the message.
static bool ParseRangeOutput(const std::string& value, const char* expected, ReplayOutput& output,
                             std::string& reason)
{
    // "10-20:a.gif" splits at the colon into the range "10-20" and the path "a.gif", then the
    // range at its dash into "10" and "20". The colon goes first, so dashes in the path do no
    // harm.
    std::string range, first, last;
    const bool split = SplitAt(value, ':', range, output.Path) && !output.Path.empty();
    // The names are tried before the split at the dash, which they do not have. Their frames
    // depend on how the run goes, so both ends get the UnknownFrame mark and the frame checks pass
    // over them.
    if (split && (range == "moves" || range == "solve")) {
        output.First = output.Last = UnknownFrame;
        output.Range = range == "moves" ? OutputRange::Moves : OutputRange::Solution;
        return true;
    }
    if (!split || !SplitAt(range, '-', first, last)) {
        reason = std::string("expected ") + expected;
        return false;
    }
    // Frame 0 is refused at once here. CheckFrameRanges counts on this: a GIF or video that fails
    // there can have failed only by starting after --frames.
    if (!ParseCount(first, output.First) || output.First < 1) {
        reason = "first frame " + Quoted(first) + " is " + CountRangeText(1);
        return false;
    }
    // "5-" leaves last empty and means the same as "5-end". The largest frame number stands for
    // the open end, so OutputTakes needs no separate case for it.
    if (last.empty() || last == "end") {
        output.Last = MaxReplayFrames;  // the run ends first
    } else if (!ParseCount(last, output.Last) || output.Last < output.First) {
        // The range in the message starts at the first frame: for "20-10" it says that '10' is not
        // a whole number from 20 up.
        reason = "last frame " + Quoted(last) + " is " + CountRangeText(output.First) + " (or end)";
        return false;
    }
    return true;
}

// An output of a range of the run, given once: its range and path into output.
static bool ParseRunOutput(const std::string& value, const char* expected, const ReplayOptions& options,
                           ReplayOutput& output, std::string& reason)
{
    // Tested before the value is read, so a second --gif is refused as a repeat even if its value
    // has a fault too. The output reaches the list through AddOutput in the caller, after all of
    // its value has been accepted.
    if (FindOutput(options, output.Kind) != nullptr) {
        reason = std::string(KindOf(output).Option) + " given more than once";
        return false;
    }
    return ParseRangeOutput(value, expected, output, reason);
}

// Its Every is --every's, once every option is in.
static bool ParseGif(const std::string& value, ReplayOptions& options, std::string& reason)
{
    ReplayOutput gif{OutputKind::Gif, 0, 0, 0, "", value};
    if (!ParseRunOutput(value, "A-B:FILE.gif, A-:FILE.gif, moves:FILE.gif or solve:FILE.gif", options, gif, reason))
        return false;
    AddOutput(options, gif);
    return true;
}

// The container from the path's ending, its encoder looked up now: a video
// that the installed libraries cannot make is refused before any frame.
static bool ParseVideo(const std::string& value, ReplayOptions& options, std::string& reason)
{
    ReplayOutput video{OutputKind::Video, 0, 0, 0, "", value};
    if (!ParseRunOutput(value, "A-B:FILE.webm or A-B:FILE.mp4 (or A-, moves:, solve:)", options, video, reason))
        return false;
    const VideoContainer* container = VideoContainerOf(video.Path);
    // The path itself is there, as ParseRunOutput has made sure; what failed is its ending, so the
    // message shows the two forms that name a container.
    if (container == nullptr) {
        reason = "expected A-B:FILE.webm or A-B:FILE.mp4";
        return false;
    }
    // HasVideoEncoder gives the reason itself on a refusal. The video joins the outputs after
    // this, so a refused one is not left in the list.
    if (!HasVideoEncoder(*container, reason))
        return false;
    AddOutput(options, video);
    return true;
}

// An Every of 0 means "not given", which is why 0 is refused as a value. SetDefaults copies the
// number into the GIF and the video, so --every may stand before or after them on the command
// line.
static bool ParseEvery(const std::string& value, ReplayOptions& options, std::string& reason)
{
    if (options.Every > 0) {
        reason = "--every given more than once";
        return false;
    }
    if (!ParseCount(value, options.Every) || options.Every < 1 || options.Every > MaxGifEvery) {
        // ParseCount may already have stored a number that is out of range, such as one above
        // MaxGifEvery; this puts back the mark for "not given".
        options.Every = 0;
        reason = CountRangeText(1, MaxGifEvery);
        return false;
    }
    return true;
}

// A Scale of 0 means "not given". Text of the wrong form becomes -1, so a bad form and a bad size
// meet in one refusal: "0.5" and "1.0" pass, while "0", "1.01" and "1e-1" do not.
static bool ParseScale(const std::string& value, ReplayOptions& options, std::string& reason)
{
    if (options.Scale > 0.0) {
        reason = "--scale given more than once";
        return false;
    }
    const double scale = IsPlainDecimal(value) ? strtod(value.c_str(), nullptr) : -1.0;
    if (!(scale > 0.0 && scale <= 1.0)) {
        reason = "not a decimal number above 0 and at most 1";
        return false;
    }
    options.Scale = scale;
    return true;
}

static bool ParseDiagram(const std::string& value, ReplayOptions& options, std::string& reason)
{
    return ParseFrameOutput(OutputKind::Diagram, "N:FILE.svg", value, options, reason);
}

// FindPalette's result is stored directly: a negative one is both its "no such name" and the mark
// for "not given". The refusal lists the names from PaletteNames, so this text needs no change
// when a palette is added.
static bool ParsePalette(const std::string& value, ReplayOptions& options, std::string& reason)
{
    if (options.Palette >= 0) {
        reason = "--palette given more than once";
        return false;
    }
    options.Palette = FindPalette(value.c_str());
    if (options.Palette < 0) {
        reason = "no such palette (" + PaletteNames() + ")";
        return false;
    }
    return true;
}

// A negative SolveFrom means "not given", as 0 is a real value: solve at the first rest from the
// start on.
static bool ParseSolve(const std::string& value, ReplayOptions& options, std::string& reason)
{
    if (options.SolveFrom >= 0) {
        reason = "--solve given more than once";
        return false;
    }
    if (!ParseCount(value, options.SolveFrom)) {
        options.SolveFrom = -1;
        reason = CountRangeText();
        return false;
    }
    return true;
}

// The refusal in ParseOptimal spells this number out as text, so the two have to change together.
constexpr double MaxOptimalSeconds = 86400;     // a day

// --optimal alone keeps the default limit; --optimal=SECONDS sets it.
static bool ParseOptimal(const std::string& value, ReplayOptions& options, std::string& reason)
{
    // An empty value keeps the limit that is set at the moment. The option may be repeated: after
    // "--optimal=10 --optimal" the limit is still 10, and after "--optimal=10 --optimal=20" it is
    // 20.
    const double seconds = value.empty() ? options.OptimalSeconds
                           : IsPlainDecimal(value) ? strtod(value.c_str(), nullptr) : -1.0;
    if (!(seconds > 0.0 && seconds <= MaxOptimalSeconds)) {
        reason = "not a number of seconds above 0 and at most 86400";
        return false;
    }
    options.Optimal = true;
    options.OptimalSeconds = seconds;
    return true;
}

// Digits only, leading zeros too, up to the largest 64-bit value.
static bool ParseSeed(const std::string& text, uint64_t& value)
{
    if (text.empty())
        return false;
    uint64_t parsed = 0;
    for (char c : text) {
        // For a character below '0' this wraps to a huge number. That does no harm, as the test on
        // the next line looks at the character first and ends there.
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Asks whether parsed * 10 + digit would pass UINT64_MAX without computing it. The maximum
        // ends in ...1615: with 1844674407370955161 read so far, the digit 5 gives a bound equal
        // to it and passes, while 6 lowers the bound by one and is refused.
        if (c < '0' || c > '9' || parsed > (UINT64_MAX - digit) / 10)
            return false;
        parsed = parsed * 10 + digit;
    }
    value = parsed;
    return true;
}

// The seed has a flag of its own, since every 64-bit value including 0 is a valid seed and none is
// left to mean "not given".
static bool ParseScramble(const std::string& value, ReplayOptions& options, std::string& reason)
{
    if (options.Scramble) {
        reason = "--scramble given more than once";
        return false;
    }
    if (!ParseSeed(value, options.ScrambleSeed)) {
        reason = "not a whole number from 0 to " + std::to_string(UINT64_MAX);
        return false;
    }
    options.Scramble = true;
    return true;
}

// An empty text gives false, which is how ParseDegrees refuses "5." and ".5".
static bool AllDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Degrees with at most one decimal, as a page link's view=YAW,PITCH has them:
// an optional minus, 1 to 4 digits, then perhaps a point and one digit.
static bool ParseDegrees(const std::string& text, float& degrees)
{
    // The minus is taken off for the checks alone; strtod below reads the whole text with its
    // sign.
    const std::string body = !text.empty() && text[0] == '-' ? text.substr(1) : text;
    const size_t point = body.find('.');
    const std::string whole = body.substr(0, point);
    // A missing decimal counts as "0", so the one test below covers both forms. "30" and "-12.5"
    // pass; "1.25" has two decimals and "12345" too many digits before the point.
    const std::string tenth = point == std::string::npos ? "0" : body.substr(point + 1);
    if (!AllDigits(whole) || whole.size() > 4 || !AllDigits(tenth) || tenth.size() != 1)
        return false;
    degrees = static_cast<float>(strtod(text.c_str(), nullptr));    // a double made float, as the page passes it on
    return true;
}

static bool ParseView(const std::string& value, ReplayOptions& options, std::string& reason)
{
    std::string yaw, pitch;
    if (options.View) {
        reason = "--view given more than once";
        return false;
    }
    // The split is at the first comma, so a second one ends up in the pitch and ParseDegrees
    // refuses it. The yaw may already be stored when the pitch fails; View is set after both, and
    // it alone says that the angles count.
    if (!SplitAt(value, ',', yaw, pitch) || yaw.empty() || pitch.empty() || !ParseDegrees(yaw, options.ViewYaw) ||
        !ParseDegrees(pitch, options.ViewPitch)) {
        reason = "expected YAW,PITCH in degrees, at most one decimal (as a page link's view=)";
        return false;
    }
    options.View = true;
    return true;
}

// Sets the flag and no more. ParseArguments sees it after this parser returns and stops there, and
// the caller does the printing.
static bool ParseHelp(const std::string&, ReplayOptions& options, std::string&)
{
    options.Help = true;
    return true;
}

static bool ParseVersion(const std::string&, ReplayOptions& options, std::string&)
{
    options.Version = true;
    return true;
}

// ---- the option table ----

using OptionParser = bool (*)(const std::string& value, ReplayOptions& options, std::string& reason);

// The form does three jobs: it decides whether getopt_long expects a value, it appears in --help,
// and it ends the message about a missing value. Changing its first character to or from '['
// therefore changes how the option is parsed.
struct OptionRow {
    const char*  name;      // --name
    char         letter;    // -letter as well, or 0
    const char*  form;      // the value's form; nullptr: the option takes no value
    OptionParser parse;
    const char*  help;      // its line in --help
};

// The order here is the order in --help. A name may be shortened on the command line as long as
// one row alone fits: --fr is --frames, but --sc fits both --scale and --scramble and is refused.
// A new row can thus make a short form ambiguous that worked before.
constexpr OptionRow OptionTable[] = {
    {"frames",   0,   "N",            ParseFrames,   "run N frames (else as long as --moves needs)"},
    {"demo",     0,   nullptr,        ParseDemo,     "start with the demo on, as vantor does"},
    {"key",      0,   "N:C",          ParseKey,      "send key C once N frames have run; repeatable"},
    {"moves",    0,   "SEQ",          ParseMoves,    "play the moves of SEQ one after the other"},
    {"solve",    0,   "F",            ParseSolve,    "at the first rest after F frames, print the solution and play it"},
    {"optimal",  0,   "[=SECONDS]",   ParseOptimal,  "with --solve: the shortest solution, searched up to SECONDS (60)"},
    {"scramble", 0,   "SEED",         ParseScramble, "play from the start the moves to a random position"},
    {"snapshot", 0,   "N:FILE.png",   ParseSnapshot, "write the picture of frame N as PNG; repeatable"},
    {"gif",      0,   "A-B:FILE.gif", ParseGif,      "write frames A to B as a looping animated GIF"},
    {"video",    0,   "A-B:FILE.webm", ParseVideo,   "write frames A to B as VP9 video (FILE.mp4: H.264)"},
    {"every",    0,   "K",            ParseEvery,    "keep every K-th frame in the GIF and video (default 1)"},
    {"scale",    0,   "S",            ParseScale,    "scale the GIF and video by S, 0 < S <= 1 (default 1)"},
    {"diagram",  0,   "N:FILE.svg",   ParseDiagram,  "write the position at frame N as a flat SVG diagram; repeatable"},
    {"palette",  0,   "NAME",         ParsePalette,  "draw in the colours NAME: described (default) or distinct"},
    {"view",     0,   "YAW,PITCH",    ParseView,     "turn the camera as a page link's view=YAW,PITCH does"},
    {"help",     'h', nullptr,        ParseHelp,     "print this text and end"},
    {"version",  0,   nullptr,        ParseVersion,  "print the program's name and version and end"},
};
constexpr int OptionCount = static_cast<int>(std::size(OptionTable));
// 256 is above every character code, so a row's code cannot collide with a letter or with the '?'
// and ':' that getopt_long returns for a refusal.
constexpr int LongOnlyCode = 256;   // getopt_long's code of a row without a letter: this plus the row

// The number getopt_long returns for a row. --help has its letter 'h'; --gif, row 8 counted from
// 0, has 256 + 8 = 264.
static int OptionCode(int row)
{
    return OptionTable[row].letter != 0 ? OptionTable[row].letter : LongOnlyCode + row;
}

// The way back from OptionCode. -1 tells ParseArguments that getopt_long refused something, as no
// row has '?' or ':' for its code; RefusalText uses the same search on optopt.
static int FindOptionRow(int code)
{
    for (int row = 0; row < OptionCount; row++)
        if (OptionCode(row) == code)
            return row;
    return -1;
}

// A form in brackets is a value that may be left out, given only as --name=VALUE.
static bool ValueOptional(const OptionRow& row)
{
    // True for "[=SECONDS]". In "--optimal 10" the 10 is therefore not the option's value but an
    // operand, which ParseArguments refuses; it has to be written "--optimal=10".
    return row.form != nullptr && row.form[0] == '[';
}

static std::string OptionName(int row)
{
    return std::string("--") + OptionTable[row].name;
}

// "+": stop at the first operand whatever POSIXLY_CORRECT says; ":": report
// a missing value apart from an unknown option.
static std::string ShortOptions()
{
    // With the table as it stands the result is "+:h". A letter whose row takes a value gets a
    // colon after it, getopt's sign for a required value.
    std::string letters = "+:";
    for (const OptionRow& row : OptionTable)
        if (row.letter != 0)
            letters += row.form != nullptr ? std::string(1, row.letter) + ":" : std::string(1, row.letter);
    return letters;
}

struct LongOptions {
    option rows[OptionCount + 1];   // the table's rows, then getopt's all-zero end
};

static LongOptions MakeLongOptions()
{
    // Zeroes all rows, the extra one at the end too. The loop does not reach that one, and
    // getopt_long stops its search there.
    LongOptions options = {};
    for (int row = 0; row < OptionCount; row++) {
        const OptionRow& o = OptionTable[row];
        const int value = ValueOptional(o) ? optional_argument : o.form != nullptr ? required_argument : no_argument;
        // The nullptr in the flag field makes getopt_long return the row's code instead of storing
        // it somewhere. The name is the table's own string and lives as long as the program.
        options.rows[row] = {o.name, value, nullptr, OptionCode(row)};
    }
    return options;
}

// What getopt_long refused: a missing value, a value given to an option that
// takes none, or an unknown (or ambiguous) option.
static std::string RefusalText(int result, char** argv)
{
    // For a missing or unwanted value optopt holds the option's own code, so the row can be found
    // from it. For an unknown or ambiguous long name it is 0, which belongs to no row.
    const int row = FindOptionRow(optopt);
    if (result == ':' && row >= 0)
        return OptionName(row) + ": missing its value " + OptionTable[row].form;
    // The argument just read is the one before optind, so the message can show it whole, as in
    // '--demo=x'.
    if (row >= 0)
        return Quoted(argv[optind - 1]) + ": " + OptionName(row) + " takes no value";
    // An unknown letter is in optopt and is shown alone, since it may stand in a group of letters;
    // an unknown long option is shown as the whole argument.
    const std::string arg = optopt != 0 ? std::string("-") + static_cast<char>(optopt) : argv[optind - 1];
    return "unknown or ambiguous option " + Quoted(arg) + " (see --help)";
}

// Left to right; --help and --version end the parse at once, "--" ends the
// options, and the replay takes no operand.
static bool ParseArguments(int argc, char** argv, ReplayOptions& options, std::string& error)
{
    const std::string letters = ShortOptions();
    const LongOptions longOptions = MakeLongOptions();
    optind = 0;     // glibc: start afresh, also after an earlier parse
    opterr = 0;     // the messages are ours
    int result;
    while ((result = getopt_long(argc, argv, letters.c_str(), longOptions.rows, nullptr)) != -1) {
        const int row = FindOptionRow(result);
        // No row has the code returned, so it is one of getopt_long's refusals and RefusalText
        // finds out which.
        if (row < 0) {
            error = RefusalText(result, argv);
            return false;
        }
        // optarg is null for an option without a value, and a std::string must not be built from a
        // null pointer.
        const std::string value = optarg != nullptr ? optarg : "";
        std::string reason;
        // The parser gives just the reason; the option and its value go in front here, as in
        // "--frames 'x': not a whole number from 0 to ...".
        if (!OptionTable[row].parse(value, options, reason)) {
            error = OptionName(row) + " " + Quoted(value) + ": " + reason;
            return false;
        }
        // What stands to the right is not looked at: "--help --frames x" succeeds. In "--frames x
        // --help" the bad value comes first and is refused.
        if (options.Help || options.Version)
            return true;
    }
    // The "+" in the letters makes getopt_long stop at the first operand, so optind points at the
    // argument to name. After a clean parse it equals argc.
    if (optind < argc) {
        error = "unexpected argument " + Quoted(argv[optind]) + " (the replay takes options only; see --help)";
        return false;
    }
    return true;
}

// ---- checks of the whole command line ----

static bool CheckRequired(const ReplayOptions& options, std::string& error)
{
    // Each of the four has its own mark for "not given": a negative count, an empty text or a
    // flag. SetDefaults has not run yet, so the values are still as the parsers left them.
    if (options.Frames < 0 && options.Moves.empty() && options.SolveFrom < 0 && !options.Scramble) {
        error = "one of --frames N, --moves SEQ, --scramble SEED and --solve F is required (see --help)";
        return false;
    }
    const ReplayOutput* gif = FindGif(options);
    // moves: takes the frames of moves played from the start, so without --moves or --scramble
    // there would be no such frames.
    if (gif != nullptr && gif->Range == OutputRange::Moves && options.Moves.empty() && !options.Scramble) {
        error = OutputName(*gif) + ": only with --moves SEQ or --scramble SEED";
        return false;
    }
    if (gif != nullptr && gif->Range == OutputRange::Solution && options.SolveFrom < 0) {
        error = OutputName(*gif) + ": only with --solve F";
        return false;
    }
    if (options.Optimal && options.SolveFrom < 0) {
        error = "--optimal: only with --solve F";
        return false;
    }
    // Both fill the same place, the moves played from the start, and there is no rule for which
    // would go first.
    if (options.Scramble && !options.Moves.empty()) {
        error = "--scramble: not with --moves: both are the moves played from the start";
        return false;
    }
    if (options.View && options.Outputs.empty()) {
        error = "--view: only with --snapshot, --gif or --video, whose pictures it turns";
        return false;
    }
        if (FindGif(options) == nullptr && FindVideo(options) == nullptr && (options.Every > 0 || options.Scale > 0.0)) {
        // When both options are given without an output for them, the message names --every.
        error = std::string(options.Every > 0 ? "--every" : "--scale") +
                ": only with --gif A-B:FILE.gif or --video A-B:FILE.webm";
        return false;
    }
    return true;
}

// Ends the refusal for kinds that do not say "is beyond": "is not from 1 to --frames 20", or "is
// not 1 or more" without --frames.
static std::string FramesLimitText(const ReplayOptions& options)
{
    return options.Frames >= 0 ? "from 1 to --frames " + std::to_string(options.Frames) : "1 or more";
}

// With --frames, keys may come after the last frame and a picture needs a
// frame that runs; the GIF ends with the run. Without it, the run lasts as
// long as the keys and snapshots need.
static bool CheckFrameRanges(const ReplayOptions& options, std::string& error)
{
    // Without --frames this is the text of a negative number. It stays out of the messages then,
    // because the branches that print it are reached with --frames given.
    const std::string limit = std::to_string(options.Frames);
    for (const ReplayKey& key : options.Keys) {
        // A key at exactly the last frame is allowed: it goes in after that frame has run.
        if (options.Frames >= 0 && key.AfterFrames > options.Frames) {
            error = "--key " + Quoted(key.Argument) + ": frame " + std::to_string(key.AfterFrames) +
                    " is beyond --frames " + limit;
            return false;
        }
    }
    // A SolveFrom equal to Frames passes here and is refused in CheckComesDue, with a message
    // saying that no frame is left to solve in.
    if (options.Frames >= 0 && options.SolveFrom > options.Frames) {
        error = "--solve '" + std::to_string(options.SolveFrom) + "': frame " + std::to_string(options.SolveFrom) +
                " is beyond --frames " + limit;
        return false;
    }
    for (const ReplayOutput& output : options.Outputs) {
        const OutputKindRow& kind = KindOf(output);
        // Has to come before the skip below, as a snapshot of the run's end carries the
        // UnknownFrame mark too.
        if (output.Range == OutputRange::RunEnd && options.Frames == 0) {
            error = OutputName(output) + ": --frames 0 runs no frame";
            return false;
        }
        if (output.First == UnknownFrame)
            continue;
        // Only the first frame is tested; a range whose last frame lies beyond the run just ends
        // with it. With --frames 20, a GIF of 10-50 is accepted and one of 30-50 refused. A
        // snapshot or diagram of frame 0 is caught here, with or without --frames.
        if (output.First < 1 || (options.Frames >= 0 && output.First > options.Frames)) {
            error = std::string(kind.Option) + " " + Quoted(output.Argument) + ": " + kind.FirstFrame + " " +
                    std::to_string(output.First) + " " +
                    (kind.SaysBeyond ? "is beyond --frames " + limit : "is not " + FramesLimitText(options));
            return false;
        }
    }
    return true;
}

// The key esc given earliest: keys at the same frame go in the order given.
static int FirstEscKey(const std::vector<ReplayKey>& keys)
{
    // Returns the index and not the frame, as CheckAfterEsc also compares places in the list. The
    // strict comparison keeps the first of several at one frame: 9:esc, 4:esc, 4:esc gives index
    // 1. -1 means that there is no esc.
    int first = -1;
    for (int i = 0; i < static_cast<int>(keys.size()); i++)
        if (keys[i].Code == EscKeyCode && (first < 0 || keys[i].AfterFrames < keys[first].AfterFrames))
            first = i;
    return first;
}

// Where a run that ends once that many frames have run ends.
static std::string RunEndText(long frames)
{
    return frames == 0 ? "before frame 1" : "after frame " + std::to_string(frames);
}

static std::string AfterEscText(const ReplayKey& end)
{
    return "comes after --key " + Quoted(end.Argument) + ", which ends the run " + RunEndText(end.AfterFrames);
}

// --key N:esc ends the run once it goes in, after frame N: no later frame
// runs and no key after it goes in, so a picture or key there is refused.
static bool CheckAfterEsc(const ReplayOptions& options, std::string& error)
{
    const int esc = FirstEscKey(options.Keys);
    if (esc < 0)
        return true;
    const ReplayKey& end = options.Keys[esc];
    const std::string after = AfterEscText(end);
    for (int i = 0; i < static_cast<int>(options.Keys.size()); i++) {
        const ReplayKey& key = options.Keys[i];
        // A key at the same frame as the esc counts as later if it was given after it. "--key 5:p
        // --key 5:esc" is accepted, "--key 5:esc --key 5:p" is not.
        if (key.AfterFrames > end.AfterFrames || (key.AfterFrames == end.AfterFrames && i > esc)) {
            error = "--key " + Quoted(key.Argument) + ": " + after;
            return false;
        }
    }
    for (const ReplayOutput& output : options.Outputs) {
        // An esc at 0 goes in before frame 1, so the run has no last frame to take a picture of.
        // The test needs its own case, since the frame of such a snapshot is still unknown.
        if (output.Range == OutputRange::RunEnd && end.AfterFrames == 0) {
            error = OutputName(output) + ": --key " + Quoted(end.Argument) + " ends the run before frame 1";
            return false;
        }
        // A picture of the very frame the esc names is allowed, because that frame runs before the
        // key goes in.
        if (output.First > end.AfterFrames && output.First != UnknownFrame) {
            error = std::string(KindOf(output).Option) + " " + Quoted(output.Argument) + ": " +
                    KindOf(output).FirstFrame + " " + std::to_string(output.First) + " " + after;
            return false;
        }
    }
    return true;
}

// What the moves of --moves or --scramble are called in messages.
static std::string MovesName(const ReplayOptions& options)
{
    // CheckRequired has refused --scramble together with --moves, so naming one of them is enough.
    return options.Scramble ? "--scramble '" + std::to_string(options.ScrambleSeed) + "'" : "--moves";
}

// The moves and the solution go in between frames, before the next one: a
// run that ends before the frame they need (--frames, or an esc that goes in
// first) is refused.
static bool CheckComesDue(const ReplayOptions& options, std::string& error)
{
    const bool moves = options.Scramble || !options.Moves.empty();
    const std::string solve = "--solve '" + std::to_string(options.SolveFrom) + "'";
    if (moves && options.Frames == 0) {
        error = MovesName(options) + ": --frames 0 ends the run before frame 1, leaving no frame to send its moves in";
        return false;
    }
    // Solving needs a frame after the one it waits for: "--frames 20 --solve 20" is refused, 19 is
    // accepted. A larger number has already met its refusal in CheckFrameRanges.
    if (options.SolveFrom >= 0 && options.Frames >= 0 && options.SolveFrom >= options.Frames) {
        error = solve + ": --frames " + std::to_string(options.Frames) + " ends the run " +
                RunEndText(options.Frames) + ", leaving no frame to solve in";
        return false;
    }
    const int esc = FirstEscKey(options.Keys);
    if (esc < 0)
        return true;
    const ReplayKey& end = options.Keys[esc];
    // An esc at 0 ends the run before its first frame, the earliest one the moves could start in.
    // With a later esc some moves may go in, so that is not refused here.
    if (moves && end.AfterFrames == 0) {
        error = MovesName(options) + ": " + AfterEscText(end);
        return false;
    }
    // Needs no test for --solve being given: without it SolveFrom is negative, and an esc's frame
    // is at least 0.
    if (options.SolveFrom >= end.AfterFrames) {
        error = solve + ": frame " + std::to_string(options.SolveFrom) + " " + AfterEscText(end);
        return false;
    }
    return true;
}

// CheckOutputPath supplies the last part of the message, the reason, while the option and its
// argument come from the caller.
static bool CheckOutput(const char* option, const std::string& argument, const std::string& path,
                        std::string& error)
{
    std::string reason;
    if (CheckOutputPath(path, reason))
        return true;
    error = std::string(option) + " " + Quoted(argument) + ": cannot write " + Quoted(path) + ": " + reason;
    return false;
}

// The later of two outputs to one file would silently replace the earlier:
// the same path, or one that leads to the same name in the same folder.
static bool CheckDistinctOutputs(const ReplayOptions& options, std::string& error)
{
    std::vector<std::string> files;
    // One identity for each output at the same index, so that the pair found below leads back to
    // its two outputs for the message.
    for (const ReplayOutput& output : options.Outputs)
        files.push_back(OutputFileIdentity(output.Path));
    for (size_t later = 1; later < files.size(); later++) {
        for (size_t earlier = 0; earlier < later; earlier++) {
            // An empty identity is left out of the comparison, or two outputs without one would
            // count as the same file. Earlier and later mean the order of the list, where
            // AddOutput puts outputs of one frame ahead of a GIF or video.
            if (files[later].empty() || files[later] != files[earlier])
                continue;
            error = OutputName(options.Outputs[later]) + ": writes the same file as " +
                    OutputName(options.Outputs[earlier]);
            return false;
        }
    }
    return true;
}

// The extension of the last part of path, in lower case; "" without one.
static std::string NameExtension(const std::string& path)
{
    // The folders are cut off first, so that the dot in "a.b/c" does not count. A dot at the very
    // start makes a hidden file's name, not an extension: ".png" gives "". "x.tar.PNG" gives
    // ".png".
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return "";
    std::string extension = name.substr(dot);
    // Changes the letters A to Z alone, whatever the locale.
    for (char& c : extension)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension;
}

// kind's names list its extensions, ".webm or .mp4"; extension is one of them.
static bool NamesExtension(const OutputKindRow& kind, const std::string& extension)
{
    // The blanks around both texts make the search match whole words: in " .webm or .mp4 " the
    // extension ".mp4" is found, but ".web" is not.
    const std::string names = std::string(" ") + kind.Extension + " ";
    return !extension.empty() && names.find(" " + extension + " ") != std::string::npos;
}

// A file's name says what it holds: a PNG name for a GIF is a mistake.
static bool CheckExtension(const ReplayOutput& output, std::string& error)
{
    const OutputKindRow& kind = KindOf(output);
    const std::string extension = NameExtension(output.Path);
    if (NamesExtension(kind, extension))
        return true;
    // The first of three wordings, replaced below when the path has no extension or has that of
    // another kind. "--gif 1-9:x.png" ends up with "'x.png' is a PNG name; --gif writes a GIF:
    // FILE.gif". An empty extension matches no kind, so its wording survives the loop.
    std::string named = "unknown extension " + Quoted(extension) + " in " + Quoted(output.Path);
    if (extension.empty())
        named = "no extension in " + Quoted(output.Path);
    for (const OutputKindRow& other : ReplayOutputKinds)
        if (NamesExtension(other, extension))
            named = Quoted(output.Path) + " is " + other.Format + " name";
    error = OutputName(output) + ": " + named + "; " + kind.Option + " writes " + kind.Format + ": FILE" +
            kind.Extension;
    return false;
}

static bool CheckOutputPaths(const ReplayOptions& options, std::string& error)
{
    // Each output is checked by itself first, path before extension; the comparison between
    // outputs comes last, when all of their paths have passed.
    for (const ReplayOutput& output : options.Outputs)
        if (!CheckOutput(KindOf(output).Option, output.Argument, output.Path, error) || !CheckExtension(output, error))
            return false;
    return CheckDistinctOutputs(options, error);
}

// The sort has to be stable, because keys at one frame go in as they were given: 5:a, 0:p, 5:b
// becomes 0:p, 5:a, 5:b. Outputs are grouped by kind first and then go by first frame, so two
// snapshots of one frame also keep their order.
static void SortByFrame(ReplayOptions& options)
{
    std::stable_sort(options.Keys.begin(), options.Keys.end(),
                     [](const ReplayKey& a, const ReplayKey& b) { return a.AfterFrames < b.AfterFrames; });
    std::stable_sort(options.Outputs.begin(), options.Outputs.end(), [](const ReplayOutput& a, const ReplayOutput& b) {
        return a.Kind != b.Kind ? a.Kind < b.Kind : a.First < b.First;
    });
}

// The last frame of a run that --frames or an esc key bounds; 0 when the run finds it out.
static long KnownLastFrame(const ReplayOptions& options)
{
    // The earlier of the two bounds counts: --frames 20 with an esc at 12 gives 12. Without
    // --frames last starts at 0, which the test takes as no bound, so the esc's frame is used as
    // it is.
    const int esc = FirstEscKey(options.Keys);
    long last = options.Frames >= 0 ? options.Frames : 0;
    if (esc >= 0 && (last == 0 || options.Keys[esc].AfterFrames < last))
        last = options.Keys[esc].AfterFrames;
    return last;
}

// Has to run after all the checks, which read the marks that are replaced here: CheckRequired
// could no longer tell a given --every from the default.
static void SetDefaults(ReplayOptions& options)
{
    const long last = KnownLastFrame(options);
    // Gives a snapshot of the run's end its real frame when the options fix it. With last at 0 the
    // UnknownFrame mark stays.
    for (ReplayOutput& output : options.Outputs)
        if (output.Range == OutputRange::RunEnd && last > 0)
            output.First = output.Last = last;
    if (options.Every == 0)
        options.Every = 1;
    if (options.Scale == 0.0)
        options.Scale = 1.0;
    if (options.Palette < 0)
        options.Palette = DescribedPalette;
    // Until here a GIF or video has an Every of 0, which OutputTakes and NextFrameTaken would
    // divide by. Outputs of one frame keep their 1.
    for (ReplayOutput& output : options.Outputs)
        if (output.Kind == OutputKind::Gif || output.Kind == OutputKind::Video)
            output.Every = options.Every;
}

// The options must come in with their marks for "not given": negative Frames, SolveFrom and
// Palette, zero Every and Scale. After false, error holds the line to print and the options may be
// partly filled. After --help or --version the checks and defaults are skipped, so just those
// flags are of use then.
bool ParseReplayOptions(int argc, char** argv, ReplayOptions& options, std::string& error)
{
    if (!ParseArguments(argc, argv, options, error))
        return false;
    if (options.Help || options.Version)
        return true;
    // The first check that fails gives the message. CheckComesDue stands after CheckFrameRanges,
    // so a --solve beyond --frames gets the plain wording about the range and the later check is
    // left with the equal case.
    if (!CheckRequired(options, error) || !CheckFrameRanges(options, error) || !CheckAfterEsc(options, error) ||
        !CheckComesDue(options, error) || !CheckOutputPaths(options, error))
        return false;
    SortByFrame(options);
    SetDefaults(options);
    return true;
}

// ---- --help ----

struct UsageExample {
    const char* job;        // what the example does
    const char* command;    // one line
};

// Values with blanks or brackets stand in double quotes, as a shell would otherwise split them or
// take the brackets as its own syntax. A range like 1-999 may go past the run's end, since only
// its first frame is checked.
constexpr UsageExample UsageExamples[] = {
    {"Trace a turn of the upper layer and save the picture of its frame 16:",
     "vantor-replay --frames 20 --key 0:p --key 0:1 --snapshot 16:turned.png"},
    {"Four moves one after the other, traced, with no frame arithmetic:",
     "vantor-replay --moves \"3 1 2 3\" --key 0:p"},
    {"The same four moves as a GIF, every second frame, at half size:",
     "vantor-replay --moves \"3 1 2 3\" --gif 1-999:seq.gif --every 2 --scale 0.5"},
    {"Moves in the notation: (1,0) is the key 2, (-1,-1) the keys 1 and 5, / is 3:",
     "vantor-replay --moves \"(1,0)/(-1,-1)/\" --key 0:p"},
    {"Scramble by auto play, stop it after 2000 frames, solve and show the solved puzzle:",
     "vantor-replay --frames 3000 --key 0:a --key 0:m --key 2000:a --solve 2000 --snapshot 3000:x.png"},
    {"A fair scramble from seed 42, then its shortest solution:",
     "vantor-replay --scramble 42 --key 0:m --solve 0 --optimal"},
    {"The solution of a scramble alone as a GIF, the camera turned as a page's view=30,20:",
     "vantor-replay --scramble 5 --key 0:m --solve 0 --gif solve:s.gif --view 30,20"},
    {"The demo as vantor starts it, its first 600 frames as a GIF:",
     "vantor-replay --demo --frames 600 --gif 1-600:run.gif --every 3 --scale 0.5"},
    {"A scramble and its solution as an H.264 video, 60 frames a second:",
     "vantor-replay --scramble 3 --key 0:m --solve 0 --video 1-2000:s.mp4"},
    {"Auto play at the slowest speed for 300 frames, then a dump of the pieces:",
     "vantor-replay --frames 300 --key 0:w --key 1:a --key 300:o"},
    {"The position after three moves as a flat SVG diagram, in colours for every eye:",
     "vantor-replay --moves \"(1,0)/(-1,-1)/\" --frames 2000 --diagram 2000:d.svg --palette distinct"},
};

// "-h, --help", "--frames N": the option as --help and the manual page write it.
static std::string OptionUsage(const OptionRow& row)
{
    std::string usage = row.letter != 0 ? std::string("-") + row.letter + ", --" : std::string("--");
    usage += row.name;
    // An optional value follows without a blank, "--optimal[=SECONDS]", because its form brings
    // the equals sign along and a blank there would show a way of writing it that is refused.
    if (row.form != nullptr)
        usage += (ValueOptional(row) ? std::string() : std::string(" ")) + row.form;
    return usage;
}

// In the order of the table, so the list matches --help line by line.
std::vector<std::string> ReplayOptionUsages()
{
    std::vector<std::string> usages;
    for (const OptionRow& row : OptionTable)
        usages.push_back(OptionUsage(row));
    return usages;
}

// Its line's start in --help: the long names in one column.
static std::string OptionLabel(const OptionRow& row)
{
    // The six blanks are as wide as "  -h, ", which puts the two dashes of every long name in the
    // same column.
    return (row.letter != 0 ? "  " : "      ") + OptionUsage(row);
}

static void PrintOptionTable()
{
    // The first pass finds the widest label and the second pads the others to it. The longest now
    // are --snapshot and --video with their forms, 27 characters each with the indent, so the help
    // texts line up two blanks after that. The cast is needed as printf takes the width for * as
    // an int.
    size_t width = 0;
    for (const OptionRow& row : OptionTable)
        width = std::max(width, OptionLabel(row).size());
    for (const OptionRow& row : OptionTable)
        printf("%-*s  %s\n", static_cast<int>(width), OptionLabel(row).c_str(), row.help);
}

static void PrintExamples()
{
    for (const UsageExample& example : UsageExamples)
        printf("  %s\n    %s\n", example.job, example.command);
}

// Each line is a printf format, so a percent sign in the text would have to be doubled. The limits
// for frames and for K are printed from their constants; other numbers here are plain text and
// must be changed by hand along with the code.
static void PrintDetails()
{
    printf("Keys: --key N:C sends C after N frames, N from 0 (before the first frame)\n");
    printf("to the last frame (after it); C is one character, delivered as it is, or\n");
    printf("esc. Keys at the same N go in the order given. esc ends the run: a key,\n");
    printf("snapshot or GIF frame after it is refused. N and the frame numbers of\n");
    printf("--frames, --snapshot and --gif are whole numbers up to %ld; K goes up\n", MaxReplayFrames);
    printf("to %ld.\n", MaxGifEvery);
    printf("\n");
    // Describes what IsMoveNotation and the two move parsers accept, so a change to their rules
    // needs a change here.
    printf("Moves: SEQ holds the keys 1 to 5, with blanks or commas between them if you\n");
    printf("like, or the notation: (x,y) turns the upper layer x steps of 30 degrees\n");
    printf("clockwise seen from above and the bottom layer y steps clockwise seen from\n");
    printf("below, x and y from -5 to 6, and / is the revolve, as in \"(1,0)/(-1,-1)/\";\n");
    printf("blanks may stand anywhere but among a number's digits, and the brackets may\n");
    printf("be left out. Each step of 30 degrees is one key, the upper layer's first:\n");
    printf("(1,0) is 2, (0,1) is 4, / is 3. SEQ is the notation when it holds a bracket,\n");
    printf("a comma or a slash and is not keys alone: \"1,4\" is the keys 1 and 4, \"(1,4)\"\n");
    printf("a turn. A fault in the notation is refused with its column. Each move goes in\n");
    printf("through the keyboard, after that frame's --key keys, before the first frame\n");
    printf("at which no piece moves: each move starts in the frame after the one before\n");
    printf("it ended. A move that a key or auto play started first is waited out. A\n");
    printf("new speed (m, n, q, w) still to be taken over holds the next move one frame\n");
    printf("at rest, in which it is, as when a person waits a frame between keys. A\n");
    printf("revolve refused because the cut plane is blocked moves nothing, as in the\n");
    printf("viewer; a line on standard error names its place in SEQ (its column in the\n");
    printf("notation) and the frame, and the run goes on with the next move. Without\n");
    printf("--frames the run ends with the first frame after the last move has ended\n");
    printf("(and not before the frames that --key and --snapshot name). A run that ends\n");
    printf("(at its last frame or on esc) before every move was sent ends with one line\n");
    printf("on standard error saying so, and status 1.\n");
    printf("\n");
    printf("Solving: --solve F waits for the first time from F frames on at which no\n");
    printf("piece moves and every move of --moves and --scramble has been sent, then\n");
    printf("prints on standard error the moves back to the solved puzzle in the\n");
    printf("notation with their number, \"solution from frame 1234: (1,0)/(-1,-1)/...\n");
    printf("(9 moves; the shortest is at most 9 and at least 7)\", and plays them as\n");
    printf("--moves plays its moves; \"(9 moves, the shortest)\" when no solution is\n");
    printf("shorter. Moves are counted\n");
    printf("with every turn of a layer one move and every revolve one. Solved is every\n");
    printf("piece where a reset puts it, the whole puzzle turned any way about its\n");
    printf("vertical axis, pieces that look alike taking each other's places. The\n");
    printf("solution is found at once, not always the shortest; with --optimal it is\n");
    // The 60 s stands here and in the option table as text, while ParseOptimal uses whatever
    // OptimalSeconds starts with. A new default has to be written in all three places.
    printf("the shortest, searched for at most 60 s (--optimal=SECONDS sets the limit),\n");
    printf("after which the line gives the best found and how far the search came. The\n");
    printf("first run of --optimal builds its tables, some seconds, and keeps them in\n");
    printf("$XDG_CACHE_HOME/vantor (~/.cache/vantor). Auto play and the demo go on as\n");
    printf("they are: switch them off with keys first (--key N:a, --key N:s). A puzzle\n");
    printf("stopped part of the way through a move (the key s) has no solution. A\n");
    printf("--solve F that no frame can follow (F not below --frames, or an esc at F or\n");
    printf("before) is refused; one that the run ends before (no rest in time) ends it\n");
    printf("with one line on standard error and status 1.\n");
    printf("--scramble SEED chooses a position at random, each position the puzzle can\n");
    printf("reach equally likely, the same for a seed on every machine, prints the\n");
    printf("moves that lead to it from the solved puzzle, \"scramble 42: ... (n moves)\",\n");
    printf("and plays them from the start.\n");
    printf("\n");
    printf("Ranges by name: --gif A- (or A-end) runs to the run's last frame, --gif\n");
    printf("moves:FILE.gif takes the frames of --moves or --scramble and --gif\n");
    printf("solve:FILE.gif those of the solution; --snapshot end:FILE.png takes the\n");
    printf("run's last frame. No GIF delay is below 2 hundredths of a second. --view\n");
    printf("YAW,PITCH turns the pictures' camera as a page link's view= does.\n");
    printf("Diagrams: --diagram N:FILE.svg writes the position that the picture of\n");
    printf("frame N shows as a flat SVG, the upper layer from above and the bottom\n");
    printf("layer from below, and needs no display. A piece part of the way through\n");
    printf("a move cannot be drawn flat: such a frame is refused before any frame\n");
    printf("runs when the options decide every move (no --solve), else the run ends\n");
    printf("there with status 1. --palette distinct draws the pictures, GIFs and\n");
    printf("diagrams in six colours that stay apart with colour-blindness; the\n");
    printf("console text keeps the pieces' own colours.\n");
    printf("\n");
    printf("Pictures, how their files are written, the exit status and the\n");
    printf("environment: the manual page, vantor-replay(1).\n");
    printf("\n");
    printf("Only the frames whose picture a snapshot, the GIF or the video takes are\n");
    printf("drawn; the others run without drawing and print the same. A run without\n");
    printf("pictures draws nothing. The pictures are drawn offscreen through EGL,\n");
    printf("with no X server and no DISPLAY, whatever the run.\n");
    printf("Bad input gets one line on standard error naming the argument and exit\n");
    printf("status 2, before any frame runs and with nothing written. A run that fails\n");
    printf("(no EGL display, a picture not written) ends with one line on\n");
    printf("standard error and status 1; so does one whose standard output takes no\n");
    printf("more text, at the end of that frame, with the line\n");
    printf("\"vantor-replay: standard output: REASON\". A run of more than a few\n");
    printf("seconds shows its progress on standard error if that is a terminal.\n");
}

// The synopsis shows the four options of which CheckRequired wants at least one. They may be
// combined, as the examples do, except --moves with --scramble.
void PrintReplayUsage()
{
    printf("Usage: vantor-replay (--frames N | --moves SEQ | --scramble SEED | --solve F) [OPTION]...\n");
    printf("\n");
    printf("Runs the viewer frame by frame: the same start-up, frames and keyboard\n");
    printf("commands as vantor and vantor-manual, with keys delivered exactly between\n");
    printf("the frames given. The console output is the viewer's own, byte for byte,\n");
    printf("and the same on every run. Ends with status 0 after the last frame, or at\n");
    printf("once on the key esc, as the viewer does; 1 when the run fails, 2 on bad\n");
    printf("input.\n");
    printf("\n");
    printf("Options:\n");
    PrintOptionTable();
    printf("\n");
    printf("Examples:\n");
    PrintExamples();
    printf("\n");
    PrintDetails();
}

void PrintReplayVersion()
{
    printf("vantor-replay %s\n", VANTOR_VERSION);
}
