// platform/demo.cpp -- the input journal: a game's button events by poll, written and read back
#include "platform/demo.h"

#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "platform/buttons.h"

enum { DEMO_QUIT = -1 };    // the button of a journal event that is the window's quit

static const char HEADER_WORD[] = "ballburst-demo";

struct DemoEvent {
    unsigned poll;
    int button;     // 0..DEMO_BUTTON_LAST, or DEMO_QUIT
    int pressed;    // 1 down, 0 up
};

struct DemoHash {
    unsigned pass;
    uint64_t hash;
};

// ---- recording: the line of the poll being written, sent out whole

static FILE *record_file;
static char record_line[DEMO_LINE_MAX];
static size_t record_length;
static int record_events;
static unsigned record_poll;

// ---- playback: the whole journal, read before the game starts

static int playing;
static std::vector<DemoEvent> journal;
static std::vector<DemoHash> hashes;
static size_t next_event;
static size_t next_hash;
static int has_end;
static unsigned end_passes, end_polls;
static uint64_t end_hash;
static int player_quit;
static int driven_out;
static unsigned drive_start;    // the first poll past the journal
static unsigned drive_poll;     // the poll drive_given counts for
static int drive_given;

// ---- recording

// Sends one line to the file at once, so a crash loses at most what was not yet written.
static void record_write(const char *text)
{
    if (!record_file)
        return;
    if (fputs(text, record_file) < 0 || fputc('\n', record_file) == EOF
        || fflush(record_file) != 0) {
        fprintf(stderr, "Recording stopped: cannot write the journal: %s\n", strerror(errno));
        fclose(record_file);
        record_file = 0;
    }
}

static void record_line_end()
{
    if (record_events == 0)
        return;
    record_write(record_line);
    record_events = 0;
    record_length = 0;
}

static void record_event(unsigned poll, int button, int pressed)
{
    if (record_events > 0 && (poll != record_poll || record_events == DEMO_LINE_EVENTS_MAX))
        record_line_end();
    if (record_events == 0) {
        record_poll = poll;
        record_length = (size_t)snprintf(record_line, sizeof record_line, "poll %u", poll);
    }
    // 32 events of at most 8 characters each fit the line with room to spare.
    size_t room = sizeof record_line - record_length;
    if (button == DEMO_QUIT)
        snprintf(record_line + record_length, room, " quit");
    else
        snprintf(record_line + record_length, room, " %d %s", button, pressed ? "down" : "up");
    record_length += strlen(record_line + record_length);
    record_events++;
}

int demo_record_open(const char *path, char *error, size_t error_size)
{
    record_file = fopen(path, "w");
    if (!record_file) {
        snprintf(error, error_size, "cannot create %s: %s", path, strerror(errno));
        return 0;
    }
    record_events = 0;
    record_length = 0;
    char header[64];
    snprintf(header, sizeof header, "%s %d", HEADER_WORD, DEMO_VERSION);
    record_write(header);
    if (!record_file) {
        snprintf(error, error_size, "cannot write %s", path);
        return 0;
    }
    return 1;
}

void demo_record_pass()
{
    record_line_end();
}

void demo_record_hash(unsigned pass, uint64_t state_hash)
{
    record_line_end();
    char text[64];
    snprintf(text, sizeof text, "hash pass %u %016llx", pass, (unsigned long long)state_hash);
    record_write(text);
}

void demo_record_close(unsigned passes, unsigned polls, uint64_t state_hash)
{
    if (!record_file)
        return;
    record_line_end();
    char text[96];
    snprintf(text, sizeof text, "end passes %u polls %u hash %016llx", passes, polls,
             (unsigned long long)state_hash);
    record_write(text);
    if (record_file)
        fclose(record_file);
    record_file = 0;
}

// ---- reading a journal

// What went wrong, with the line it went wrong on (0 for the file as a whole).
static int load_fail(char *error, size_t size, unsigned line, const char *format, ...)
{
    char what[DEMO_ERROR_SIZE];
    va_list args;
    va_start(args, format);
    vsnprintf(what, sizeof what, format, args);
    va_end(args);
    if (line > 0)
        snprintf(error, size, "line %u: %s", line, what);
    else
        snprintf(error, size, "%s", what);
    return 0;
}

// A decimal count of at most ten digits that fits 32 bits; nothing else.
static int number_parse(const char *text, unsigned *value)
{
    size_t length = strlen(text);
    if (length == 0 || length > 10)
        return 0;
    unsigned long long v = 0;
    for (size_t i = 0; i < length; i++) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        v = v * 10 + (unsigned)(text[i] - '0');
    }
    if (v > 0xffffffffull)
        return 0;
    *value = (unsigned)v;
    return 1;
}

