// sound/sound.cpp -- the audio device, the five sounds and their playing marks
#include "sound/sound.h"

#include <SDL/SDL.h>
#include <stdio.h>
#include <stdlib.h>

enum {
    AUDIO_RATE = 44100,
    AUDIO_CHANNELS = 2,
    AUDIO_BUFFER_FRAMES = 128,
    WAV_LOWEST_RATE = 2     // the mixer's converter fails on rates of 0 and 1
};

Mix_Chunk *sound_chunks[SOUND_CHANNEL_COUNT];
int sound_playing[SOUND_CHANNEL_COUNT];

static int channel_valid(int channel)
{
    return channel >= 0 && channel < SOUND_CHANNEL_COUNT;
}

void audio_init()
{
    if (Mix_OpenAudio(AUDIO_RATE, AUDIO_S16LSB, AUDIO_CHANNELS, AUDIO_BUFFER_FRAMES) != 0) {
        fprintf(stderr, "Unable to initialize audio: %s\n", SDL_GetError());
        exit(1);
    }
}

static Uint32 read_le32(const Uint8 *p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | ((Uint32)p[3] << 24);
}

// SDL_mixer writes out of bounds while converting a WAV whose format chunk
// claims no channels or a sample rate below 2. Such a file is refused here,
// before the mixer sees it; any other file is left for the mixer to judge.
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
                Uint8 format[8];
                if (size < sizeof format || SDL_RWread(file, format, 1, sizeof format) != sizeof format) {
                    safe = 0;
                    break;
                }
                int channels = format[2] | (format[3] << 8);
                Uint32 rate = read_le32(format + 4);
                safe = channels > 0 && rate >= WAV_LOWEST_RATE;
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
