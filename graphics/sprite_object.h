// graphics/sprite_object.h -- drawable objects: a position and the sprite id shown
#pragma once

enum { SPRITE_OBJECT_COUNT = 500, SPRITE_OBJECT_NONE = -1 };

struct SpriteObject {
    int active;
    int x;
    int y;
    int image;
};

extern SpriteObject sprite_objects[SPRITE_OBJECT_COUNT];

// Returns the lowest slot whose active is not 1, or SPRITE_OBJECT_NONE when all
// 500 are in use. Every function below ignores a slot outside the table, so an
// owner that holds SPRITE_OBJECT_NONE simply draws and touches nothing.
int sprite_object_create(int x, int y, int image);
void sprite_object_place(int slot, int x, int y, int image);
void sprite_object_free(int slot);
void sprite_objects_clear();
void sprite_object_move(int slot, int x, int y);
void sprite_object_set_image(int slot, int image);
void sprite_object_draw(int slot);
