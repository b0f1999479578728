/* tests/gp2x/mix_audio_test.c -- the GP2X's SDL_MixAudio gives the samples of SDL's own byte loop
 *
 *   mix_audio_test
 *
 * Built with the GP2X toolchain against its static SDL and run under qemu-arm.
 * The toolchain's SDL mixes 16-bit little-endian samples a word at a time;
 * here every result is compared, byte for byte, with the byte loop's formula
 * written out below: each source sample scaled by volume/128 with C's division
 * (rounding toward zero) and kept to 16 bits, added to the destination sample
 * and clamped to -32768..32767. The bytes around the mixed range must stay as
 * they were. No audio device is opened: SDL_MixAudio then mixes AUDIO_S16,
 * which on this little-endian machine is AUDIO_S16LSB.
 * SDL_GetTicks, which the mixer reads every callback, divides in 32 bits
 * there; its milliseconds are checked against the 64-bit formula on a
 * scripted clock (this program's gettimeofday replaces musl's in the link).
 * Prints one line per case and "N passed, N failed"; exits 1 on a failure. */
#include <SDL.h>
#include <stdio.h>
#include <string.h>
#include <sys/time.h>

#include "check_report.h"

enum { MOST_BYTES = 4096, GUARD = 8 };


/* The byte loop's result for len bytes of src mixed into dst. */
static void mix_expected(Uint8 *dst, const Uint8 *src, Uint32 len, int volume)
{
    if (volume == 0)
        return;
    for (Uint32 i = 0; i + 1 < len; i += 2) {
        Sint16 s = (Sint16)(src[i] | src[i + 1] << 8);
        s = (Sint16)((s * volume) / 128);
        int sum = s + (Sint16)(dst[i] | dst[i + 1] << 8);
        if (sum > 32767)
            sum = 32767;
        if (sum < -32768)
            sum = -32768;
        dst[i] = (Uint8)(sum & 0xFF);
        dst[i + 1] = (Uint8)((sum >> 8) & 0xFF);
    }
}

static Uint32 random_state = 12345;
static Uint32 random_next(void)
{
    random_state ^= random_state << 13;
    random_state ^= random_state >> 17;
    random_state ^= random_state << 5;
    return random_state;
}

/* Buffers with room around them; word-aligned so that offsets choose the alignment. */
static Uint32 src_words[(MOST_BYTES + 2 * GUARD) / 4 + 1];
static Uint32 dst_words[(MOST_BYTES + 2 * GUARD) / 4 + 1];
static Uint8 expected[MOST_BYTES + 2 * GUARD + 4];

/* Mixes len bytes of the source at src_offset into the destination at
   dst_offset with SDL_MixAudio and with the formula; 0 and a description
   of the first difference if they differ anywhere in the buffer. */
static int mix_matches(int src_offset, int dst_offset, Uint32 len, int volume, char *why, size_t why_size)
{
    Uint8 *src = (Uint8 *)src_words + GUARD + src_offset;
    Uint8 *dst_base = (Uint8 *)dst_words;
    Uint8 *dst = dst_base + GUARD + dst_offset;
    size_t whole = sizeof dst_words;
    memcpy(expected, dst_base, whole);
    mix_expected(expected + GUARD + dst_offset, src, len, volume);
    SDL_MixAudio(dst, src, len, volume);
    for (size_t i = 0; i < whole; i++) {
        if (dst_base[i] != expected[i]) {
            snprintf(why, why_size, "volume %d, length %u, offsets %d/%d: byte %d is 0x%02x, not 0x%02x",
                     volume, (unsigned)len, src_offset, dst_offset, (int)i - GUARD - dst_offset,
                     dst_base[i], expected[i]);
            return 0;
        }
    }
    return 1;
}

static void fill_random(Uint32 *words, size_t count)
{
    for (size_t i = 0; i < count; i++)
        words[i] = random_next();
}

/* Samples near the clamp and the rounding edges, in every pairing. */
static const Sint16 edge_samples[] = {
    -32768, -32767, -16385, -16384, -257, -129, -128, -127, -2, -1,
    0, 1, 2, 127, 128, 129, 256, 16383, 16384, 32766, 32767,
};
enum { EDGE_COUNT = sizeof edge_samples / sizeof edge_samples[0] };

