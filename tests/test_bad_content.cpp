// Bad content: each picture and sound missing or broken in turn, met by the real game, which fails cleanly or plays on.
//
// The game is run as a child process on a copy of the romdisk with one file
// broken. Pictures needed only in play, and sounds, which are played only in
// play, are met in a forked copy of this test running the real frame loop
// (the soak's random buttons), since a child game on the dummy drivers gets no
// buttons: SIGTERM, which the game turns into a quit, only ends the title.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "graphics/image.h"
#include "platform/romdisk.h"
#include "shell/game.h"
#include "shell/hud.h"
#include "shell/input.h"
#include "sound/sound.h"
#include "tests/support/bad_content.h"
#include "tests/support/game_child.h"
#include "tests/support/headless.h"
#include "tests/support/soak.h"
#include "world/ball.h"
#include "world/player.h"

namespace {

// Every picture's and every sound's name in romdisk/.
std::vector<const char *> romdisk_names(int first, int end)
{
    std::vector<const char *> names;
    for (int file = first; file < end; file++)
        names.push_back(romdisk_name(file));
    return names;
}

const std::vector<const char *> pictures = romdisk_names(0, ROMDISK_PICTURE_COUNT);
const std::vector<const char *> sounds = romdisk_names(ROMDISK_PICTURE_COUNT, ROMDISK_FILE_COUNT);

const char PLAY_FAILED[] = "Unable to play WAV file: ";

bool has(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

// A start-up or title failure: status 1 after the game's one line
// "Error: <SDL's text>", which ends stderr (a decoder may have warned before it).
void expect_picture_error(const BadContentRun &r, const std::string &why)
{
    EXPECT_TRUE(r.exited) << why << ": ended by signal " << r.signal;
    EXPECT_EQ(r.status, 1) << why;
    size_t line = r.err.empty() ? std::string::npos : r.err.rfind('\n', r.err.size() - 2);
    line = line == std::string::npos ? 0 : line + 1;
    EXPECT_EQ(r.err.find("Error: "), line) << why << ": " << r.err;
    EXPECT_GT(r.err.size() - line, sizeof "Error: \n" - 1) << why << ": SDL's text is missing";
    EXPECT_EQ(r.err.back(), '\n') << why;
}

// The game reached its title, took the quit and ended as a quit does.
void expect_clean_quit(const BadContentRun &r, const std::string &why)
{
    EXPECT_TRUE(r.exited) << why << ": ended by signal " << r.signal;
    EXPECT_EQ(r.status, 0) << why << ": " << r.err;
    EXPECT_EQ(r.err, "") << why;
}

std::string convert(const std::string &arguments)
{
    std::string command = "convert " + arguments + " 2>&1";
    FILE *p = popen(command.c_str(), "r");
    std::string out;
    char buf[256];
    while (p && fgets(buf, sizeof buf, p))
        out += buf;
    int status = p ? pclose(p) : -1;
    return status == 0 ? "" : "convert failed: " + out;
}

// --- children: a forked copy of this test that runs game code and exits ------

// Shows the background of every level from 1 to last in turn, as play reaching
// last does, naming each level on stderr first.
void backgrounds_child(const std::string &dir, int last)
{
    if (chdir(dir.c_str()) != 0)
        exit(100);
    headless_video();
    for (int l = 1; l <= last; l++) {
        fprintf(stderr, "level %d\n", l);
        background_show(l);
    }
    exit(0);
}

// Shows the level-cleared screen after each level of the list.
void cleared_child(const std::string &dir, const int *levels, int count)
{
    if (chdir(dir.c_str()) != 0)
        exit(100);
    headless_video();
    image_load(romdisk_paths[ROMDISK_SHEET], SLOT_SHEET);
    for (int i = 0; i < count; i++) {
        level = levels[i];
        fprintf(stderr, "cleared %d\n", level);
        level_cleared_screen_show();
    }
    exit(0);
}

enum { CHILD_SOAK_FAILED = 2, CHILD_NO_REPORT = 3, CHILD_UNEXPECTED_REPORT = 4 };

// Plays on dir's content with random buttons, then clears a level, with the
// soak's invariants after every pass. stderr goes to a file, whose reports of
// failed plays are counted: exits 0 when there were some exactly if
// expect_reports, else one of the codes above.
void play_child(const std::string &dir, unsigned long long passes, bool expect_reports)
{
    std::string err_path = dir + "/play_stderr.txt";
    int death_test_err = dup(2);
    if (death_test_err < 0 || !freopen(err_path.c_str(), "w", stderr))
        exit(100);
    soak_startup(dir);
    SoakReport report = SoakReport();
    for (unsigned seed = 0; seed < 4 && report.failure.empty(); seed++)
        soak_run(seed * 6, passes / 4, &report);
    // A level cleared: no ball left, so the next pass shows the picture and its sound.
    quit_requested = 0;
    game_state = STATE_PLAY;
    balls_clear();
    for (int pass = 0; pass < 3; pass++)
        game_pass();
    fflush(stderr);
    std::string err = file_text(err_path);
    if (!report.failure.empty()) {
        dprintf(death_test_err, "%s\n", report.failure.c_str());
        exit(CHILD_SOAK_FAILED);
    }
    bool reported = has(err, PLAY_FAILED);
    if (expect_reports && !reported)
        exit(CHILD_NO_REPORT);
    if (!expect_reports && reported)
        exit(CHILD_UNEXPECTED_REPORT);
    exit(0);
}

enum { CHILD_LOADED = 10, CHILD_EMPTY = 11 };
// Expected of a file that the classic SDL 1.2 and sdl12-compat's SDL 2 read
// differently: loaded by one and refused by the other, never a crash.
enum { CHILD_EITHER = 12 };

bool loaded_or_empty(int status)
{
    return WIFEXITED(status) && (WEXITSTATUS(status) == CHILD_LOADED || WEXITSTATUS(status) == CHILD_EMPTY);
}

// Loads one WAV into the shot channel and plays it once.
void wav_child(const std::string &path)
{
    headless_audio();
    sound_load(path.c_str(), SOUND_SHOT);
    sound_play(SOUND_SHOT, 0);
    exit(sound_chunks[SOUND_SHOT] ? CHILD_LOADED : CHILD_EMPTY);
}

}  // namespace

// The sheet is needed at start-up and the title at the first title; every
// other picture only in play, so a quit at the title never misses it.
TEST(BadPictures, EachMissingPictureFailsWhenTheGameFirstNeedsIt)
{
    for (const char *picture : pictures) {
        std::string dir = bad_content_romdisk_copy("missing_picture");
        ASSERT_EQ(unlink((dir + "/romdisk/" + picture).c_str()), 0) << picture;
        BadContentRun r = bad_content_game_run(dir, true);
        std::string name = picture;
        if (name == "sprite1.png" || name == "title-gp2x.png") {
            expect_picture_error(r, name);
            EXPECT_TRUE(has(r.err, name)) << r.err;
            EXPECT_TRUE(has(r.out, "Resolution 320x240\n")) << name;
        } else {
            expect_clean_quit(r, name);
        }
    }
}

// A missing background ends the play at the first level that shows it, and
// not before: the levels before it show their own.
TEST(BadPictures, EachMissingBackgroundFailsAtTheLevelThatBringsItIn)
{
    const int first_level[] = { 1, 4, 7, 10, 13, 16, 19, 22, 25 };   // of fond1 .. fond9
    for (int n = 1; n <= 9; n++) {
        std::string file = "fond" + std::to_string(n) + ".png";
        std::string dir = bad_content_romdisk_copy("missing_background");
        ASSERT_EQ(unlink((dir + "/romdisk/" + file).c_str()), 0);
        int at = first_level[n - 1];
        std::string before = at > 1 ? "level " + std::to_string(at - 1) + "\n" : "";
        EXPECT_EXIT(backgrounds_child(dir, LEVEL_COUNT), testing::ExitedWithCode(1),
                    before + "level " + std::to_string(at) + "\nError: [^\n]*" + "fond" + std::to_string(n)
                        + "\\.png\n$")
            << file;
    }
}

// Even levels end on nextlevel1.png, odd ones on nextlevel2.png.
TEST(BadPictures, EachMissingClearedPictureFailsAfterALevelOfItsParity)
{
    const int odd_then_even[] = { 3, 2 };
    const int even_then_odd[] = { 2, 3 };
    std::string dir = bad_content_romdisk_copy("missing_cleared");
    ASSERT_EQ(unlink((dir + "/romdisk/nextlevel1.png").c_str()), 0);
    EXPECT_EXIT(cleared_child(dir, odd_then_even, 2), testing::ExitedWithCode(1),
                "cleared 3\ncleared 2\nError: [^\n]*nextlevel1\\.png\n$");

    dir = bad_content_romdisk_copy("missing_cleared");
    ASSERT_EQ(unlink((dir + "/romdisk/nextlevel2.png").c_str()), 0);
    EXPECT_EXIT(cleared_child(dir, even_then_odd, 2), testing::ExitedWithCode(1),
                "cleared 2\ncleared 3\nError: [^\n]*nextlevel2\\.png\n$");
}

namespace {

// How each broken picture is made from the good one, and whether it loads.
struct BrokenPicture {
    const char *name;
    bool loads;
    std::string (*make)(const std::string &good, const std::string &path);
};

const BrokenPicture broken_pictures[] = {
    { "not a PNG", false, [](const std::string &, const std::string &path) {
          bad_content_text_write(path, "this is not a picture\n");
          return std::string();
      } },
    { "empty file", false, [](const std::string &, const std::string &path) {
          bad_content_text_write(path, "");
          return std::string();
      } },
    { "truncated PNG", false, [](const std::string &good, const std::string &path) {
          std::string bytes = file_text(good);
          bad_content_text_write(path, bytes.substr(0, bytes.size() / 2));
          return std::string();
      } },
    { "1x1 PNG", true, [](const std::string &, const std::string &path) {
          return convert("-size 1x1 xc:'#808080' PNG24:'" + path + "'");
      } },
    { "palette PNG", true, [](const std::string &good, const std::string &path) {
          return convert("'" + good + "' -colors 64 PNG8:'" + path + "'");
      } },
    { "PNG with alpha", true, [](const std::string &good, const std::string &path) {
          return convert("'" + good + "' -alpha set -channel A -evaluate set 50% +channel PNG32:'"
                         + path + "'");
      } },
    { "16-bit grey PNG", true, [](const std::string &good, const std::string &path) {
          return convert("'" + good + "' -colorspace Gray -depth 16 PNG:'" + path + "'");
      } },
    { "8000x8000 PNG", true, [](const std::string &, const std::string &path) {
          bad_content_png_write_grey(path, 8000, 8000);
          return std::string();
      } },
};

}  // namespace

// The sheet (start-up) and the title (first title) in each broken form: the
// game either takes it and reaches the title, or stops with SDL's message.
TEST(BadPictures, BrokenSheetOrTitleLoadsOrFailsCleanly)
{
    std::string missing = tool_missing("convert");   // it makes the unusual pictures
    if (!missing.empty())
        GTEST_SKIP() << missing;
    for (const char *picture : { "sprite1.png", "title-gp2x.png" }) {
        for (const BrokenPicture &b : broken_pictures) {
            std::string dir = bad_content_romdisk_copy("broken_picture");
            std::string path = dir + "/romdisk/" + picture;
            std::string good = dir + "/good.png";
            ASSERT_EQ(rename(path.c_str(), good.c_str()), 0);
            ASSERT_EQ(b.make(good, path), "") << b.name;
            BadContentRun r = bad_content_game_run(dir, true);
            std::string why = std::string(picture) + " as " + b.name;
            if (b.loads)
                expect_clean_quit(r, why);
            else
                expect_picture_error(r, why);
        }
    }
}

// Pictures smaller than every rectangle drawn from them, or of unusual
// formats, only draw less: the play goes on with every invariant kept.
TEST(BadPictures, PlayGoesOnWithTinyOrUnusualPictures)
{
    std::string missing = tool_missing("convert");   // it makes the unusual pictures
    if (!missing.empty())
        GTEST_SKIP() << missing;
    std::string dir = bad_content_romdisk_copy("tiny_pictures");
    for (const char *picture : pictures)
        ASSERT_EQ(convert("-size 1x1 xc:'#808080' PNG24:'" + dir + "/romdisk/" + picture + "'"), "");
    EXPECT_EXIT(play_child(dir, 4000, false), testing::ExitedWithCode(0), "") << "1x1 pictures";

    dir = bad_content_romdisk_copy("unusual_pictures");
    std::string romdisk = dir + "/romdisk/";
    ASSERT_EQ(convert("'" + romdisk + "sprite1.png' -colors 64 PNG8:'" + romdisk + "sprite1.png'"), "");
    for (const char *picture : { "fond1.png", "fond3.png", "fond5.png", "nextlevel1.png" })
        ASSERT_EQ(convert("'" + romdisk + picture + "' -alpha set -channel A -evaluate set 50% +channel PNG32:'"
                          + romdisk + picture + "'"), "");
    for (const char *picture : { "fond2.png", "fond4.png", "nextlevel2.png" })
        ASSERT_EQ(convert("'" + romdisk + picture + "' -colorspace Gray -depth 16 PNG:'" + romdisk + picture + "'"),
                  "");
    EXPECT_EXIT(play_child(dir, 4000, false), testing::ExitedWithCode(0), "") << "palette, alpha, grey";
}

// Loading a sound says nothing and never stops the game, whatever the file.
TEST(BadSounds, EachSoundMissingOrCorruptLeavesTheGameRunning)
{
    for (const char *sound : sounds) {
        for (int corrupt = 0; corrupt < 2; corrupt++) {
            std::string dir = bad_content_romdisk_copy("broken_sound");
            std::string path = dir + "/romdisk/" + sound;
            if (corrupt)
                bad_content_text_write(path, "this is not a sound\n");
            else
                ASSERT_EQ(unlink(path.c_str()), 0);
            BadContentRun r = bad_content_game_run(dir, true);
            expect_clean_quit(r, std::string(sound) + (corrupt ? " corrupt" : " missing"));
        }
    }
}

// Every failed play is reported and the play goes on; with all sounds present
// nothing is reported.
TEST(BadSounds, EachMissingOrCorruptSoundIsReportedWhenPlayedAndPlayGoesOn)
{
    std::string dir = bad_content_romdisk_copy("sounds_present");
    EXPECT_EXIT(play_child(dir, 4000, false), testing::ExitedWithCode(0), "") << "all sounds present";
    for (const char *sound : sounds) {
        for (int corrupt = 0; corrupt < 2; corrupt++) {
            dir = bad_content_romdisk_copy("sound_broken_in_play");
            std::string path = dir + "/romdisk/" + sound;
            if (corrupt) {
                // A well-formed file of 24-bit samples, which the mixer refuses
                // on both SDL 1.2 libraries. (A data chunk cut short is no
                // such file: SDL 2's reader keeps what is there.)
                BadWav deep;
                deep.bits = 24;
                bad_content_wav_write(path, deep);
            } else {
                ASSERT_EQ(unlink(path.c_str()), 0);
            }
            EXPECT_EXIT(play_child(dir, 4000, true), testing::ExitedWithCode(0), "")
                << sound << (corrupt ? " corrupt" : " missing");
        }
    }
}

namespace {

BadWav wav_of(int channels, uint32_t rate, int bits)
{
    BadWav w;
    w.channels = (uint16_t)channels;
    w.rate = rate;
    w.bits = (uint16_t)bits;
    return w;
}

struct WavCase {
    const char *name;
    BadWav wav;
    int expect;     // CHILD_LOADED, CHILD_EMPTY or CHILD_EITHER
};

// The mixer writes past its conversion table for rates far from its own
// 44100 Hz and for many channels, and SDL reads past a short format chunk:
// those are refused before the mixer sees them. Files near the bounds still
// load, and files the mixer itself refuses stay its to refuse.
std::vector<WavCase> wav_cases()
{
    std::vector<WavCase> cases = {
        { "rate 0",                     wav_of(2, 0, 16),          CHILD_EMPTY },
        { "rate 1",                     wav_of(2, 1, 16),          CHILD_EMPTY },
        { "no channels",                wav_of(0, 44100, 16),      CHILD_EMPTY },
        { "rate 2",                     wav_of(1, 2, 16),          CHILD_EMPTY },
        { "rate 3",                     wav_of(1, 3, 16),          CHILD_EMPTY },
        { "rate 200, 8-bit mono",       wav_of(1, 200, 8),         CHILD_EMPTY },
        { "rate 999",                   wav_of(1, 999, 16),        CHILD_EMPTY },
        { "rate 1000001",               wav_of(2, 1000001, 16),    CHILD_EMPTY },
        { "rate 24000000",              wav_of(1, 24000000, 16),   CHILD_EMPTY },
        { "rate 4294967295",            wav_of(1, 4294967295u, 16), CHILD_EMPTY },
        { "9 channels",                 wav_of(9, 44100, 16),      CHILD_EMPTY },
        { "16 channels, 8-bit 1000 Hz", wav_of(16, 1000, 8),       CHILD_EMPTY },
        { "256 channels",               wav_of(256, 44100, 16),    CHILD_EMPTY },
        { "rate 1000, 8-bit mono",      wav_of(1, 1000, 8),        CHILD_LOADED },
        { "rate 1000000",               wav_of(2, 1000000, 16),    CHILD_LOADED },
        { "8 channels, 8-bit 1000 Hz",  wav_of(8, 1000, 8),        CHILD_LOADED },
        { "8 channels at 1000000",      wav_of(8, 1000000, 16),    CHILD_LOADED },
        { "8-bit mono 22050",           wav_of(1, 22050, 8),       CHILD_LOADED },
        { "3 channels",                 wav_of(3, 44100, 16),      CHILD_LOADED },
        { "24-bit (the mixer refuses)", wav_of(2, 44100, 24),      CHILD_EMPTY },
    };
    BadWav w = wav_of(2, 44100, 16);
    w.block_align = 3;
    cases.push_back({ "odd block size (SDL 2 refuses it)", w, CHILD_EITHER });
    w = wav_of(2, 44100, 16);
    w.fmt_size = 18;
    cases.push_back({ "18-byte format chunk", w, CHILD_LOADED });
    w = wav_of(2, 44100, 16);
    w.fmt_size = 8;
    cases.push_back({ "format chunk of 8 bytes", w, CHILD_EMPTY });
    w = wav_of(2, 44100, 16);
    w.fmt_size = 14;
    cases.push_back({ "format chunk of 14 bytes", w, CHILD_EMPTY });
    w = wav_of(2, 44100, 16);
    w.fmt_size = 16;
    w.fmt_bytes = 10;
    w.data_bytes = 0;
    w.data_claim = 0;
    cases.push_back({ "file ending inside the format chunk", w, CHILD_EMPTY });
    w = wav_of(2, 44100, 16);
    w.data_claim = 1000000;
    cases.push_back({ "data chunk longer than the file (SDL 2 keeps what is there)", w, CHILD_EITHER });
    w = wav_of(2, 44100, 16);
    w.data_claim = 0xFFFFFFF0u;
    cases.push_back({ "data chunk of 4 GB claimed (SDL 2 keeps what is there)", w, CHILD_EITHER });
    w = wav_of(2, 44100, 4);
    w.format = 0x11;    // IMA ADPCM with sizes that do not fit it
    cases.push_back({ "IMA ADPCM, bad sizes", w, CHILD_EMPTY });
    w = wav_of(2, 44100, 4);
    w.format = 2;       // MS ADPCM, likewise
    cases.push_back({ "MS ADPCM, bad sizes", w, CHILD_EMPTY });
    return cases;
}

}  // namespace

// Each header loads or leaves the channel empty, whose play is then reported;
// none crashes.
TEST(BadSounds, HeadersTheMixerCannotConvertLeaveTheChannelSilent)
{
    std::string dir = bad_content_scratch("wav_headers");
    int n = 0;
    for (const WavCase &c : wav_cases()) {
        std::string path = dir + "/case" + std::to_string(n++) + ".wav";
        bad_content_wav_write(path, c.wav);
        if (c.expect == CHILD_EITHER)
            EXPECT_EXIT(wav_child(path), loaded_or_empty, "") << c.name;
        else
            EXPECT_EXIT(wav_child(path), testing::ExitedWithCode(c.expect),
                        c.expect == CHILD_EMPTY ? PLAY_FAILED : "")
                << c.name;
    }
}

// The real game with such a file as its music or shot sound starts, shows the
// title and quits as usual.
TEST(BadSounds, TheGameRunsWithHeadersTheMixerCannotConvert)
{
    for (const WavCase &c : wav_cases()) {
        if (c.expect == CHILD_LOADED)
            continue;
        for (const char *name : { "ingame.wav", "shoot_sound.wav" }) {
            std::string dir = bad_content_romdisk_copy("game_wav_header");
            bad_content_wav_write(dir + "/romdisk/" + name, c.wav);
            expect_clean_quit(bad_content_game_run(dir, true), std::string(name) + " with " + c.name);
        }
    }
}
