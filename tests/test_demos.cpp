// Demos: recorded games played back headless against their summaries, recording, and bad journals.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/buttons.h"
#include "platform/clock.h"
#include "platform/demo_format.h"
#include "platform/demo_parse.h"
#include "platform/events.h"
#include "shell/demo_run.h"
#include "platform/romdisk.h"
#include "shell/game.h"
#include "tests/support/bad_content.h"
#include "tests/support/demo_replay.h"
#include "tests/support/emulator.h"
#include "tests/support/files.h"
#include "tests/support/game_child.h"
#include "tests/support/headless.h"
#include "tests/support/replay.h"

namespace {

// The folder holding the romdisk/ that the build makes.
const std::string GAME_DIR = BALLBURST_GAME_DIR;
// Only catches a hang: natively the longest recorded game plays in about a
// second, but under qemu with the sanitizer on a loaded machine in over a minute.
enum { CHILD_TIMEOUT_MS = 600000 };

// Writes text to path and returns the path, for tables of files.
std::string written(const std::string &path, const std::string &text)
{
    if (!file_write(path, text))
        ADD_FAILURE() << "cannot write " << path;
    return path;
}

// The game's own output from the summary's first line on; start-up prints before it.
std::string summary_of(const std::string &out)
{
    size_t at = out.find("playback summary\n");
    return at == std::string::npos ? "" : out.substr(at);
}

// The playback started in process, played through demo_playback_passes with
// its summary taken into *summary; returns what demo_playback_passes returns,
// or -1 when no stream for the summary could be opened.
int passes_played(std::string *summary)
{
    char *text = 0;
    size_t size = 0;
    FILE *out = open_memstream(&text, &size);
    if (!out) {
        ADD_FAILURE() << "no memory stream for the summary";
        return -1;
    }
    int status = demo_playback_passes(out);
    fclose(out);
    *summary = std::string(text, size);
    free(text);
    return status;
}

// A scratch folder of the running test whose romdisk/ is the one the build made,
// for the game to run in: the child's output files land there, not in the source tree.
std::string game_folder()
{
    std::string dir = scratch_dir("game");
    std::string link = dir + "/romdisk";
    if (symlink((GAME_DIR + "/romdisk").c_str(), link.c_str()) != 0)
        ADD_FAILURE() << "cannot link " << link;
    return dir;
}

GameRun playback(const std::string &path)
{
    return game_child_run(game_folder(), "dummy", false, CHILD_TIMEOUT_MS, "dummy",
                          { "--playdemo", path, "--headless" });
}

std::vector<std::string> demo_names()
{
    std::vector<std::string> names;
    if (DIR *dir = opendir(demo_dir().c_str())) {
        while (dirent *entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name.size() > 5 && name.compare(name.size() - 5, 5, ".demo") == 0)
                names.push_back(name.substr(0, name.size() - 5));
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class Demos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Start-up ends the process when the sheet is missing: check first.
        ASSERT_EQ(access((GAME_DIR + "/" + romdisk_paths[ROMDISK_SHEET]).c_str(), R_OK), 0)
            << "no romdisk/ in " << GAME_DIR << ": the build's romdisk target makes it";
    }
};

// Every recorded game, played by the real binary, prints the summary kept beside it.
TEST_F(Demos, EveryRecordedGamePlaysAsItsSummarySays)
{
    std::vector<std::string> names = demo_names();
    ASSERT_GE(names.size(), 5u) << "the recorded games are missing from " << demo_dir();
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        GameRun run = playback(demo_path(name));
        std::string expected = file_text(demo_dir() + "/" + name + ".summary");
        EXPECT_TRUE(run.exited) << "killed after " << CHILD_TIMEOUT_MS << " ms";
        EXPECT_EQ(run.status, DEMO_PLAYED) << run.err;
        EXPECT_NE(expected, "") << "no " << name << ".summary beside the demo";
        EXPECT_EQ(summary_of(run.out), expected)
            << "to take the new summary, in the build folder: ./ballburst --playdemo ../tests/demos/"
            << name << ".demo --headless | sed -n '/^playback summary/,$p' > ../tests/demos/" << name
            << ".summary";
    }
}

std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

std::string text_of(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\n";
    return text;
}

unsigned poll_of(const std::string &line)
{
    return line.rfind("poll ", 0) == 0 ? (unsigned)std::stoul(line.substr(5)) : 0;
}