// Sixteen lower-case hexadecimal digits.
static int hash_parse(const char *text, uint64_t *value)
{
    if (strlen(text) != 16)
        return 0;
    uint64_t v = 0;
    for (int i = 0; i < 16; i++) {
        char c = text[i];
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0)
            return 0;
        v = v << 4 | (uint64_t)digit;
    }
    *value = v;
    return 1;
}

enum { TOKENS_MAX = 2 + 2 * DEMO_LINE_EVENTS_MAX + 1 };

// Splits a line at its spaces; returns the count, or TOKENS_MAX when there are more.
static int tokens_split(char *line, char **tokens)
{
    int count = 0;
    char *save = 0;
    for (char *t = strtok_r(line, " ", &save); t; t = strtok_r(0, " ", &save)) {
        if (count == TOKENS_MAX)
            return TOKENS_MAX;
        tokens[count++] = t;
    }
    return count;
}

// The state of reading, line to line.
struct Reader {
    unsigned line;
    int seen_end;
    int seen_poll;
    unsigned last_poll;
    unsigned last_hash_pass;
    char *error;
    size_t error_size;
};

static int header_parse(Reader &r, char **tokens, int count)
{
    if (count < 1 || strcmp(tokens[0], HEADER_WORD) != 0)
        return load_fail(r.error, r.error_size, r.line,
                         "not a ballburst demo: the first line must be \"%s %d\"",
                         HEADER_WORD, DEMO_VERSION);
    unsigned version;
    if (count != 2 || !number_parse(tokens[1], &version))
        return load_fail(r.error, r.error_size, r.line,
                         "the first line must be \"%s\" and a version number", HEADER_WORD);
    if (version != DEMO_VERSION)
        return load_fail(r.error, r.error_size, r.line,
                         "format version %u is unknown: this build plays version %d",
                         version, DEMO_VERSION);
    return 1;
}

static int poll_parse(Reader &r, char **tokens, int count)
{
    unsigned poll;
    if (count < 2 || !number_parse(tokens[1], &poll))
        return load_fail(r.error, r.error_size, r.line, "\"poll\" must be followed by a poll number");
    if (poll >= DEMO_POLLS_MAX)
        return load_fail(r.error, r.error_size, r.line, "poll %u is past the last a demo may reach (%u)",
                         poll, DEMO_POLLS_MAX - 1);
    if (r.seen_poll && poll < r.last_poll)
        return load_fail(r.error, r.error_size, r.line,
                         "poll %u comes after poll %u: poll numbers must not go back",
                         poll, r.last_poll);
    if (count == 2)
        return load_fail(r.error, r.error_size, r.line, "poll %u lists no event", poll);
    int events = 0;
    for (int i = 2; i < count; i++) {
        if (++events > DEMO_LINE_EVENTS_MAX)
            return load_fail(r.error, r.error_size, r.line, "more than %d events on one line",
                             DEMO_LINE_EVENTS_MAX);
        if (strcmp(tokens[i], "quit") == 0) {
            journal.push_back({ poll, DEMO_QUIT, 0 });
            continue;
        }
        unsigned button;
        if (!number_parse(tokens[i], &button))
            return load_fail(r.error, r.error_size, r.line,
                             "\"%.20s\" is neither a button number nor \"quit\"", tokens[i]);
        if (button > DEMO_BUTTON_LAST)
            return load_fail(r.error, r.error_size, r.line,
                             "button %u is out of range: the buttons are 0 to %d",
                             button, DEMO_BUTTON_LAST);
        if (i + 1 >= count)
            return load_fail(r.error, r.error_size, r.line,
                             "button %u must be followed by \"down\" or \"up\"", button);
        const char *how = tokens[++i];
        if (strcmp(how, "down") != 0 && strcmp(how, "up") != 0)
            return load_fail(r.error, r.error_size, r.line,
                             "button %u is followed by \"%.20s\", not \"down\" or \"up\"",
                             button, how);
        journal.push_back({ poll, (int)button, strcmp(how, "down") == 0 });
    }
    r.seen_poll = 1;
    r.last_poll = poll;
    return 1;
}

static int hash_line_parse(Reader &r, char **tokens, int count)
{
    unsigned pass;
    uint64_t hash;
    if (count != 4 || strcmp(tokens[1], "pass") != 0 || !number_parse(tokens[2], &pass)
        || !hash_parse(tokens[3], &hash))
        return load_fail(r.error, r.error_size, r.line,
                         "a hash line is \"hash pass\", a pass number and 16 hexadecimal digits");
    if (pass <= r.last_hash_pass)
        return load_fail(r.error, r.error_size, r.line,
                         "pass %u comes after pass %u: pass numbers must grow", pass,
                         r.last_hash_pass);
    hashes.push_back({ pass, hash });
    r.last_hash_pass = pass;
    return 1;
}

