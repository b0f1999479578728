// tools/wav_write.cpp -- stereo sample buffers saved as 16-bit WAV files
#include "tools/wav_write.h"

#include <math.h>

#include "tools/file_write.h"

typedef std::vector<unsigned char> Bytes;

static void put_le(Bytes &out, unsigned long v, int bytes)
{
    for (int i = 0; i < bytes; i++)
        out.push_back((unsigned char)(v >> (8 * i)));
}

int wav_write(const char *path, const Sound &s)
{
    enum { CHANNELS = 2, BITS = 16, FORMAT_PCM = 1 };
    unsigned long data_size = s.samples.size() * 2;
    Bytes out;
    out.insert(out.end(), "RIFF", "RIFF" + 4);
    put_le(out, 36 + data_size, 4);
    out.insert(out.end(), "WAVE", "WAVE" + 4);
    out.insert(out.end(), "fmt ", "fmt " + 4);
    put_le(out, 16, 4);
    put_le(out, FORMAT_PCM, 2);
    put_le(out, CHANNELS, 2);
    put_le(out, WAV_RATE, 4);
    put_le(out, WAV_RATE * CHANNELS * BITS / 8, 4);
    put_le(out, CHANNELS * BITS / 8, 2);
    put_le(out, BITS, 2);
    out.insert(out.end(), "data", "data" + 4);
    put_le(out, data_size, 4);
    for (size_t i = 0; i < s.samples.size(); i++) {
        double v = s.samples[i];
        v = v > 1 ? 1 : (v < -1 ? -1 : v);
        long q = lround(v * 32767.0);
        put_le(out, (unsigned long)(q & 0xFFFF), 2);
    }
    return file_write_atomic(path, &out[0], out.size());
}
