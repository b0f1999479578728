// graphics/ball_contact.cpp -- a ball's pixel contact with a block, classified by its side
#include "graphics/ball_contact.h"

#include "graphics/pixel_scan.h"
#include "graphics/sprite_object.h"
#include "world/ball.h"
#include "world/block.h"

// A wide overlap is the block's top or bottom; a tall one a side, which turns
// the ball only while it moves towards the block.
static int contact_side(const PixelOverlap &overlap, int block_x, int ball_index)
{
    int w = overlap.right - overlap.left;
    int h = overlap.bottom - overlap.top;
    if (w > h)
        return CONTACT_VERTICAL;
    if (w == h)
        return CONTACT_HORIZONTAL;
    int on_left_side = overlap.left == block_x;
    int moving_right = balls[ball_index].vx > 0;
    if (on_left_side == moving_right)
        return CONTACT_HORIZONTAL;
    return CONTACT_VERTICAL;
}

// A ball index outside the table has no record to read and gives no contact.
int ball_block_contact(int ball_object, int block_object, int ball_index)
{
    if (ball_index < 0 || ball_index >= BALL_COUNT)
        return CONTACT_NONE;
    PixelOverlap overlap;
    if (!pixel_scan_objects(ball_object, block_object, &overlap))
        return CONTACT_NONE;
    return contact_side(overlap, sprite_objects[block_object].x, ball_index);
}

// pixel_scan_objects for the ball against each block, with what concerns the
// ball alone read once (nothing in the scan changes it): a block whose pair has
// a contact table is answered here from it, any other through
// pixel_scan_objects itself.
int ball_blocks_contact(int ball_index)
{
    if (ball_index < 0 || ball_index >= BALL_COUNT)
        return CONTACT_NONE;
    int ball_object = balls[ball_index].object;
    PixelSide ball;
    if (!pixel_side_read(ball_object, &ball))
        return CONTACT_NONE;
    const int ball_x = ball.x, ball_y = ball.y, ball_right = ball.x + ball.w, ball_bottom = ball.y + ball.h;
    const SolidContact *contacts = solid_contacts[ball.image];
    const int ball_masked = solid_mask_of(ball.image) != 0;
    int table_id = -1;                  // the block picture whose table is kept
    const SolidContact *table = 0;      // its table, 0 when it has none to use
    for (int i = 0; i < BLOCK_COUNT; i++) {
        if (blocks[i].active != 1)
            continue;
        int slot = blocks[i].object;
        PixelSide block;
        if (!pixel_side_read(slot, &block))
            continue;
        int id = block.image, x = block.x, y = block.y, w = block.w, h = block.h;
        int right = x + w, bottom = y + h;
        if (ball_x > right || x > ball_right || ball_y > bottom || y > ball_bottom)
            continue;
        // Blocks of one kind follow each other: the last kind's table is kept.
        if (id != table_id) {
            table_id = id;
            table = contacts[id].bits && ball_masked && solid_mask_of(id) ? &contacts[id] : 0;
        }
        PixelOverlap overlap;
        if (table) {
            // Boxes that meet put the corner inside the table: its column
            // x - ball_x + w lies in 0..ball's w + w, its row likewise.
            if (!solid_contact_bit(table, (unsigned)(x - ball_x + w), (unsigned)(y - ball_y + h)))
                continue;
            overlap.left = ball_x > x ? ball_x : x;
            overlap.right = ball_right < right ? ball_right : right;
            overlap.top = ball_y > y ? ball_y : y;
            overlap.bottom = ball_bottom < bottom ? ball_bottom : bottom;
        } else if (!pixel_scan_objects(ball_object, slot, &overlap)) {
            continue;
        }
        return contact_side(overlap, x, ball_index);
    }
    return CONTACT_NONE;
}
