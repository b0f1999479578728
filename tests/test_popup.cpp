// Score popups: lifetimes, rising one pixel per drawing, the combo digits, slots.
#include <gtest/gtest.h>
#include <limits.h>
#include <string.h>

#include "tests/support/world_fixture.h"
#include "world/popup.h"

namespace {

// Where digit d lies on the sheet.
int digit_sheet_x(int d)
{
    return d == 0 ? 148 : 149 + 14 * d;
}

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        world_fixture_reset();
        world_sheet_make();
    }
};

TEST_F(PopupTest, ComboPopupIsDrawnTwentyTimesRisingThenFreed)
{
    popup_add(POPUP_COMBO, 100, 50, 3);
    ASSERT_EQ(popups[0].active, 1);
    for (int k = 0; k < 20; k++) {
        SCOPED_TRACE(k);
        world_screen_fill(WORLD_BLANK);
        popup_draw(0);
        EXPECT_TRUE(world_screen_shows(247, 90, 7, 9, 100, 50 - k));
        EXPECT_TRUE(world_screen_shows(digit_sheet_x(3), 226, 13, 13, 108, 50 - k));
        EXPECT_TRUE(world_screen_blank(100, 49 - k, 21, 1));
        EXPECT_TRUE(world_screen_blank(107, 50 - k, 1, 9));
    }
    EXPECT_EQ(popups[0].active, 1);
    world_screen_fill(WORLD_BLANK);
    popup_draw(0);
    EXPECT_EQ(popups[0].active, 0);
    EXPECT_TRUE(world_screen_blank(0, 0, 320, 240));
}

TEST_F(PopupTest, ComboDigitsStandThirteenPixelsApart)
{
    popup_add(POPUP_COMBO, 60, 120, 12);
    world_screen_fill(WORLD_BLANK);
    popup_draw(0);
    EXPECT_TRUE(world_screen_shows(digit_sheet_x(1), 226, 13, 13, 68, 120));
    EXPECT_TRUE(world_screen_shows(digit_sheet_x(2), 226, 13, 13, 81, 120));
    EXPECT_TRUE(world_screen_blank(94, 120, 13, 13));
}

TEST_F(PopupTest, AnyIntIsFormattedWhole)
{
    // The minus sign has no glyph; every digit is drawn in its place.
    struct Case { int value; int last_digit, last_index; };
    const Case cases[] = {
        { INT_MIN, 8, 10 },
        { INT_MAX, 7, 9 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        popups_clear();
        popup_add(POPUP_COMBO, 10, 100, c.value);
        world_screen_fill(WORLD_BLANK);
        popup_draw(0);
        EXPECT_TRUE(world_screen_shows(digit_sheet_x(c.last_digit), 226, 13, 13,
                                       18 + 13 * c.last_index, 100));
        EXPECT_TRUE(world_screen_blank(18 + 13 * (c.last_index + 1), 100, 13, 13));
    }
}

TEST_F(PopupTest, ExtraLifePopupIsDrawnAHundredTimes)
{
    popup_add(POPUP_EXTRA_LIFE, 150, 168, 0);
    for (int k = 0; k < 100; k++) {
        world_screen_fill(WORLD_BLANK);
        popup_draw(0);
        ASSERT_TRUE(world_screen_shows(240, 12, 21, 13, 150, 168 - k)) << "drawing " << k + 1;
        ASSERT_TRUE(world_screen_blank(150, 167 - k, 21, 1));
    }
    EXPECT_EQ(popups[0].y, 68);     // last drawn at 69
    world_screen_fill(WORLD_BLANK);
    popup_draw(0);
    EXPECT_EQ(popups[0].active, 0);
    EXPECT_TRUE(world_screen_blank(0, 0, 320, 240));
}

TEST_F(PopupTest, TimerFollowsTheKind)
{
    struct Case { int kind, timer; };
    const Case cases[] = {
        { 1, 20 }, { 3, 20 }, { 5, 20 }, { 6, 100 },
        { 0, 33 }, { 7, 33 },   // other kinds leave the timer as it was
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        popups_clear();
        popups[0].timer = 33;
        popup_add(c.kind, 5, 6, 7);
        EXPECT_EQ(popups[0].active, 1);
        EXPECT_EQ(popups[0].kind, c.kind);
        EXPECT_EQ(popups[0].x, 5);
        EXPECT_EQ(popups[0].y, 6);
        EXPECT_EQ(popups[0].value, 7);
        EXPECT_EQ(popups[0].timer, c.timer);
    }
    // Kinds other than 1 and 6 are neither drawn nor aged.
    popups_clear();
    popup_add(3, 100, 100, 2);
    world_screen_fill(WORLD_BLANK);
    popup_draw(0);
    EXPECT_TRUE(world_screen_blank(0, 0, 320, 240));
    EXPECT_EQ(popups[0].timer, 20);
    EXPECT_EQ(popups[0].y, 100);
}

TEST_F(PopupTest, AddTakesTheLowestFreeSlotAndIsLostWhenFull)
{
    popup_add(POPUP_COMBO, 1, 1, 2);
    popup_add(POPUP_COMBO, 2, 2, 2);
    popup_add(POPUP_COMBO, 3, 3, 2);
    popups[1].active = 0;
    popup_add(POPUP_EXTRA_LIFE, 4, 4, 0);
    EXPECT_EQ(popups[1].active, 1);
    EXPECT_EQ(popups[1].kind, POPUP_EXTRA_LIFE);
    EXPECT_EQ(popups[1].x, 4);

    for (int i = 3; i < POPUP_COUNT; i++)
        popup_add(POPUP_COMBO, 10 * i, 10, 2);
    ScorePopup before[POPUP_COUNT];
    memcpy(before, popups, sizeof popups);
    popup_add(POPUP_EXTRA_LIFE, 150, 168, 0);
    EXPECT_EQ(memcmp(before, popups, sizeof popups), 0);
}

}  // namespace
