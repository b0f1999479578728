/* tests/gp2x/audio_pump_test.c -- the GP2X's SDL feeds its audio device from the event pump
 *
 *   audio_pump_test oss      against a scripted OSS device
 *   audio_pump_test dummy    SDL's dummy driver against a scripted clock
 *
 * Built with the GP2X toolchain against its static SDL and run under qemu-arm,
 * as the game is. SDL's dsp driver reaches the device through open, ioctl, write
 * and close, and SDL's clock reads gettimeofday; this program defines those, so
 * the static link takes them in place of musl's: the device AUDIODEV names
 * (FAKE_DSP) is answered from a script, every other file goes to the kernel
 * unchanged, and the clock reads the script's time, which stands still until
 * a case moves it. The driver cannot tell the
 * script from a device: it opens, sets up and writes it as it would /dev/dsp.
 * Prints one line per case and "N passed, N failed"; exits 1 on a failure. */
#include <SDL.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/soundcard.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

#include "check_report.h"

#define FAKE_DSP "/fake/dsp"

/* The device's side: what the driver asked and wrote, and the space it will be told of. */
static int dsp_fd = -1;
static int fragment_request;
static int space_bytes;       /* GETOSPACE's answer; < 0 makes it fail */
static int writes;
static int written_bytes;
static int last_write_size;
static unsigned char last_byte;

int open(const char *path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    int mode = va_arg(ap, int);
    va_end(ap);
    if (strcmp(path, FAKE_DSP) == 0) {
        /* A real descriptor (of /dev/null) stands for the device, so fcntl works on it. */
        dsp_fd = syscall(SYS_open, "/dev/null", O_WRONLY);
        return dsp_fd;
    }
    return syscall(SYS_open, path, flags, mode);
}

int close(int fd)
{
    if (fd == dsp_fd)
        dsp_fd = -1;
    return syscall(SYS_close, fd);
}

int ioctl(int fd, int request, ...)
{
    va_list ap;
    va_start(ap, request);
    void *arg = va_arg(ap, void *);
    va_end(ap);
    if (fd != dsp_fd || fd < 0)
        return syscall(SYS_ioctl, fd, request, arg);
    int *value = arg;
    switch (request) {
    case SNDCTL_DSP_GETFMTS:
        *value = AFMT_U8 | AFMT_S16_LE;
        return 0;
    case SNDCTL_DSP_SETFMT:
    case SNDCTL_DSP_CHANNELS:
    case SNDCTL_DSP_SPEED:
        return 0;   /* what was asked is granted */
    case SNDCTL_DSP_SETFRAGMENT:
        fragment_request = *value;
        return 0;
    case SNDCTL_DSP_GETOSPACE: {
        if (space_bytes < 0)
            return -1;
        audio_buf_info *info = arg;
        info->fragsize = 512;
        info->fragstotal = 14;
        info->fragments = space_bytes / 512;
        info->bytes = space_bytes;
        return 0;
    }
    }
    return -1;
}

ssize_t write(int fd, const void *buffer, size_t size)
{
    if (fd != dsp_fd || fd < 0)
        return syscall(SYS_write, fd, buffer, size);
    writes++;
    written_bytes += (int)size;
    last_write_size = (int)size;
    last_byte = size ? ((const unsigned char *)buffer)[size - 1] : 0;
    return (ssize_t)size;
}

/* The clock: the script's milliseconds, which only a case moves. */
static long long clock_ms = 1000000;

int gettimeofday(struct timeval *restrict tv, void *restrict tz)
{
    (void)tz;
    tv->tv_sec = clock_ms / 1000;
    tv->tv_usec = (clock_ms % 1000) * 1000;
    return 0;
}

/* The game's side: the mixer's callback, counted, filling with a mark. */
static int callbacks;
static void fill(void *userdata, Uint8 *stream, int len)
{
    (void)userdata;
    callbacks++;
    memset(stream, 0x5a, len);
}


/* One pump with the device saying `space` bytes are free. */
static void pump(int space)
{
    space_bytes = space;
    writes = written_bytes = callbacks = 0;
    last_write_size = 0;
    last_byte = 0;
    SDL_PumpEvents();
}

