// tests/support/png_save.cpp -- PNG files written by the tests themselves, uncompressed
#include "tests/support/png_save.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

enum { PNG_RGB = 2, STORED_BLOCK_MOST = 65535, ZLIB_ADLER_MOD = 65521 };

static void put16_le(std::string &s, uint32_t v)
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

void png_file_write(const std::string &path, int w, int h, int bit_depth, int colour_type,
                    const std::string &rows)
{
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    put32_be(header, (uint32_t)w);
    put32_be(header, (uint32_t)h);
    header += (char)bit_depth;
    header += (char)colour_type;
    header += std::string(3, '\0');   // deflate, adaptive filters, no interlace
    png_chunk(png, "IHDR", header);

    // Every row gets filter 0 (none).
    size_t row_bytes = h ? rows.size() / h : 0;
    std::string raw;
    raw.reserve(rows.size() + h);
    for (int y = 0; y < h; y++) {
        raw += '\0';
        raw.append(rows, y * row_bytes, row_bytes);
    }

    // A zlib stream of stored blocks: no compression needed to be valid.
    std::string z = "\x78\x01";
    for (size_t at = 0; at < raw.size(); at += STORED_BLOCK_MOST) {
        size_t most = STORED_BLOCK_MOST;
        size_t n = raw.size() - at < most ? raw.size() - at : most;
        z += (char)(at + n == raw.size() ? 1 : 0);
        put16_le(z, (uint32_t)n);
        put16_le(z, (uint32_t)(~n & 0xFFFF));
        z.append(raw, at, n);
    }
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % ZLIB_ADLER_MOD;
        b = (b + a) % ZLIB_ADLER_MOD;
    }
    put32_be(z, (b << 16) | a);
    png_chunk(png, "IDAT", z);
    png_chunk(png, "IEND", "");

    FILE *f = fopen(path.c_str(), "wb");
    if (!f || fwrite(png.data(), 1, png.size(), f) != png.size())
        abort();
    fclose(f);
}

void png_save(SDL_Surface *surface, const std::string &path)
{
    std::string rows;
    rows.reserve((size_t)surface->w * surface->h * 3);
    SDL_LockSurface(surface);
    int bpp = surface->format->BytesPerPixel;
    for (int y = 0; y < surface->h; y++) {
        const Uint8 *p = (const Uint8 *)surface->pixels + y * surface->pitch;
        for (int x = 0; x < surface->w; x++, p += bpp) {
            Uint32 value;
            switch (bpp) {
            case 2: value = *(const Uint16 *)p; break;
            case 3: value = p[0] | p[1] << 8 | p[2] << 16; break;
            case 4: value = *(const Uint32 *)p; break;
            default: value = *p; break;
            }
            Uint8 r, g, b;
            SDL_GetRGB(value, surface->format, &r, &g, &b);
            rows += (char)r;
            rows += (char)g;
            rows += (char)b;
        }
    }
    SDL_UnlockSurface(surface);
    png_file_write(path, surface->w, surface->h, 8, PNG_RGB, rows);
}
