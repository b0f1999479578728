// graphics/ball_contact.cpp -- a ball's pixel contact with a block, classified by its side
#include "graphics/ball_contact.h"

#include "graphics/pixel_scan.h"
#include "graphics/sprite_object.h"
#include "world/ball.h"

// A wide overlap is the block's top or bottom; a tall one a side, which turns
// the ball only while it moves towards the block. A ball index outside the
// table has no record to read and gives no contact.
int ball_block_contact(int ball_object, int block_object, int ball_index)
{
    if (ball_index < 0 || ball_index >= BALL_COUNT)
        return CONTACT_NONE;
    PixelOverlap overlap;
    if (!pixel_scan_objects(ball_object, block_object, &overlap))
        return CONTACT_NONE;
    int w = overlap.right - overlap.left;
    int h = overlap.bottom - overlap.top;
    if (w > h)
        return CONTACT_VERTICAL;
    if (w == h)
        return CONTACT_HORIZONTAL;
    int on_left_side = overlap.left == sprite_objects[block_object].x;
    int moving_right = balls[ball_index].vx > 0;
    if (on_left_side == moving_right)
        return CONTACT_HORIZONTAL;
    return CONTACT_VERTICAL;
}
