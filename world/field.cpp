// world/field.cpp -- the pickup boxes and the extra-life scores
#include "world/field.h"

const PickupBox pickup_boxes[PICKUP_BOX_COUNT] = {
    //                    box_x box_y box_h box_w
    /* PICKUP_RIGHT */  {   4,    2,   28,   18 },
    /* PICKUP_LEFT */   {   8,    2,   28,   22 },
    /* PICKUP_FIRING */ {   2,    2,   30,   30 },
};

const int extra_life_thresholds[EXTRA_LIFE_THRESHOLD_COUNT] = {
    599,    // reaching 600
    1499,   // reaching 1500
    4999,   // reaching 5000
};
