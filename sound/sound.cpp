// sound/sound.cpp -- the audio device, the five sounds and their playing marks
#include "sound/sound.h"

#include <SDL/SDL.h>
#include <stdio.h>
#include <stdlib.h>

enum {
    AUDIO_RATE = 44100,
    AUDIO_CHANNELS = 2,
    AUDIO_BUFFER_FRAMES = 128,
    // The mixer converts a sound to 44100 Hz stereo through a fixed table of
    // steps, one per halving or doubling of the rate and of the channel count;
    // rates or channel counts far from its own overrun that table. These bounds
    // keep well inside what it converts safely.
    WAV_LOWEST_RATE = 1000,
    WAV_HIGHEST_RATE = 1000000,
    WAV_MOST_CHANNELS = 8,
    WAV_FORMAT_SIZE = 16    // a format chunk shorter than this is read past its end
};

Mix_Chunk *sound_chunks[SOUND_CHANNEL_COUNT];
int sound_playing[SOUND_CHANNEL_COUNT];

static int channel_valid(int channel)
{
    return channel >= 0 && channel < SOUND_CHANNEL_COUNT;
}

void audio_init()
{
    // SDL's error text is whatever failed last (at start-up the missing
    // joystick), and SDL 1.2 fails to open audio without a word when no
    // audio driver started: clear the text, and name that case.
    SDL_ClearError();
    if (Mix_OpenAudio(AUDIO_RATE, AUDIO_S16LSB, AUDIO_CHANNELS, AUDIO_BUFFER_FRAMES) != 0) {
        const char *why = SDL_GetError();
        char driver[32];
        if (why[0] == '\0' && !SDL_AudioDriverName(driver, sizeof driver))
            why = "No available audio device";
        fprintf(stderr, "Unable to initialize audio: %s\n", why);
        exit(1);
    }
}

static Uint32 read_le32(const Uint8 *p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | ((Uint32)p[3] << 24);
}

// SDL_mixer writes out of bounds while converting a WAV whose format chunk
// claims no channels, too many, or a sample rate far from its own, and SDL
// reads past a format chunk cut short. Such a file is refused here, before the
// mixer sees it; any other file is left for the mixer to judge.
static int wav_header_is_safe(const char *path)
{
    SDL_RWops *file = SDL_RWFromFile(path, "rb");
    if (!file)
        return 1;
    Uint8 header[12];
    int safe = 1;
    if (SDL_RWread(file, header, 1, sizeof header) == sizeof header
        && read_le32(header) == 0x46464952 /* RIFF */
        && read_le32(header + 8) == 0x45564157 /* WAVE */) {
        Uint8 chunk[8];
        while (SDL_RWread(file, chunk, 1, sizeof chunk) == sizeof chunk) {
            Uint32 size = read_le32(chunk + 4);
            if (read_le32(chunk) == 0x20746d66 /* fmt  */) {
                Uint8 format[WAV_FORMAT_SIZE];
                if (size < sizeof format || SDL_RWread(file, format, 1, sizeof format) != sizeof format) {
                    safe = 0;
                    break;
                }
                int channels = format[2] | (format[3] << 8);
                Uint32 rate = read_le32(format + 4);
                safe = channels > 0 && channels <= WAV_MOST_CHANNELS
                    && rate >= WAV_LOWEST_RATE && rate <= WAV_HIGHEST_RATE;
                break;
            }
            // Chunks are padded to an even size.
            if (SDL_RWseek(file, (int)((size + 1) & ~1u), RW_SEEK_CUR) < 0)
                break;
        }
    }
    SDL_RWclose(file);
    return safe;
}

void sound_load(const char *path, int channel)
{
    if (!channel_valid(channel))
        return;
    if (!wav_header_is_safe(path)) {
        sound_chunks[channel] = 0;
        return;
    }
    sound_chunks[channel] = Mix_LoadWAV_RW(SDL_RWFromFile(path, "rb"), 1);
}

void sound_play(int channel, int loops)
{
    if (!channel_valid(channel) || sound_playing[channel] != 0)
        return;
    int result = Mix_PlayChannelTimed(channel, sound_chunks[channel], loops, -1);
    sound_playing[channel] = 1;
    if (result == -1)
        fprintf(stderr, "Unable to play WAV file: %s\n", SDL_GetError());
}

int sound_check_done(int channel)
{
    if (!channel_valid(channel) || Mix_Playing(channel))
        return 0;
    Mix_HaltChannel(channel);
    sound_playing[channel] = 0;
    return 1;
}

void sound_stop(int channel)
{
    if (!channel_valid(channel))
        return;
    Mix_HaltChannel(channel);
    sound_playing[channel] = 0;
}
