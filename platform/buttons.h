// platform/buttons.h -- the handheld's button numbers, as SDL reports them for joystick 0
#pragma once

enum Button {
    BUTTON_UP = 0,
    BUTTON_LEFT = 2,
    BUTTON_DOWN = 4,
    BUTTON_RIGHT = 6,
    BUTTON_SELECT = 9,
    BUTTON_L = 10,
    BUTTON_A = 12,
    BUTTON_B = 13,
    BUTTON_X = 14,
    BUTTON_VOLUME_UP = 16,
    BUTTON_VOLUME_DOWN = 17
};
