/* bench/qemu/insn_count.c -- qemu plugin: ARM instructions of each measured pass of bench_passes
 *
 *   qemu-arm -plugin insn_count.so,out=FILE ... bench_passes --hashes
 *
 * bench_passes marks each measured pass with two valgrind client requests
 * (CALLGRIND_ZERO_STATS before it, CALLGRIND_DUMP_STATS_AT after it). On ARM a
 * client request is the no-op "orr r10, r10, r10" after four rotates of r12;
 * this plugin finds that instruction when qemu translates it, and on the thread
 * that runs it writes one line per pair of marks: the thread's guest instructions
 * from just after the first mark through the second. Other threads (the mixer's)
 * are counted apart and never reported, as callgrind --separate-threads does.
 * Only marks in the program's own code count: qemu names their function from the
 * program's symbols, and finds no name in the shared libraries, some of which
 * (glib) make client requests of their own.
 *
 * Instructions are counted per translated block as it starts; a mark in the middle
 * of a block takes off the instructions of the block still to come.
 */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <qemu-plugin.h>

QEMU_PLUGIN_EXPORT int qemu_plugin_version = QEMU_PLUGIN_VERSION;

enum { MAX_THREADS = 1024 };

static const uint32_t MARK = 0xe18aa00a;            /* orr r10, r10, r10 */
static const uint32_t PREAMBLE[4] = {
    0xe1a0c1ec, 0xe1a0c6ec, 0xe1a0ceec, 0xe1a0c9ec,  /* mov r12, r12, ror #3, #13, #29, #19 */
};

struct ThreadCount {
    uint64_t executed;   /* guest instructions so far, counted at block start */
    uint64_t start;      /* executed at the opening mark */
    int open;            /* 1 between the opening and the closing mark */
};

static struct ThreadCount threads[MAX_THREADS];
static FILE *out;
static unsigned long pairs;

static uint32_t insn_word(struct qemu_plugin_insn *insn)
{
    uint32_t word = 0;
    if (qemu_plugin_insn_size(insn) == 4)
        memcpy(&word, qemu_plugin_insn_data(insn), 4);
    return word;
}

static void block_exec(unsigned int vcpu, void *n_insns)
{
    if (vcpu < MAX_THREADS)
        threads[vcpu].executed += (uintptr_t)n_insns;
}

/* after_mark: the instructions of the block that follow the mark. */
static void mark_exec(unsigned int vcpu, void *after_mark)
{
    if (vcpu >= MAX_THREADS)
        return;
    struct ThreadCount *t = &threads[vcpu];
    uint64_t now = t->executed - (uintptr_t)after_mark;
    if (!t->open) {
        t->start = now;
        t->open = 1;
        return;
    }
    t->open = 0;
    pairs++;
    fprintf(out, "%u %llu\n", vcpu, (unsigned long long)(now - t->start));
}

static void block_trans(qemu_plugin_id_t id, struct qemu_plugin_tb *tb)
{
    (void)id;
    size_t n = qemu_plugin_tb_n_insns(tb);
    qemu_plugin_register_vcpu_tb_exec_cb(tb, block_exec, QEMU_PLUGIN_CB_NO_REGS,
                                         (void *)(uintptr_t)n);
    for (size_t i = 4; i < n; i++) {
        if (insn_word(qemu_plugin_tb_get_insn(tb, i)) != MARK)
            continue;
        int preamble = 1;
        for (size_t k = 0; k < 4; k++)
            if (insn_word(qemu_plugin_tb_get_insn(tb, i - 4 + k)) != PREAMBLE[k])
                preamble = 0;
        if (preamble && qemu_plugin_insn_symbol(qemu_plugin_tb_get_insn(tb, i)))
            qemu_plugin_register_vcpu_insn_exec_cb(qemu_plugin_tb_get_insn(tb, i), mark_exec,
                                                   QEMU_PLUGIN_CB_NO_REGS,
                                                   (void *)(uintptr_t)(n - i - 1));
    }
}

static void at_exit(qemu_plugin_id_t id, void *data)
{
    (void)id;
    (void)data;
    fprintf(out, "pairs %lu\n", pairs);
    fflush(out);
    if (out != stderr)
        fclose(out);
}

QEMU_PLUGIN_EXPORT int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t *info,
                                           int argc, char **argv)
{
    if (strcmp(info->target_name, "arm") != 0) {
        fprintf(stderr, "insn_count: ARM guests only, not %s\n", info->target_name);
        return -1;
    }
    out = stderr;
    for (int i = 0; i < argc; i++) {
        if (strncmp(argv[i], "out=", 4) == 0) {
            out = fopen(argv[i] + 4, "w");
            if (!out) {
                fprintf(stderr, "insn_count: cannot write %s\n", argv[i] + 4);
                return -1;
            }
        } else {
            fprintf(stderr, "insn_count: unknown argument %s\n", argv[i]);
            return -1;
        }
    }
    qemu_plugin_register_vcpu_tb_trans_cb(id, block_trans);
    qemu_plugin_register_atexit_cb(id, at_exit, NULL);
    return 0;
}
