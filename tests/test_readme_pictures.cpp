// The README's bonus pictures: each is its picture of the sprite sheet the build makes, and the README shows each.
#include <gtest/gtest.h>
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <string.h>
#include <string>

#include "graphics/sheet_layout.h"
#include "tests/support/files.h"
#include "tests/support/headless.h"
#include "tests/support/png_save.h"

namespace {

// The files the README shows, one per bonus picture of the sheet.
struct ReadmePicture {
    SheetPicture picture;
    const char *file;   // under the source tree
};

const ReadmePicture readme_pictures[] = {
    { SHEET_BONUS_DOUBLE_SHOT, "docs/bonus/double_shot.png" },
    { SHEET_BONUS_STICKY_SHOT, "docs/bonus/sticking_shot.png" },
    { SHEET_BONUS_SPLIT_ALL,   "docs/bonus/split_all.png" },
    { SHEET_BONUS_FREEZE,      "docs/bonus/freeze.png" },
    { SHEET_BONUS_EXTRA_LIFE,  "docs/bonus/extra_life.png" },
    { SHEET_BONUS_SHIELD,      "docs/bonus/shield.png" },
};

const int FILE_SCALE = 2;   // the sheet's file is drawn at twice the screen's scale

// The picture's rectangle of the sheet file as 8-bit RGBA rows, its white (the
// game's transparent colour) transparent, as the README's file holds it.
std::string sheet_cut(SDL_Surface *sheet, const SheetRect &r)
{
    std::string rows;
    SDL_LockSurface(sheet);
    for (int y = r.y * FILE_SCALE; y < (r.y + r.h) * FILE_SCALE; y++)
        for (int x = r.x * FILE_SCALE; x < (r.x + r.w) * FILE_SCALE; x++) {
            Uint8 *p = (Uint8 *)sheet->pixels + y * sheet->pitch + x * sheet->format->BytesPerPixel;
            Uint32 value = 0;
            memcpy(&value, p, sheet->format->BytesPerPixel);
            Uint8 c[4];
            SDL_GetRGBA(value, sheet->format, &c[0], &c[1], &c[2], &c[3]);
            if (c[0] == 255 && c[1] == 255 && c[2] == 255)
                c[3] = 0;
            rows.append((const char *)c, 4);
        }
    SDL_UnlockSurface(sheet);
    return rows;
}

// The file's pixels as the same RGBA rows, or "" when it cannot be read.
std::string file_rgba(const std::string &path, int w, int h)
{
    SDL_Surface *file = IMG_Load(path.c_str());
    if (!file)
        return "";
    std::string rows;
    if (file->w == w && file->h == h) {
        SDL_LockSurface(file);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                Uint8 *p = (Uint8 *)file->pixels + y * file->pitch + x * file->format->BytesPerPixel;
                Uint32 value = 0;
                memcpy(&value, p, file->format->BytesPerPixel);
                Uint8 c[4];
                SDL_GetRGBA(value, file->format, &c[0], &c[1], &c[2], &c[3]);
                if (c[3] == 0)      // what a file holds under a clear pixel is not seen
                    c[0] = c[1] = c[2] = 255;
                rows.append((const char *)c, 4);
            }
        SDL_UnlockSurface(file);
    }
    SDL_FreeSurface(file);
    return rows;
}

// A picture that differs is written, as it should be, into the test's scratch
// folder, with the command that puts it in place: the art changed.
TEST(ReadmePictures, EachBonusPictureIsCutFromTheSheetAndShown)
{
    headless_video();
    std::string sheet_path = std::string(BALLBURST_GAME_DIR) + "/romdisk/sprite1.png";
    SDL_Surface *sheet = IMG_Load(sheet_path.c_str());
    ASSERT_NE(sheet, nullptr) << sheet_path << " is missing: build the romdisk target";
    std::string readme = file_text(BALLBURST_SOURCE_DIR "/README.md");
    std::string scratch = scratch_dir("readme_pictures");
    for (const ReadmePicture &p : readme_pictures) {
        SCOPED_TRACE(p.file);
        const SheetRect &r = sheet_rects[p.picture];
        int w = r.w * FILE_SCALE, h = r.h * FILE_SCALE;
        std::string expected = sheet_cut(sheet, r);
        std::string have = file_rgba(std::string(BALLBURST_SOURCE_DIR) + "/" + p.file, w, h);
        if (have != expected) {
            std::string fresh = scratch + "/" + std::string(p.file).substr(std::string(p.file).rfind('/') + 1);
            png_file_write(fresh, w, h, 8, 6, expected);
            ADD_FAILURE() << "not the sheet's picture; the sheet's is in " << fresh << ": cp '" << fresh << "' '"
                          << BALLBURST_SOURCE_DIR << "/" << p.file << "'";
        }
        EXPECT_NE(readme.find(std::string("(") + p.file + ")"), std::string::npos)
            << "the README does not show " << p.file;
    }
    SDL_FreeSurface(sheet);
}

}  // namespace
