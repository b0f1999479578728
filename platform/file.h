// platform/file.h -- what kind of thing a path names and its size, asked before the game opens it
#pragma once

// 1 when path names something that exists but is not a regular file (a FIFO,
// a device, a folder, a socket; a link is followed): opening or reading it may
// block or fail, so the game refuses it. 0 for a regular file and for a path
// that names nothing, which the loader reports as missing in its usual way.
int file_is_special(const char *path);

// The size in bytes of the regular file path names, or -1 when there is none.
long long file_size(const char *path);