static int end_parse(Reader &r, char **tokens, int count)
{
    if (count != 7 || strcmp(tokens[1], "passes") != 0 || !number_parse(tokens[2], &end_passes)
        || strcmp(tokens[3], "polls") != 0 || !number_parse(tokens[4], &end_polls)
        || strcmp(tokens[5], "hash") != 0 || !hash_parse(tokens[6], &end_hash))
        return load_fail(r.error, r.error_size, r.line,
                         "the end line is \"end passes P polls N hash\" and 16 hexadecimal digits");
    if (end_polls > DEMO_POLLS_MAX)
        return load_fail(r.error, r.error_size, r.line, "%u polls are more than a demo may make (%u)",
                         end_polls, DEMO_POLLS_MAX);
    if (r.seen_poll && end_polls <= r.last_poll)
        return load_fail(r.error, r.error_size, r.line,
                         "the run ended after %u polls, but poll %u is listed", end_polls,
                         r.last_poll);
    if (end_passes < r.last_hash_pass)
        return load_fail(r.error, r.error_size, r.line,
                         "the run ended after %u passes, but pass %u has a hash", end_passes,
                         r.last_hash_pass);
    r.seen_end = 1;
    has_end = 1;
    return 1;
}

static int line_parse(Reader &r, char *text)
{
    for (const char *c = text; *c; c++)
        if ((unsigned char)*c < 0x20 || (unsigned char)*c > 0x7e)
            return load_fail(r.error, r.error_size, r.line,
                             "byte 0x%02x is not plain text", (unsigned char)*c);
    if (r.line > 1 && text[0] == '#')
        return 1;
    char *tokens[TOKENS_MAX];
    int count = tokens_split(text, tokens);
    if (r.line == 1)
        return header_parse(r, tokens, count);
    if (count == 0)
        return load_fail(r.error, r.error_size, r.line, "the line is empty");
    if (count == TOKENS_MAX)
        return load_fail(r.error, r.error_size, r.line, "more than %d events on one line",
                         DEMO_LINE_EVENTS_MAX);
    if (r.seen_end)
        return load_fail(r.error, r.error_size, r.line, "nothing may follow the end line");
    if (strcmp(tokens[0], "poll") == 0)
        return poll_parse(r, tokens, count);
    if (strcmp(tokens[0], "hash") == 0)
        return hash_line_parse(r, tokens, count);
    if (strcmp(tokens[0], "end") == 0)
        return end_parse(r, tokens, count);
    return load_fail(r.error, r.error_size, r.line, "\"%.20s\" is not a kind of line", tokens[0]);
}

// The file's bytes, at most DEMO_FILE_MAX_BYTES of them.
static int file_read(const char *path, std::string &text, char *error, size_t error_size)
{
    FILE *f = fopen(path, "rb");
    if (!f)
        return load_fail(error, error_size, 0, "cannot open %s: %s", path, strerror(errno));
    struct stat st;
    if (fstat(fileno(f), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            fclose(f);
            return load_fail(error, error_size, 0, "%s is a folder, not a demo", path);
        }
        if (S_ISREG(st.st_mode) && st.st_size > DEMO_FILE_MAX_BYTES) {
            fclose(f);
            return load_fail(error, error_size, 0, "%s is %lld bytes: a demo is at most %ld",
                             path, (long long)st.st_size, DEMO_FILE_MAX_BYTES);
        }
    }
    // Something that is not a plain file may be endless: read one byte past the limit at most.
    char buffer[65536];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, f)) > 0) {
        text.append(buffer, got);
        if ((long)text.size() > DEMO_FILE_MAX_BYTES) {
            fclose(f);
            return load_fail(error, error_size, 0, "%s holds more than %ld bytes: too large for a demo",
                             path, DEMO_FILE_MAX_BYTES);
        }
    }
    int failed = ferror(f);
    int read_errno = errno;
    fclose(f);
    if (failed)
        return load_fail(error, error_size, 0, "cannot read %s: %s", path, strerror(read_errno));
    if (text.empty())
        return load_fail(error, error_size, 0, "%s is empty", path);
    return 1;
}

int demo_load(const char *path, char *error, size_t error_size)
{
    demo_reset();
    std::string text;
    if (!file_read(path, text, error, error_size))
        return 0;
    Reader r = { 0, 0, 0, 0, 0, error, error_size };
    size_t at = 0;
    while (at < text.size()) {
        r.line++;
        size_t end = text.find('\n', at);
        size_t length = (end == std::string::npos ? text.size() : end) - at;
        if (length + 1 > DEMO_LINE_MAX) {
            demo_reset();
            return load_fail(error, error_size, r.line, "longer than %d characters",
                             DEMO_LINE_MAX - 1);
        }
        if (end == std::string::npos) {
            demo_reset();
            return load_fail(error, error_size, r.line,
                             "cut short: the file ends inside the line (truncated?)");
        }
        char line[DEMO_LINE_MAX];
        memcpy(line, text.data() + at, length);
        line[length] = '\0';
        if (memchr(text.data() + at, '\0', length)) {
            demo_reset();
            return load_fail(error, error_size, r.line, "byte 0x00 is not plain text");
        }
        if (!line_parse(r, line)) {
            demo_reset();
            return 0;
        }
        at = end + 1;
    }
    return 1;
}

