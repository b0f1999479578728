// tools/wav_format.cpp -- the bytes of a RIFF WAV file, made from its header's fields
#include "tools/wav_format.h"

static void put16(std::string &s, uint32_t v)
{
    s += (char)(v & 0xFF);
    s += (char)((v >> 8) & 0xFF);
}

static void put32(std::string &s, uint32_t v)
{
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

std::string wav_bytes(const WavHeader &h, const std::string &data)
{
    int align = h.block_align >= 0 ? h.block_align : h.channels * h.bits / 8;
    std::string fmt;
    put16(fmt, h.format);
    put16(fmt, h.channels);
    put32(fmt, h.rate);
    put32(fmt, (uint32_t)((uint64_t)h.rate * (uint32_t)align));
    put16(fmt, (uint32_t)align);
    put16(fmt, h.bits);
    put16(fmt, 0);  // the extension size of a longer format chunk
    int fmt_bytes = h.fmt_bytes >= 0 ? h.fmt_bytes : (int)(h.fmt_size < 18 ? h.fmt_size : 18);
    fmt.resize((size_t)fmt_bytes);

    std::string body = "WAVE";
    body += "fmt ";
    put32(body, h.fmt_size);
    body += fmt;
    body += "data";
    put32(body, h.data_claim >= 0 ? (uint32_t)h.data_claim : (uint32_t)data.size());
    body += data;
    std::string file = "RIFF";
    put32(file, (uint32_t)body.size());
    return file + body;
}

std::string wav_samples16(const int16_t *samples, size_t count)
{
    std::string s;
    s.reserve(count * 2);
    for (size_t i = 0; i < count; i++)
        put16(s, (uint16_t)samples[i]);
    return s;
}