// Rules that changed since the recording show as a state that no longer
// matches: the first hash line that differs is named, and the status is 2.
TEST_F(Demos, AGameThatNoLongerRepeatsTheRecordingIsReported)
{
    const std::string dir = scratch_dir("demo_differs");
    const std::vector<std::string> original = lines_of(file_text(demo_path("extra_life_600")));
    ASSERT_GT(original.size(), 10u);

    std::vector<std::string> other_hash = original, other_end = original, step_later = original;
    for (std::string &line : other_hash)
        if (line.rfind("hash pass 500 ", 0) == 0)
            line = "hash pass 500 0123456789abcdef";
    std::string &end = other_end.back();
    ASSERT_EQ(end.rfind("end ", 0), 0u);
    end = end.substr(0, end.size() - 16) + (end.back() == '0' ? "1111111111111111" : "0000000000000000");
    // The first poll after 100 that steps left or right, taken a poll later:
    // the run itself changes, as a build with other rules would make it.
    for (size_t i = 1; i + 1 < step_later.size(); i++) {
        unsigned poll = poll_of(step_later[i]);
        std::string events = step_later[i].substr(std::min(step_later[i].size(), 5 + std::to_string(poll).size()));
        bool steps = (events + " ").find(" 2 down ") != std::string::npos
            || (events + " ").find(" 6 down ") != std::string::npos;
        if (poll > 100 && steps && poll_of(step_later[i + 1]) > poll + 1) {
            step_later[i] = "poll " + std::to_string(poll + 1) + events;
            break;
        }
    }
    struct Case {
        const char *what;
        std::vector<std::string> lines;
        const char *reported;
    };
    const Case cases[] = {
        { "a hash line of other rules", other_hash, "first differs at pass 500 (it matched at pass 450)" },
        { "another final state", other_end, "differs: the run ended after" },
        { "a step a poll later", step_later, "first differs at pass" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.lines, original);
        GameRun run = playback(written(dir + "/changed.demo", text_of(c.lines)));
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.status, DEMO_DIFFERS);
        EXPECT_NE(run.err.find(c.reported), std::string::npos) << run.err;
        EXPECT_NE(summary_of(run.out).find("recording: differs"), std::string::npos) << run.out;
    }
}