/* The game's request: 44100 Hz, 16-bit stereo, 128 frames (512 bytes) a buffer. */
static int open_audio(void)
{
    SDL_AudioSpec want;
    memset(&want, 0, sizeof want);
    want.freq = 44100;
    want.format = AUDIO_S16LSB;
    want.channels = 2;
    want.samples = 128;
    want.callback = fill;
    return SDL_OpenAudio(&want, NULL) == 0;
}

static void oss_cases(void)
{
    char detail[200];
    setenv("SDL_AUDIODRIVER", "dsp", 1);
    setenv("AUDIODEV", FAKE_DSP, 1);
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
        check("SDL_Init", 0, SDL_GetError());
        return;
    }
    int opened = open_audio();
    snprintf(detail, sizeof detail, "%s", SDL_GetError());
    check("opens without an audio thread", opened, detail);
    if (!opened)
        return;
    /* 40 ms at 44100 Hz x 4 bytes is 7056 bytes: 14 fragments of 2^9 bytes. */
    snprintf(detail, sizeof detail, "SETFRAGMENT 0x%08x, not 0x000e0009", fragment_request);
    check("asks for 40 ms of 512-byte fragments", fragment_request == 0x000e0009, detail);

    pump(3 * 512);
    snprintf(detail, sizeof detail, "paused: %d callbacks, %d writes", callbacks, writes);
    check("paused: silence written, the game's callback not called", callbacks == 0 && writes == 3 && last_byte == 0, detail);

    SDL_PauseAudio(0);
    static const struct { const char *name; int space, buffers; } cases[] = {
        {"three fragments free: three buffers mixed and written", 3 * 512, 3},
        {"no space: nothing mixed, nothing written", 0, 0},
        {"a buffer and a part free: one written, the part waits", 1000, 1},
        {"the whole device free: fourteen buffers", 14 * 512, 14},
        {"GETOSPACE fails: nothing written, nothing blocks", -1, 0},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        pump(cases[i].space);
        snprintf(detail, sizeof detail, "%d callbacks, %d writes, %d bytes (want %d buffers of 512)",
                 callbacks, writes, written_bytes, cases[i].buffers);
        check(cases[i].name, callbacks == cases[i].buffers && writes == cases[i].buffers
                  && written_bytes == 512 * cases[i].buffers, detail);
    }
    pump(512);
    snprintf(detail, sizeof detail, "last write %d bytes ending 0x%02x", last_write_size, last_byte);
    check("the mixed bytes are what reaches the device", last_write_size == 512 && last_byte == 0x5a, detail);

    SDL_CloseAudio();
    pump(3 * 512);
    snprintf(detail, sizeof detail, "%d writes after close", writes);
    check("closed: the pump leaves the device alone", writes == 0 && dsp_fd == -1, detail);
    SDL_Quit();
}

/* The dummy driver plays 176,400 bytes a second: a pump mixes the whole
 * 512-byte buffers played since the last one, the rest carried over, and never
 * more than 40 ms (7056 bytes) however long the gap. */
static void dummy_cases(void)
{
    char detail[200];
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || !open_audio()) {
        check("the dummy driver opens", 0, SDL_GetError());
        return;
    }
    SDL_PauseAudio(0);
    static const struct { const char *name; int advance_ms, buffers; } cases[] = {
        {"no time passed: nothing mixed", 0, 0},
        {"10 ms: 1764 bytes played, three buffers, 228 bytes carried", 10, 3},
        {"10 ms more: 1992 bytes owed, three buffers, 456 carried", 10, 3},
        {"1 ms: 632 bytes owed, one buffer", 1, 1},
        {"a second's gap: 40 ms at most, thirteen buffers", 1000, 13},
        {"right after: nothing", 0, 0},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        clock_ms += cases[i].advance_ms;
        callbacks = 0;
        SDL_PumpEvents();
        snprintf(detail, sizeof detail, "%d callbacks, want %d", callbacks, cases[i].buffers);
        check(cases[i].name, callbacks == cases[i].buffers, detail);
    }
    SDL_CloseAudio();
    SDL_Quit();
}

int main(int argc, char **argv)
{
    if (argc == 2 && strcmp(argv[1], "oss") == 0) {
        oss_cases();
    } else if (argc == 2 && strcmp(argv[1], "dummy") == 0) {
        dummy_cases();
    } else {
        fprintf(stderr, "usage: audio_pump_test oss|dummy\n");
        return 2;
    }
    return check_report();
}
