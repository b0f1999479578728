// graphics/span_plans_arm.cpp -- a keyed picture's store plans copied to the screen on ARM, one jump a run
//
// span_plans_copy_arm(plans, to, from, rows) draws rows->rows rows of plans
// (graphics/span_copy.h): for each plan it takes the run's place on the screen
// and in the picture and jumps into the slot of the run's shape, 128 bytes a
// shape, which holds that run's loads and stores written out (a half word, the
// words as one load and one store multiple, a half word), the step to the next
// row on the row's last plan, and the jump to the next plan. The loop has no
// tests of length or alignment: the plan made them when the picture was made.
//
// Registers: r0 the next plan, r2 and r3 the row's left edge on the screen and
// in the picture, r4 and r5 the run's place on each, r6 the first slot; r1,
// r7-r12 and lr hold pixels. The stack holds the screen pitch, the picture
// stride and the rows still to draw. The flags the plan's test sets live
// through the slot (no load or store changes them).
#if defined(__arm__) && !defined(__thumb__)

#include "graphics/span_copy.h"

static_assert(SPAN_PLAN_MORE == 1 << 16 && SPAN_PLAN_SHAPE_SHIFT == 17, "the slots test bit 16 and shift by 17");
static_assert(SPAN_PLAN_MAX_PIXELS == 33, "the slots hold 68 shapes: up to 16 words between two half words");

__asm__(
    ".pushsection .text\n"
    ".syntax unified\n"
    ".arm\n"

    // r1, r7 ... lr: the first `count` of them as one load or store multiple.
    ".macro span_words op, base, count\n"
    ".if \\count == 1\n \\op \\base!, {r1}\n"
    ".elseif \\count == 2\n \\op \\base!, {r1, r7}\n"
    ".elseif \\count == 3\n \\op \\base!, {r1, r7, r8}\n"
    ".elseif \\count == 4\n \\op \\base!, {r1, r7-r9}\n"
    ".elseif \\count == 5\n \\op \\base!, {r1, r7-r10}\n"
    ".elseif \\count == 6\n \\op \\base!, {r1, r7-r11}\n"
    ".elseif \\count == 7\n \\op \\base!, {r1, r7-r12}\n"
    ".elseif \\count == 8\n \\op \\base!, {r1, r7-r12, lr}\n"
    ".endif\n"
    ".endm\n"

    // The next plan: the run's place on the screen and in the picture, the
    // row-end test (EQ on the row's last plan), the jump to its shape's slot.
    ".macro span_plan_next\n"
    " ldr r1, [r0], #4\n"
    " lsl r8, r1, #16\n"
    " add r4, r2, r8, lsr #16\n"
    " add r5, r3, r8, lsr #16\n"
    " lsr r8, r1, #17\n"
    " tst r1, #0x10000\n"
    " add pc, r6, r8, lsl #7\n"
    ".endm\n"

    // After the row's last plan: both edges a row down, and out after the last row.
    ".macro span_plan_row_end\n"
    " ldmeq sp, {r1, r7, r8}\n"
    " addeq r2, r2, r1\n"
    " addeq r3, r3, r7\n"
    " subeq r8, r8, #1\n"
    " streq r8, [sp, #8]\n"
    " cmpeq r8, #0\n"
    " beq span_plans_done\n"
    ".endm\n"

    // The slot of shape `shape`: pixels << 1 | whether the run starts half a word in.
    ".macro span_plan_slot shape\n"
    " .balign 128\n"
    " .set span_slot_start, .\n"
    " .set span_n, (\\shape) >> 1\n"
    " .set span_u, (\\shape) & 1\n"
    " .if span_n > 0\n"
    "  .set span_w, (span_n - span_u) >> 1\n"
    "  .set span_z, (span_n - span_u) & 1\n"
    "  .if span_w <= 6\n"           // every load before the first store: no waits on a loaded register
    "   .if span_u\n ldrh r12, [r5], #2\n .endif\n"
    "   .if span_w\n span_words ldmia, r5, span_w\n .endif\n"
    "   .if span_z\n ldrh lr, [r5]\n .endif\n"
    "   .if span_u\n strh r12, [r4], #2\n .endif\n"
    "   .if span_w\n span_words stmia, r4, span_w\n .endif\n"
    "   .if span_z\n strh lr, [r4]\n .endif\n"
    "  .else\n"
    "   .if span_u\n ldrh r12, [r5], #2\n strh r12, [r4], #2\n .endif\n"
    "   .if span_w <= 8\n span_words ldmia, r5, span_w\n span_words stmia, r4, span_w\n"
    "   .else\n"
    "    span_words ldmia, r5, 8\n span_words stmia, r4, 8\n"
    "    span_words ldmia, r5, span_w - 8\n span_words stmia, r4, span_w - 8\n"
    "   .endif\n"
    "   .if span_z\n ldrh lr, [r5]\n strh lr, [r4]\n .endif\n"
    "  .endif\n"
    " .endif\n"
    " span_plan_row_end\n"
    " span_plan_next\n"
    " .if . - span_slot_start > 128\n .error \"a plan slot is longer than 128 bytes\"\n .endif\n"
    ".endm\n"

    ".global span_plans_copy_arm\n"
    ".type span_plans_copy_arm, %function\n"
    "span_plans_copy_arm:\n"
    " push {r4-r11, lr}\n"
    " ldm r3, {r7, r8, r9}\n"       // pitch, stride, rows
    " sub sp, sp, #12\n"
    " stm sp, {r7, r8, r9}\n"
    " mov r3, r2\n"
    " mov r2, r1\n"
    " adr r6, span_plan_slots\n"
    " span_plan_next\n"
    "span_plans_done:\n"
    " add sp, sp, #12\n"
    " pop {r4-r11, lr}\n"
    " bx lr\n"
    " .balign 128\n"
    "span_plan_slots:\n"
    " .set span_shape, 0\n"
    " .rept 68\n"
    "  span_plan_slot span_shape\n"
    "  .set span_shape, span_shape + 1\n"
    " .endr\n"
    ".size span_plans_copy_arm, . - span_plans_copy_arm\n"
    ".popsection\n");

#endif
