// graphics/span_plans_arm.cpp -- a keyed picture's store plans copied to the screen on ARM, one jump a run
//
// span_plans_copy_arm(plans, end, to, pitch) draws the plans (graphics/span_copy.h)
// from `plans` up to `end`. A plan's code is the address of the copy written
// out for its shape (a half word, the words as one or two load and store
// multiples, a half word): one load multiple takes the plan's column and jumps
// there, the copy reads the plan's pixels that follow, and ends in the load
// multiple of the next plan. The copy for a row's last plan also steps a row
// down and stops at `end`. The loop has no tests of length or alignment, and
// reads the plans and their pixels as one stream.
//
// Registers: r0 the stream, r2 the row's left edge on the screen, r3 the end,
// r4 the run's place on the screen, r6 the pitch; r1 (the column, then a
// pixel), r5, r7-r12 and lr hold pixels.
#if defined(__arm__) && !defined(__thumb__)

#include "graphics/span_copy.h"

static_assert(SPAN_PLAN_MAX_PIXELS == 33 && SPAN_PLAN_SHAPES == 68,
              "the copies are written for up to 16 words between two half words");

__asm__(
    ".pushsection .text\n"
    ".syntax unified\n"
    ".arm\n"

    // r5, r7 ... lr: the first `count` of them as one load or store multiple.
    ".macro span_words op, base, count\n"
    ".if \\count == 1\n \\op \\base!, {r5}\n"
    ".elseif \\count == 2\n \\op \\base!, {r5, r7}\n"
    ".elseif \\count == 3\n \\op \\base!, {r5, r7, r8}\n"
    ".elseif \\count == 4\n \\op \\base!, {r5, r7-r9}\n"
    ".elseif \\count == 5\n \\op \\base!, {r5, r7-r10}\n"
    ".elseif \\count == 6\n \\op \\base!, {r5, r7-r11}\n"
    ".elseif \\count == 7\n \\op \\base!, {r5, r7-r12}\n"
    ".elseif \\count == 8\n \\op \\base!, {r5, r7-r12, lr}\n"
    ".endif\n"
    ".endm\n"

    // The pixels of a run of `n` pixels starting half a word in when `upper`.
    ".macro span_copy n, upper\n"
    " .if \\n > 0\n"
    "  .set span_w, (\\n - \\upper) >> 1\n"
    "  .set span_z, (\\n - \\upper) & 1\n"
    "  .if span_w <= 6\n"           // every load before the first store: no waits on a loaded register
    "   .if \\upper\n ldr r1, [r0], #4\n .endif\n"
    "   .if span_w\n span_words ldmia, r0, span_w\n .endif\n"
    "   .if span_z\n ldr lr, [r0], #4\n .endif\n"
    "   .if \\upper\n strh r1, [r4], #2\n .endif\n"
    "   .if span_w\n span_words stmia, r4, span_w\n .endif\n"
    "   .if span_z\n strh lr, [r4]\n .endif\n"
    "  .else\n"
    "   .if \\upper\n ldr r1, [r0], #4\n strh r1, [r4], #2\n .endif\n"
    "   .if span_w <= 8\n span_words ldmia, r0, span_w\n span_words stmia, r4, span_w\n"
    "   .else\n"
    "    span_words ldmia, r0, 8\n span_words stmia, r4, 8\n"
    "    span_words ldmia, r0, span_w - 8\n span_words stmia, r4, span_w - 8\n"
    "   .endif\n"
    "   .if span_z\n ldr lr, [r0], #4\n strh lr, [r4]\n .endif\n"
    "  .endif\n"
    " .endif\n"
    ".endm\n"

    // The two copies of a shape (a plan inside its row, a row's last plan) and
    // their two words in the table of codes.
    ".macro span_shape shape\n"
    " .set span_n, (\\shape) >> 1\n"
    " .set span_u, (\\shape) & 1\n"
    ".Lspan_more\\@:\n"
    " add r4, r2, r1\n"
    " span_copy span_n, span_u\n"
    " ldmia r0!, {r1, pc}\n"
    ".Lspan_last\\@:\n"
    " add r4, r2, r1\n"
    " span_copy span_n, span_u\n"
    " add r2, r2, r6\n"
    " cmp r0, r3\n"
    " ldmiane r0!, {r1, pc}\n"
    " b span_plans_done\n"
    " .pushsection .data.rel.ro\n"
    " .word .Lspan_more\\@, .Lspan_last\\@\n"
    " .popsection\n"
    ".endm\n"

    ".pushsection .data.rel.ro\n"
    ".balign 4\n"
    ".global span_plan_codes_arm\n"
    "span_plan_codes_arm:\n"
    ".popsection\n"

    ".global span_plans_copy_arm\n"
    ".type span_plans_copy_arm, %function\n"
    "span_plans_copy_arm:\n"        // r0 plans, r1 end, r2 to, r3 pitch
    " push {r4-r11, lr}\n"
    " mov r6, r3\n"
    " mov r3, r1\n"
    " ldmia r0!, {r1, pc}\n"
    "span_plans_done:\n"
    " pop {r4-r11, lr}\n"
    " bx lr\n"
    " .set span_shape_now, 0\n"
    " .rept 68\n"
    "  span_shape span_shape_now\n"
    "  .set span_shape_now, span_shape_now + 1\n"
    " .endr\n"
    ".size span_plans_copy_arm, . - span_plans_copy_arm\n"
    ".popsection\n");

#endif
