// graphics/ball_contact.h -- a ball's pixel contact with a block, and from which side
#pragma once

enum {
    CONTACT_NONE = 0,
    CONTACT_VERTICAL = 1,   // turn the ball's vertical motion
    CONTACT_HORIZONTAL = 2  // turn the ball's horizontal motion
};

// Pixel test of a ball's object against a block's object; on contact, classifies
// it by the shape of the boxes' intersection and the ball's vx.
int ball_block_contact(int ball_object, int block_object, int ball_index);

// ball_block_contact of ball ball_index's object with each active block in
// slot order: the first contact's class, or CONTACT_NONE when none touches.
int ball_blocks_contact(int ball_index);
