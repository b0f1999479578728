// sound/sound.cpp -- the audio device, the five sounds and their playing marks
#include "sound/sound.h"

#include <SDL/SDL.h>
#include <stdio.h>
#include <stdlib.h>

#include "platform/file.h"
#include "sound/wav_check.h"

enum {
    AUDIO_RATE = 44100,
    AUDIO_CHANNELS = 2,
    AUDIO_BUFFER_FRAMES = 128
};

// The largest sound file read: three minutes at 44100 Hz, 16-bit stereo, far
// past the game's own and more than the handheld's memory holds converted.
const long SOUND_FILE_MOST_BYTES = 32L * 1024 * 1024;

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

void audio_close()
{
    Mix_CloseAudio();
}

void sound_volume_set(int volume)
{
    Mix_Volume(-1, volume);
}

void sound_load(const char *path, int channel)
{
    if (!channel_valid(channel))
        return;
    // The file is read once and the mixer gets the very bytes that were
    // checked: something that is not a regular file (a FIFO would block), one
    // too large, or one the mixer cannot take safely leaves the channel empty.
    sound_chunks[channel] = 0;
    long size;
    unsigned char *bytes = file_read_whole(path, SOUND_FILE_MOST_BYTES, &size);
    if (bytes && wav_is_safe(bytes, size))
        sound_chunks[channel] = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes, (int)size), 1);
    free(bytes);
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

// Called for two channels every frame, silent most of the time: the halt is
// made once, when the mark is still set. A silent channel whose mark is clear
// has been halted already or never started, and the game sets no expiry or
// fade that halting again would clear, so it would change nothing but cost
// two takes of the audio lock a frame.
int sound_check_done(int channel)
{
    if (!channel_valid(channel) || Mix_Playing(channel))
        return 0;
    if (sound_playing[channel] != 0)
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

void sound_pause_all()
{
    Mix_Pause(-1);
}

void sound_resume_all()
{
    Mix_Resume(-1);
}
