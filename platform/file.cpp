// platform/file.cpp -- what kind of thing a path names and its size, asked before the game opens it
#include "platform/file.h"

#include <sys/stat.h>

int file_is_special(const char *path)
{
    struct stat info;
    if (stat(path, &info) != 0)
        return 0;
    return !S_ISREG(info.st_mode);
}

long long file_size(const char *path)
{
    struct stat info;
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return (long long)info.st_size;
}