// Every bad journal is refused before the game starts, with the reason and status 1.
TEST_F(Demos, BadJournalsAreRefusedWithTheirReason)
{
    const std::string dir = scratch_dir("demo_bad");
    const std::string header = "ballburst-demo 1\n";
    struct Case {
        const char *what;
        std::string path;
        const char *reported;
    };
    std::string huge = dir + "/huge.demo";
    {
        FILE *f = fopen(huge.c_str(), "wb");
        ASSERT_TRUE(f);
        fputs(header.c_str(), f);
        ASSERT_EQ(ftruncate(fileno(f), 100L * 1024 * 1024), 0);
        fclose(f);
    }
    mkdir((dir + "/folder.demo").c_str(), 0755);
    std::string long_line = header + "poll 1" + std::string(2000, ' ') + "12 down\n";
    const Case cases[] = {
        { "missing", dir + "/none.demo", "cannot open" },
        { "a folder", dir + "/folder.demo", "is a folder" },
        { "empty", written(dir + "/empty.demo", ""), "is empty" },
        { "100 MB", huge, "a demo is at most" },
        { "endless", "/dev/zero", "too large for a demo" },
        { "not a demo", written(dir + "/other.demo", "P1 320 240\n"), "line 1: not a ballburst demo" },
        { "unknown version", written(dir + "/v2.demo", "ballburst-demo 2\n"),
          "line 1: format version 2 is unknown" },
        { "no version", written(dir + "/v.demo", "ballburst-demo one\n"), "line 1: the first line must be" },
        { "an unknown line", written(dir + "/kind.demo", header + "press 4 12\n"),
          "line 2: \"press\" is not a kind of line" },
        { "an empty line", written(dir + "/blank.demo", header + "\n"), "line 2: the line is empty" },
        { "a word for a button", written(dir + "/word.demo", header + "poll 4 A down\n"),
          "line 2: \"A\" is neither a button number nor \"quit\"" },
        { "a button without down or up", written(dir + "/how.demo", header + "poll 4 12\n"),
          "line 2: button 12 must be followed by" },
        { "a poll without events", written(dir + "/bare.demo", header + "poll 4\n"), "line 2: poll 4 lists no event" },
        { "a negative poll", written(dir + "/neg.demo", header + "poll -4 12 down\n"),
          "line 2: \"poll\" must be followed by a poll number" },
        { "a poll past 32 bits", written(dir + "/big.demo", header + "poll 4294967296 12 down\n"),
          "line 2: \"poll\" must be followed by a poll number" },
        { "a poll hours away", written(dir + "/far.demo", header + "poll 100000000 12 down\n"),
          "line 2: poll 100000000 is past the last a demo may reach" },
        { "an end hours away", written(dir + "/farend.demo", header +
              "end passes 5 polls 100000001 hash 0123456789abcdef\n"),
          "line 2: 100000001 polls are more than a demo may make" },
        { "polls going back", written(dir + "/back.demo", header + "poll 9 12 down\npoll 8 12 up\n"),
          "line 3: poll 8 comes after poll 9" },
        { "a button out of range", written(dir + "/range.demo", header + "poll 4 19 down\n"),
          "line 2: button 19 is out of range" },
        { "a button past 8 bits", written(dir + "/range8.demo", header + "poll 4 268 down\n"),
          "line 2: button 268 is out of range" },
        { "a truncated last line", written(dir + "/cut.demo", header + "poll 4 12 down\npoll 9 12"),
          "line 3: cut short" },
        { "a line too long", written(dir + "/long.demo", long_line), "line 2: longer than" },
        { "too many events", written(dir + "/many.demo", [&] {
              std::string line = "poll 4";
              for (int i = 0; i < 40; i++)
                  line += " 2 down";
              return header + line + "\n";
          }()), "line 2: more than 32 events" },
        { "a NUL byte", written(dir + "/nul.demo", header + std::string("poll 4 12 down\0\n", 16)),
          "line 2: byte 0x00 is not plain text" },
        { "a carriage return", written(dir + "/crlf.demo", "ballburst-demo 1\r\n"),
          "line 1: byte 0x0d is not plain text" },
        { "a bad hash", written(dir + "/hash.demo", header + "hash pass 50 12345\n"),
          "line 2: a hash line is" },
        { "hash passes going back", written(dir + "/hback.demo", header +
              "hash pass 100 0123456789abcdef\nhash pass 50 0123456789abcdef\n"),
          "line 3: pass 50 comes after pass 100" },
        { "a line after the end", written(dir + "/after.demo", header +
              "end passes 5 polls 9 hash 0123456789abcdef\npoll 12 12 down\n"),
          "line 3: nothing may follow the end line" },
        { "an end before the last poll", written(dir + "/early.demo", header +
              "poll 12 12 down\nend passes 5 polls 9 hash 0123456789abcdef\n"),
          "line 3: the run ended after 9 polls, but poll 12 is listed" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run = playback(c.path);
        EXPECT_TRUE(run.exited) << "killed after " << CHILD_TIMEOUT_MS << " ms";
        EXPECT_EQ(run.status, DEMO_BAD_FILE);
        EXPECT_NE(run.err.find("ballburst: bad demo " + c.path + ": "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reported), std::string::npos) << run.err;
        // Refused before start-up: SDL never started, nothing was played.
        EXPECT_EQ(run.out, "");
    }
}

// A journal cut at a line's end, as a crash while recording leaves it, still
// plays up to where it stops, and says so with a status of its own.
TEST_F(Demos, AJournalCutShortPlaysWhatItHolds)
{
    const std::string dir = scratch_dir("demo_cut");
    std::string text = file_text(demo_path("all_levels"));
    size_t cut = text.find("\nhash pass 1000 ");
    ASSERT_NE(cut, std::string::npos);
    GameRun run = playback(written(dir + "/cut.demo", text.substr(0, cut + 1)));
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, DEMO_CUT_SHORT) << run.err;
    EXPECT_NE(run.err.find("ballburst: the demo is cut short: "), std::string::npos) << run.err;
    std::string summary = summary_of(run.out);
    EXPECT_NE(summary.find("recording: cut short"), std::string::npos) << summary;
    EXPECT_NE(summary.find("levels reached: 1"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("levels reached: 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25"),
              std::string::npos) << summary;
}

TEST_F(Demos, CommandLineMistakesAreRefusedWithTheUsage)
{
    const std::vector<std::vector<std::string>> cases = {
        { "--bogus" },
        { "--record" },
        { "--playdemo" },
        { "--headless" },
        { "--record", "a.demo", "--headless" },
        { "--record", "a.demo", "--playdemo", "b.demo" },
        { "--playdemo", "" },
    };
    const std::string dir = scratch_dir("demo_options");
    for (const std::vector<std::string> &args : cases) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        GameRun run = game_child_run(dir, "dummy", false, CHILD_TIMEOUT_MS, "dummy", args);
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("usage: ballburst"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// --help (also after other options) prints every option on stdout and starts nothing.
TEST_F(Demos, HelpListsEveryOptionAndPlaysNothing)
{
    const std::string dir = scratch_dir("demo_help");
    for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{
             { "--help" }, { "-h" }, { "--playdemo", "x.demo", "--help" } }) {
        SCOPED_TRACE(args[0]);
        GameRun run = game_child_run(dir, "dummy", false, CHILD_TIMEOUT_MS, "dummy", args);
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.status, 0) << run.err;
        for (const char *option : { "--record FILE", "--playdemo FILE", "--headless", "--help" })
            EXPECT_NE(run.out.find(option), std::string::npos) << option << " missing from:\n" << run.out;
        EXPECT_EQ(run.out.find("Found"), std::string::npos) << "SDL was started:\n" << run.out;
        EXPECT_EQ(run.err, "");
    }
}

// A journal that cannot be made stops the game before it starts.
TEST_F(Demos, ARecordingThatCannotBeWrittenIsRefused)
{
    const std::string path = scratch_dir("demo_unwritable") + "/no/such/folder/x.demo";
    GameRun run = game_child_run(game_folder(), "dummy", false, CHILD_TIMEOUT_MS, "dummy",
                                 { "--record", path });
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("ballburst: cannot create " + path + ": No such file or directory"),
              std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

// Every file in dir with its bytes but the game's output, to see what a run changed there.
std::vector<std::pair<std::string, std::string>> folder_contents(const std::string &dir)
{
    std::vector<std::pair<std::string, std::string>> files;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *entry = readdir(d)) {
            std::string name = entry->d_name;
            struct stat info;
            if (name != "stdout.txt" && name != "stderr.txt" && stat((dir + "/" + name).c_str(), &info) == 0
                && S_ISREG(info.st_mode))
                files.push_back({ name, file_text(dir + "/" + name) });
        }
        closedir(d);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// --record never destroys a file: what is not a journal of ours, anything in
// romdisk/, a folder, a pipe nobody reads are refused before the game starts,
// with status 1, and nothing in the folder or in romdisk/ changes.
TEST_F(Demos, RecordingRefusesAnythingButAJournalAndTouchesNothing)
{
    enum { REFUSAL_MS = 20000 };    // a refusal is at once; an open that blocks is not
    const std::string dir = bad_content_romdisk_copy("demo_refused");
    written(dir + "/notes.txt", "a player's notes\n");
    written(dir + "/romdisk/old.demo", file_text(demo_path("level1_cleared")));
    ASSERT_EQ(symlink("romdisk/sprite1.png", (dir + "/sheet.demo").c_str()), 0);
    ASSERT_EQ(mkdir((dir + "/folder.demo").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo((dir + "/unread.fifo").c_str(), 0644), 0);
    struct Case {
        const char *path;
        const char *reported;
    };
    const Case cases[] = {
        { "romdisk/sprite1.png", "will not record into romdisk/sprite1.png: romdisk/ holds the game's own files" },
        { "romdisk/new.demo", "will not record into romdisk/new.demo: romdisk/ holds the game's own files" },
        { "romdisk/old.demo", "will not record into romdisk/old.demo: romdisk/ holds the game's own files" },
        { "romdisk/../romdisk/title-gp2x.png",
          "will not record into romdisk/../romdisk/title-gp2x.png: romdisk/ holds the game's own files" },
        { "notes.txt", "will not record into notes.txt: it is not a ballburst journal" },
        { "sheet.demo", "will not record into sheet.demo: romdisk/ holds the game's own files" },
        { "folder.demo", "cannot record into folder.demo: it is a folder" },
        { "unread.fifo", "cannot record into unread.fifo: nobody reads it" },
    };
    const auto before = folder_contents(dir);
    const auto romdisk_before = folder_contents(dir + "/romdisk");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        GameRun run = game_child_run(dir, "dummy", false, REFUSAL_MS, "dummy", { "--record", c.path });
        EXPECT_TRUE(run.exited) << "still running: the open blocked";
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(std::string("ballburst: ") + c.reported + "\n"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(folder_contents(dir) == before) << "the folder changed";
        EXPECT_TRUE(folder_contents(dir + "/romdisk") == romdisk_before) << "romdisk/ changed";
    }
}

// An older journal is replaced only once the game has started and written
// its first line, by a new file put in its place whole: a start-up that fails
// leaves it as it was, with nothing beside it. An empty file takes a journal.
TEST_F(Demos, RecordingReplacesAnOlderJournalOnlyOnceTheGameRuns)
{
    const std::string old_text = file_text(demo_path("level1_cleared"));
    const std::string no_romdisk = scratch_dir("demo_replace_failed");
    const std::string kept = written(no_romdisk + "/old.demo", old_text);
    GameRun failed = game_child_run(no_romdisk, "dummy", false, CHILD_TIMEOUT_MS, "dummy",
                                    { "--record", "old.demo" });
    EXPECT_EQ(failed.status, 1) << failed.err;
    EXPECT_NE(failed.err.find("Error: "), std::string::npos) << failed.err;
    EXPECT_EQ(file_text(kept), old_text);
    EXPECT_EQ(folder_contents(no_romdisk).size(), 1u) << "something was left beside old.demo";

    const std::string dir = game_folder();
    for (const char *name : { "old.demo", "empty.demo" }) {
        SCOPED_TRACE(name);
        written(dir + "/" + name, std::string(name) == "old.demo" ? old_text : "");
        unlink((dir + "/stdout.txt").c_str());  // the last run's "Found" line would bring the signal too soon
        GameRun run = game_child_run(dir, "dummy", true, CHILD_TIMEOUT_MS, "dummy", { "--record", name });
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<std::string> lines = lines_of(file_text(dir + "/" + name));
        ASSERT_EQ(lines.size(), 3u) << file_text(dir + "/" + name);
        EXPECT_EQ(lines[0], "ballburst-demo 1");
        EXPECT_EQ(lines[2].rfind("end passes 1 ", 0), 0u);
    }
    for (const auto &file : folder_contents(dir))
        EXPECT_TRUE(file.first == "old.demo" || file.first == "empty.demo") << file.first << " was left behind";
}

// A journal written into a pipe whose reader has gone stops with a word, and
// the game plays on to its normal end.
TEST_F(Demos, ARecordingIntoAPipeNobodyReadsStopsAndTheGamePlaysOn)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string dir = game_folder();
    std::vector<std::string> argv = emulated_command(BALLBURST_BINARY);
    argv.insert(argv.end(), { "--record", "/dev/fd/" + std::to_string(fds[1]) });
    pid_t pid = child_spawn(argv,
                            { { "SDL_VIDEODRIVER", "dummy" }, { "SDL_AUDIODRIVER", "dummy" } }, dir,
                            dir + "/stdout.txt", dir + "/stderr.txt", fds[1]);
    close(fds[1]);
    ASSERT_GT(pid, 0);
    // The reader takes the first line and leaves; the game is up by then.
    std::string first;
    char c = 0;
    struct pollfd p = { fds[0], POLLIN, 0 };
    while (c != '\n' && poll(&p, 1, CHILD_TIMEOUT_MS) == 1 && read(fds[0], &c, 1) == 1)
        first += c;
    close(fds[0]);
    EXPECT_EQ(first, "ballburst-demo 1\n");
    // The quit is the next line the recorder writes.
    kill(pid, SIGTERM);
    int status = -1;
    EXPECT_TRUE(child_wait(pid, CHILD_TIMEOUT_MS, &status));
    child_kill(pid);
    EXPECT_EQ(status, 0);
    EXPECT_NE(file_text(dir + "/stderr.txt").find("Recording stopped: cannot write the journal: Broken pipe\n"),
              std::string::npos) << file_text(dir + "/stderr.txt");
}

// The real binary records the window's quit at the title; the journal plays
// back as the same run.
TEST_F(Demos, TheGameRecordsAQuitAndPlaysItBack)
{
    const std::string dir = scratch_dir("demo_record");
    const std::string journal = dir + "/quit.demo";
    GameRun run = game_child_run(game_folder(), "dummy", true, CHILD_TIMEOUT_MS, "dummy",
                                 { "--record", journal });
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    // The title waits polling until the quit; the level it then builds draws
    // on as many random numbers as there were polls, so the journal must say when.
    std::vector<std::string> lines = lines_of(file_text(journal));
    ASSERT_EQ(lines.size(), 3u) << file_text(journal);
    EXPECT_EQ(lines[0], "ballburst-demo 1");
    unsigned poll = poll_of(lines[1]);
    EXPECT_EQ(lines[1], "poll " + std::to_string(poll) + " quit");
    EXPECT_EQ(lines[2].rfind("end passes 1 polls " + std::to_string(poll + 2) + " hash ", 0), 0u)
        << lines[2];
    GameRun back = playback(journal);
    EXPECT_EQ(back.status, DEMO_PLAYED) << back.err;
    EXPECT_NE(back.out.find("recording: the same run"), std::string::npos) << back.out;
}

// CPU milliseconds that the children reaped since the last call have used.
long children_cpu_ms()
{
    static long before;
    struct rusage usage;
    getrusage(RUSAGE_CHILDREN, &usage);
    long now = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000L
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
    long used = now - before;
    before = now;
    return used;
}

// A 39-byte journal whose one press comes at the last poll a journal may name
// keeps the title waiting for 100 million polls; it costs what the few passes
// of a journal pressing at poll 999 cost, as the polls with nothing to deliver
// are crossed at once, each still counted.
TEST_F(Demos, AWaitOfMillionsOfPollsCostsItsPassesNotItsPolls)
{
    const std::string dir = scratch_dir("demo_far");
    const std::string far = written(dir + "/far.demo", "ballburst-demo 1\npoll 99999999 12 down\n");
    const std::string near = written(dir + "/near.demo", "ballburst-demo 1\npoll 999 12 down\n");
    ASSERT_EQ(file_text(far).size(), 39u);
    children_cpu_ms();
    GameRun near_run = playback(near);
    long near_ms = children_cpu_ms();
    GameRun far_run = playback(far);
    long far_ms = children_cpu_ms();
    EXPECT_EQ(near_run.status, DEMO_CUT_SHORT) << near_run.err;
    EXPECT_EQ(far_run.status, DEMO_CUT_SHORT) << far_run.err;
    // The A wait's polls, the wait for the release (one) and the pass's own.
    EXPECT_NE(far_run.out.find("\npolls: 100000002\n"), std::string::npos) << far_run.out;
    EXPECT_NE(far_run.out.find("\nlevels reached: 1\n"), std::string::npos) << far_run.out;
    EXPECT_LT(far_ms, near_ms + 2000) << "CPU ms: " << far_ms << " against " << near_ms;
}

// ---- in this process: recording scripted buttons, and the clock

enum { SCRIPT_POLL_LIMIT = 100000 };

class DemoInProcess : public Demos {
protected:
    void TearDown() override { demo_replay_finish(); }
};

// Scripted presses through SDL's queue reach the journal as input_poll got them:
// by poll, in order, each line written as its pass ends.
TEST_F(DemoInProcess, RecordingWritesEachPollsButtonsAsThePassEnds)
{
    const std::string journal = scratch_dir("demo_record_script") + "/script.demo";
    // A and its release start the game; then right held for 30 passes with a shot.
    std::vector<ReplayInput> script = {
        { 0, BUTTON_A, 1 }, { 1, BUTTON_A, 0 },
        { 5, BUTTON_RIGHT, 1 }, { 5, BUTTON_B, 1 }, { 6, BUTTON_B, 0 },
        { 35, BUTTON_RIGHT, 0 }, { 35, BUTTON_VOLUME_UP, 1 }, { 35, 25, 1 },
    };
    replay_start(script, SCRIPT_POLL_LIMIT);
    ASSERT_TRUE(demo_record_start(journal.c_str()));
    for (int i = 0; i < 40; i++)
        ASSERT_EQ(demo_record_step(), 0);
    // Nothing is held back: a crash now would lose nothing.
    const std::string written =
        "ballburst-demo 1\n"
        "poll 0 12 down\n"
        "poll 1 12 up\n"
        "poll 5 6 down 13 down\n"
        "poll 6 13 up\n"
        "poll 35 6 up 16 down\n";   // button 25 is no handheld button: not written
    EXPECT_EQ(file_text(journal), written);
    for (int i = 0; i < 10; i++)
        ASSERT_EQ(demo_record_step(), 0);
    const std::string quit_poll = std::to_string(replay_polls());
    replay_input(replay_polls(), REPLAY_QUIT, 1);
    EXPECT_EQ(demo_record_step(), 1);
    demo_record_finish();
    std::string text = file_text(journal);
    EXPECT_EQ(text.substr(0, written.size()), written);
    EXPECT_NE(text.find("\nhash pass 50 "), std::string::npos);
    EXPECT_NE(text.find("\npoll " + quit_poll + " quit\nend passes 51 polls "
                        + std::to_string(std::stoul(quit_poll) + 1) + " hash "),
              std::string::npos) << text;
}

// A window that loses the focus in play is paused by a press of X that the
// journal holds like the player's own, so the game plays back the same run.
TEST_F(DemoInProcess, AFocusPauseIsRecordedAsXAndPlaysBackTheSame)
{
    const std::string journal = scratch_dir("demo_record_focus") + "/focus.demo";
    std::vector<ReplayInput> script = {
        { 0, BUTTON_A, 1 }, { 1, BUTTON_A, 0 },
        { 10, REPLAY_FOCUS, 0 },                    // the end of a play pass
        { 30, BUTTON_X, 1 }, { 31, BUTTON_X, 0 },   // in the pause: it ends
    };
    replay_start(script, SCRIPT_POLL_LIMIT);
    ASSERT_TRUE(demo_record_start(journal.c_str()));
    for (int i = 0; i < 40; i++)
        ASSERT_EQ(demo_record_step(), 0);
    replay_input(replay_polls(), REPLAY_QUIT, 1);
    EXPECT_EQ(demo_record_step(), 1);
    demo_record_finish();
    const std::string text = file_text(journal);
    EXPECT_NE(text.find("\npoll 10 14 down\npoll 11 14 up\npoll 30 14 down\npoll 31 14 up\n"),
              std::string::npos) << text;
    GameRun back = playback(journal);
    EXPECT_EQ(back.status, DEMO_PLAYED) << back.err;
    EXPECT_NE(back.out.find("recording: the same run"), std::string::npos) << back.out;
}

// In a child of the test: the journal may grow to `room` bytes only, as on a
// disk that fills; the game is started from the title and plays 40 passes.
void full_disk_record(const std::string &journal, long room)
{
    struct rlimit limit = { (rlim_t)room, (rlim_t)room };
    signal(SIGXFSZ, SIG_IGN);   // a full disk sends no signal: the write just fails
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        _exit(3);
    replay_start({ { 0, BUTTON_A, 1 }, { 1, BUTTON_A, 0 }, { 5, BUTTON_RIGHT, 1 }, { 5, BUTTON_B, 1 },
                   { 6, BUTTON_B, 0 }, { 10, BUTTON_RIGHT, 0 }, { 12, BUTTON_LEFT, 1 },
                   { 14, BUTTON_LEFT, 0 } }, SCRIPT_POLL_LIMIT);
    if (!demo_record_start(journal.c_str()))
        _exit(4);
    for (int i = 0; i < 40; i++)
        if (demo_record_step() != 0)
            _exit(5);
    demo_record_finish();
    _exit(0);
}

// A disk that fills while recording stops the recording with a word and the
// game plays on; the line it had no room for is taken back whole, and the
// journal plays back up to where it stops.
TEST_F(DemoInProcess, AFullDiskLeavesOnlyWholeLinesThatPlayBack)
{
    const std::string journal = scratch_dir("demo_full_disk") + "/full.demo";
    const std::string whole = "ballburst-demo 1\npoll 0 12 down\npoll 1 12 up\npoll 5 6 down 13 down\n"
                              "poll 6 13 up\npoll 10 6 up\npoll 12 2 down\n";
    // Room for seven lines and five bytes of the eighth. (The limit holds for
    // every file of the child, the one its stderr goes to as well.)
    EXPECT_EXIT(full_disk_record(journal, (long)whole.size() + 5), testing::ExitedWithCode(0),
                "^Recording stopped: cannot write the journal: File too large\n$");
    EXPECT_EQ(file_text(journal), whole);
    GameRun back = playback(journal);
    EXPECT_EQ(back.status, DEMO_CUT_SHORT) << back.err;
    EXPECT_NE(back.out.find("recording: cut short"), std::string::npos) << back.out;
    EXPECT_NE(back.out.find("levels reached: 1\n"), std::string::npos) << back.out;
}

// A poll that delivers more events than one line holds is written over several
// lines, and the journal loads back with every event at its poll, in order.
TEST_F(DemoInProcess, AFullPollIsWrittenOverLinesThatLoadBack)
{
    const std::string journal = scratch_dir("demo_record_full") + "/full.demo";
    enum { EVENTS = DEMO_LINE_EVENTS_MAX + 8, POLL = 3 };
    // A and its release start the game, whose passes poll once each.
    std::vector<ReplayInput> script = { { 0, BUTTON_A, 1 }, { 1, BUTTON_A, 0 } };
    for (int i = 0; i < EVENTS; i++)
        script.push_back({ POLL, i % 2 ? BUTTON_LEFT : BUTTON_RIGHT, i / 2 % 2 == 0 });
    replay_start(script, SCRIPT_POLL_LIMIT);
    ASSERT_TRUE(demo_record_start(journal.c_str()));
    for (int i = 0; i < 5; i++)
        ASSERT_EQ(demo_record_step(), 0);
    demo_record_finish();
    DemoJournal loaded;
    char error[DEMO_ERROR_SIZE] = "";
    ASSERT_TRUE(demo_parse_file(journal.c_str(), &loaded, error, sizeof error))
        << error << "\n" << file_text(journal);
    ASSERT_EQ(loaded.events.size(), script.size()) << file_text(journal);
    for (size_t i = 0; i < script.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded.events[i].poll, script[i].poll);
        EXPECT_EQ(loaded.events[i].button, script[i].button);
        EXPECT_EQ(loaded.events[i].pressed, script[i].pressed);
    }
}

void no_feed(unsigned)
{
}

// Crossing a wait at once is the same game as polling through it: with a feed
// installed every poll is made, and the summary, poll count and state hash
// are those of the crossed wait, also for a wait within play (the pause) and
// the levels built after the waits with the random numbers they drew.
TEST_F(DemoInProcess, AWaitCrossedAtOnceIsTheGameOfEveryPoll)
{
    const std::string journal = written(scratch_dir("demo_crossed") + "/crossed.demo",
        "ballburst-demo 1\n"
        "poll 300000 12 down\npoll 300001 12 up\n"           // the title's wait
        "poll 300010 6 down 13 down\npoll 300011 13 up\n"    // right, and a shot
        "poll 300020 14 down\npoll 300021 14 up\n"           // the pause...
        "poll 500000 14 down\npoll 500001 14 up\n"           // ... and its end
        "poll 500400 6 up\n");
    std::string summaries[2];
    for (int every_poll = 0; every_poll < 2; every_poll++) {
        SCOPED_TRACE(every_poll ? "every poll" : "crossed");
        ASSERT_TRUE(demo_replay_start(journal));
        clock_use_virtual(0);
        events_set_feed(every_poll ? no_feed : 0);
        EXPECT_EQ(passes_played(&summaries[every_poll]), DEMO_CUT_SHORT);
        demo_replay_finish();
    }
    EXPECT_NE(summaries[0].find("levels reached: 1\n"), std::string::npos) << summaries[0];
    EXPECT_EQ(summaries[0], summaries[1]);
}

int clock_step_ms;

void clock_feed(unsigned)
{
    clock_advance(clock_step_ms);
}

// The clock only paces the game: a recorded game gives the same summary
// whatever the clock does between polls, even when it wraps round.
TEST_F(DemoInProcess, TheClockDoesNotChangeTheGame)
{
    std::string first;
    struct ClockCase {
        Uint32 start_ms;
        int step_ms;
    };
    const ClockCase clocks[] = {
        { 0, 0 },                       // time stands still but for the pacing's own sleeps
        { 123456, 7 },
        { 0xffffffffu - 60000, 37 },    // the 32-bit milliseconds wrap round during play
    };
    for (const ClockCase &c : clocks) {
        SCOPED_TRACE(c.step_ms);
        ASSERT_TRUE(demo_replay_start(demo_path("bonuses")));
        clock_use_virtual(c.start_ms);
        clock_step_ms = c.step_ms;
        events_set_feed(clock_feed);
        std::string summary;
        EXPECT_EQ(passes_played(&summary), DEMO_PLAYED);
        EXPECT_NE(summary.find("recording: the same run"), std::string::npos) << summary;
        if (first.empty())
            first = summary;
        EXPECT_EQ(summary, first);
        demo_replay_finish();
    }
    EXPECT_EQ(first, file_text(demo_dir() + "/bonuses.summary"));
}

}  // namespace