// ---- playback

void demo_play_begin()
{
    playing = 1;
    next_event = 0;
    next_hash = 0;
    player_quit = 0;
    driven_out = 0;
}

// Passes are asked in order, so the search goes on from the last answer.
int demo_hash_at(unsigned pass, uint64_t *state_hash)
{
    while (next_hash < hashes.size() && hashes[next_hash].pass < pass)
        next_hash++;
    if (next_hash < hashes.size() && hashes[next_hash].pass == pass) {
        *state_hash = hashes[next_hash].hash;
        return 1;
    }
    return 0;
}

int demo_end(unsigned *passes, unsigned *polls, uint64_t *state_hash)
{
    if (!has_end)
        return 0;
    *passes = end_passes;
    *polls = end_polls;
    *state_hash = end_hash;
    return 1;
}

int demo_hash_lines()
{
    return (int)hashes.size();
}

int demo_player_quit()
{
    return player_quit;
}

int demo_driven_out()
{
    return driven_out;
}

static void event_fill(SDL_Event *event, int button, int pressed)
{
    if (button == DEMO_QUIT) {
        memset(event, 0, sizeof *event);
        event->type = SDL_QUIT;
        return;
    }
    button_event_fill(event, button, pressed);
}

// Whether the recorded run polled this far: its end line says how many polls
// it made; a journal cut short ends with its last event.
static int poll_recorded(unsigned poll)
{
    if (has_end)
        return poll < end_polls;
    return !journal.empty() && poll <= journal.back().poll;
}

// Past the journal's end: quit, then A and X down, then both up, round again.
static int drive_out(unsigned poll, SDL_Event *event)
{
    static const DemoEvent steps[3][2] = {
        { { 0, DEMO_QUIT, 0 }, { 0, DEMO_QUIT, 0 } },
        { { 0, BUTTON_A, 1 }, { 0, BUTTON_X, 1 } },
        { { 0, BUTTON_A, 0 }, { 0, BUTTON_X, 0 } },
    };
    static const int step_events[3] = { 1, 2, 2 };
    if (!driven_out) {
        driven_out = 1;
        drive_start = poll;
        drive_poll = poll;
        drive_given = 0;
    }
    if (poll != drive_poll) {
        drive_poll = poll;
        drive_given = 0;
    }
    int step = (int)((poll - drive_start) % 3);
    if (drive_given >= step_events[step])
        return 0;
    const DemoEvent &e = steps[step][drive_given++];
    event_fill(event, e.button, e.pressed);
    return 1;
}

int demo_next(unsigned poll, SDL_Event *event)
{
    if (!playing)
        return 0;
    if (next_event < journal.size() && journal[next_event].poll <= poll) {
        const DemoEvent &e = journal[next_event++];
        event_fill(event, e.button, e.pressed);
        return 1;
    }
    if (next_event < journal.size() || poll_recorded(poll))
        return 0;
    return drive_out(poll, event);
}

int demo_take(unsigned poll, SDL_Event *event)
{
    int button_event = event->type == SDL_JOYBUTTONDOWN || event->type == SDL_JOYBUTTONUP;
    if (playing) {
        if (event->type == SDL_QUIT) {
            player_quit = 1;
            return 1;
        }
        if (!button_event)
            return 1;
        if (event->jbutton.button != BUTTON_SELECT)
            return 0;
        player_quit = 1;
        event_fill(event, DEMO_QUIT, 0);
        return 1;
    }
    if (record_file) {
        if (event->type == SDL_QUIT)
            record_event(poll, DEMO_QUIT, 0);
        else if (button_event && event->jbutton.button <= DEMO_BUTTON_LAST)
            record_event(poll, event->jbutton.button, event->type == SDL_JOYBUTTONDOWN);
    }
    return 1;
}

void demo_reset()
{
    if (record_file)
        fclose(record_file);
    record_file = 0;
    record_events = 0;
    record_length = 0;
    playing = 0;
    journal.clear();
    hashes.clear();
    next_event = 0;
    next_hash = 0;
    has_end = 0;
    end_passes = end_polls = 0;
    end_hash = 0;
    player_quit = 0;
    driven_out = 0;
}
