// tests/support/graphics_fixture.h -- pictures, sprites and pixel probes for the graphics tests
#pragma once
#include <SDL/SDL.h>
#include <string>

// Colour of the halved picture's pixel (x, y).
typedef Uint32 (*GraphicsPattern)(int x, int y, SDL_PixelFormat *format);

// Writes a BMP (IMG_Load reads it whatever its name) at twice the scale of a
// w x h picture: each halved pixel becomes a 2x2 block of pattern's colour.
void graphics_write_picture(const std::string &path, int w, int h, GraphicsPattern pattern);

// Same, one colour throughout.
void graphics_write_plain(const std::string &path, int w, int h, Uint8 r, Uint8 g, Uint8 b);

// Raw pixel value of any surface, by its bytes per pixel.
Uint32 graphics_pixel(SDL_Surface *surface, int x, int y);

// Whether the screen pixel (x, y) holds the colour (r, g, b) in the screen's format.
bool graphics_screen_is(int x, int y, Uint8 r, Uint8 g, Uint8 b);

// Fills the whole screen with one colour.
void graphics_screen_fill(Uint8 r, Uint8 g, Uint8 b);

// Puts a hand-made w x h sprite surface into sprite_images[id], all transparent;
// graphics_sprite_paint then sets an opaque rectangle of one colour on it.
void graphics_sprite_make(int id, int w, int h);
void graphics_sprite_paint(int id, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b);

// Frees every catalogue surface and zeroes the sizes, so each test starts empty.
void graphics_catalogue_reset();
