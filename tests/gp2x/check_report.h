/* tests/gp2x/check_report.h -- PASS/FAIL lines and their count, for the small C checks run under qemu */
#ifndef CHECK_REPORT_H
#define CHECK_REPORT_H
#include <stdio.h>

static int passed, failed;

static void check(const char *name, int ok, const char *detail)
{
    if (ok) {
        passed++;
        printf("PASS %s\n", name);
    } else {
        failed++;
        printf("FAIL %s: %s\n", name, detail);
    }
}

/* Prints the count; the exit status: 0 only when something passed and nothing failed. */
static int check_report(void)
{
    printf("%d passed, %d failed\n", passed, failed);
    return failed != 0 || passed == 0;
}

#endif
