// tests/support/bad_content.cpp -- romdisk copies with one file broken, the real game run on them, and broken files made to order
#include "tests/support/bad_content.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <vector>

#include "tests/support/game_child.h"
#include "tests/support/headless.h"

void bad_content_text_write(const std::string &path, const std::string &text)
{
    if (!file_write(path, text))
        abort();
}

std::string bad_content_scratch(const std::string &name)
{
    const char *suffix = getenv("BALLBURST_SCRATCH_SUFFIX");
    return scratch_dir(suffix ? name + suffix : name);
}

std::string bad_content_romdisk_copy(const std::string &name)
{
    std::string dir = bad_content_scratch(name);
    std::string command = "cp -r '" BALLBURST_GAME_DIR "/romdisk' '" + dir + "/romdisk'";
    if (system(command.c_str()) != 0)
        abort();
    return dir;
}

BadContentRun bad_content_game_run(const std::string &dir, bool terminate, int timeout_ms)
{
    return game_child_run(dir, "dummy", terminate, timeout_ms);
}

// --- files made to order -----------------------------------------------------

static void put16(std::string &s, uint32_t v)
{
    s += (char)(v & 0xFF);
    s += (char)((v >> 8) & 0xFF);
}

static void put32_be(std::string &s, uint32_t v)
{
    s += (char)(v >> 24);
    s += (char)((v >> 16) & 0xFF);
    s += (char)((v >> 8) & 0xFF);
    s += (char)(v & 0xFF);
}

void bad_content_wav_write(const std::string &path, const BadWav &w)
{
    bad_content_text_write(path, wav_bytes(w, std::string(w.data_bytes, w.bits == 8 ? '\x80' : '\0')));
}

static uint32_t crc32_of(const std::string &data)
{
    static uint32_t table[256];
    if (!table[1])
        for (uint32_t n = 0; n < 256; n++) {
            uint32_t c = n;
            for (int k = 0; k < 8; k++)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : data)
        c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

static void png_chunk(std::string &png, const char *type, const std::string &data)
{
    put32_be(png, (uint32_t)data.size());
    std::string typed = std::string(type) + data;
    png += typed;
    put32_be(png, crc32_of(typed));
}

void bad_content_png_write_grey(const std::string &path, int w, int h)
{
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    put32_be(header, (uint32_t)w);
    put32_be(header, (uint32_t)h);
    header += '\x01';    // 1 bit per pixel
    header += '\x00';    // greyscale
    header += std::string(3, '\0');   // deflate, adaptive filters, no interlace
    png_chunk(png, "IHDR", header);

    // Every row: filter 0, then alternating stripes, so the picture is not blank.
    int row_bytes = (w + 7) / 8;
    std::string raw;
    raw.reserve((size_t)(row_bytes + 1) * h);
    for (int y = 0; y < h; y++) {
        raw += '\0';
        raw += std::string(row_bytes, (y / 16) % 2 ? '\xF0' : '\x0F');
    }

    // A zlib stream of stored blocks: no compression needed to be valid.
    std::string z = "\x78\x01";
    const size_t block = 65535;
    for (size_t at = 0; at < raw.size(); at += block) {
        size_t n = raw.size() - at < block ? raw.size() - at : block;
        z += (char)(at + n == raw.size() ? 1 : 0);
        put16(z, (uint32_t)n);
        put16(z, (uint32_t)(~n & 0xFFFF));
        z.append(raw, at, n);
    }
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32_be(z, (b << 16) | a);
    png_chunk(png, "IDAT", z);
    png_chunk(png, "IEND", "");
    bad_content_text_write(path, png);
}