static void fill_edges(void)
{
    Uint8 *src = (Uint8 *)src_words + GUARD;
    Uint8 *dst = (Uint8 *)dst_words + GUARD;
    for (int i = 0; i < EDGE_COUNT * EDGE_COUNT; i++) {
        Uint16 s = (Uint16)edge_samples[i / EDGE_COUNT], d = (Uint16)edge_samples[i % EDGE_COUNT];
        src[2 * i] = (Uint8)s;
        src[2 * i + 1] = (Uint8)(s >> 8);
        dst[2 * i] = (Uint8)d;
        dst[2 * i + 1] = (Uint8)(d >> 8);
    }
}

/* The clock SDL reads: the script's seconds and microseconds. */
static long long clock_sec = 1000;
static long long clock_usec = 999999;

int gettimeofday(struct timeval *restrict tv, void *restrict tz)
{
    (void)tz;
    tv->tv_sec = clock_sec;
    tv->tv_usec = clock_usec;
    return 0;
}

/* From the start at 1000 s + 999,999 us: across a borrow from the seconds,
   rounding toward zero, and past 2^32 milliseconds. */
static void ticks_cases(void)
{
    static const struct { long long sec, usec; } times[] = {
        { 1000, 999999 }, { 1001, 0 }, { 1001, 998999 }, { 1002, 500 }, { 1002, 999999 },
        { 1060, 123456 }, { 1000 + 4294968, 295998 }, { 1000 + 4294968, 295999 }, { 1000 + 4294968, 296999 },
        { 1000 + 3 * 4294967, 0 },
    };
    char why[200] = "";
    int ok = SDL_Init(0) == 0;
    if (!ok)
        snprintf(why, sizeof why, "SDL_Init: %s", SDL_GetError());
    for (size_t i = 0; i < sizeof times / sizeof times[0] && ok; i++) {
        clock_sec = times[i].sec;
        clock_usec = times[i].usec;
        Uint32 want = (Uint32)((times[i].sec - 1000) * 1000 + (times[i].usec - 999999) / 1000);
        Uint32 got = SDL_GetTicks();
        ok = got == want;
        snprintf(why, sizeof why, "at %lld s %lld us: %u ms, not %u", times[i].sec, times[i].usec,
                 (unsigned)got, (unsigned)want);
    }
    check("SDL_GetTicks against the 64-bit formula", ok, why);
    SDL_Quit();
}

int main(void)
{
    char why[200] = "";
    int ok;

    /* Every volume, and some outside 0..128 that take the byte loop alone. */
    ok = 1;
    for (int volume = -3; volume <= 131 && ok; volume++) {
        fill_random(src_words, sizeof src_words / 4);
        fill_random(dst_words, sizeof dst_words / 4);
        ok = mix_matches(0, 0, MOST_BYTES, volume, why, sizeof why);
    }
    check("random samples at every volume", ok, why);

    /* Every sample pair near the limits, at volumes that round differently. */
    ok = 1;
    static const int edge_volumes[] = { 1, 2, 3, 63, 64, 65, 100, 127, 128 };
    for (size_t v = 0; v < sizeof edge_volumes / sizeof edge_volumes[0] && ok; v++) {
        fill_edges();
        ok = mix_matches(0, 0, 4 * EDGE_COUNT * EDGE_COUNT / 2, edge_volumes[v], why, sizeof why);
    }
    check("clamping and rounding at the edge samples", ok, why);

    /* Every alignment of either buffer and short and odd lengths, at full and part volume. */
    ok = 1;
    for (int src_offset = 0; src_offset < 4 && ok; src_offset++)
        for (int dst_offset = 0; dst_offset < 4 && ok; dst_offset++)
            for (Uint32 len = 0; len <= 35 && ok; len++)
                for (int volume = 96; volume <= 128 && ok; volume += 32) {
                    fill_random(src_words, sizeof src_words / 4);
                    fill_random(dst_words, sizeof dst_words / 4);
                    ok = mix_matches(src_offset, dst_offset, len, volume, why, sizeof why);
                }
    check("every alignment, lengths 0 to 35", ok, why);

    /* Mixing into the same buffer twice, as two channels do, saturates once and stays. */
    ok = 1;
    fill_random(src_words, sizeof src_words / 4);
    memset(dst_words, 0, sizeof dst_words);
    for (int pass = 0; pass < 3 && ok; pass++)
        ok = mix_matches(0, 0, MOST_BYTES, 128, why, sizeof why);
    check("three channels into one buffer", ok, why);

    ticks_cases();

    return check_report();
}
