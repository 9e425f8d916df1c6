/* The floor of the guest's per-byte benchmark: the accesses that Velmara
 * makes for one byte on each way to a port, with the same busy-wait between
 * them, and nothing else. Built static, so that it runs in the guest as it
 * is.
 *
 *   perbyte-c ppdev|raw|bank BYTES LOOPS_PER_US
 *       plays BYTES bytes: ppdev to /dev/parport0 (the printer handshake by
 *       ioctl), raw to 378h (the handshake by in and out), bank to 300h
 *       (seven writes to the base, as a bank with an empty selection table);
 *       after each byte the wait of a Step of 1 us.
 *   perbyte-c parts BYTES LOOPS_PER_US
 *       prints what two parts of the program's own pass cost in this
 *       machine, in nanoseconds a byte: "parts LOCK CLOCK", a mutex's lock
 *       and unlock and a read of the monotonic clock, each the bank's byte
 *       with it less the bank's byte alone.
 *   perbyte-c time COMMAND [ARGUMENT...]
 *       runs COMMAND and prints the nanoseconds until it ended.
 */
#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/io.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* The program's SpinLoop, instruction for instruction. */
__attribute__((noinline)) static void spin(uint32_t count) {
    while (count != 0) {
        --count;
        __asm__ volatile("" : "+r"(count));
    }
}

struct waits {
    uint32_t step, half, full;
};

static struct waits waits_for(uint32_t loops) {
    struct waits w = {loops, loops >> 1, 2 * loops + (loops >> 1)};
    return w;
}

static void must(int result, const char* what) {
    if (result < 0) {
        perror(what);
        exit(1);
    }
}

static void play_ppdev(long long bytes, struct waits w) {
    const int fd = open("/dev/parport0", O_RDWR);
    must(fd, "/dev/parport0");
    must(ioctl(fd, PPEXCL), "PPEXCL");
    must(ioctl(fd, PPCLAIM), "PPCLAIM");
    for (long long byte = 0; byte < bytes; ++byte) {
        unsigned char value = (unsigned char)byte, status, data;
        unsigned char strobe_on = 0x0A, strobe_off = 0x0B;
        ioctl(fd, PPRSTATUS, &status);
        ioctl(fd, PPWDATA, &value);
        spin(w.half);
        ioctl(fd, PPRDATA, &data);
        ioctl(fd, PPWCONTROL, &strobe_on);
        spin(w.half);
        ioctl(fd, PPWCONTROL, &strobe_off);
        spin(w.half);
        spin(w.full);
        spin(w.step);
    }
    ioctl(fd, PPRELEASE);
    close(fd);
}

static void play_raw(long long bytes, struct waits w) {
    must(ioperm(0, 0x10000, 1), "ioperm");
    for (long long byte = 0; byte < bytes; ++byte) {
        inb(0x379);
        outb((unsigned char)byte, 0x378);
        spin(w.half);
        inb(0x378);
        outb(0x0A, 0x37A);
        spin(w.half);
        outb(0x0B, 0x37A);
        spin(w.half);
        spin(w.full);
        spin(w.step);
    }
}

static void play_bank(long long bytes, struct waits w) {
    must(ioperm(0, 0x10000, 1), "ioperm");
    for (long long byte = 0; byte < bytes; ++byte) {
        for (int port = 0; port < 7; ++port) outb((unsigned char)byte, 0x300);
        spin(w.step);
    }
}

static long long now_ns(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;

/* The bank's byte, with a lock pair around it and a clock read after it
 * where asked: the nanoseconds a byte. */
static double bank_byte_with(long long bytes, struct waits w, int locked, int clocked) {
    long long sum = 0;
    const long long start = now_ns();
    for (long long byte = 0; byte < bytes; ++byte) {
        if (locked) pthread_mutex_lock(&lock);
        for (int port = 0; port < 7; ++port) outb((unsigned char)byte, 0x300);
        if (locked) pthread_mutex_unlock(&lock);
        if (clocked) sum += now_ns();
        spin(w.step);
    }
    /* The sum is used, so that the reads stay. */
    return (double)(now_ns() - start + (sum == 1)) / (double)bytes;
}

static void parts(long long bytes, struct waits w) {
    must(ioperm(0, 0x10000, 1), "ioperm");
    const double bare = bank_byte_with(bytes, w, 0, 0);
    const double locked = bank_byte_with(bytes, w, 1, 0);
    const double clocked = bank_byte_with(bytes, w, 0, 1);
    printf("parts %.0f %.0f\n", locked - bare, clocked - bare);
}

static int time_command(char** command) {
    const long long start = now_ns();
    const pid_t child = fork();
    must(child, "fork");
    if (child == 0) {
        execvp(command[0], command);
        perror(command[0]);
        _exit(127);
    }
    int status = 0;
    must(waitpid(child, &status, 0), "waitpid");
    printf("%lld\n", now_ns() - start);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

static int usage(void) {
    fprintf(stderr,
            "usage: perbyte-c ppdev|raw|bank|parts BYTES LOOPS_PER_US\n"
            "       perbyte-c time COMMAND [ARGUMENT...]\n");
    return 2;
}

int main(int argc, char** argv) {
    if (argc >= 3 && strcmp(argv[1], "time") == 0) return time_command(argv + 2);
    if (argc != 4) return usage();
    const long long bytes = atoll(argv[2]);
    const long loops = atol(argv[3]);
    if (bytes <= 0 || loops < 0) return usage();
    const struct waits w = waits_for((uint32_t)loops);
    if (strcmp(argv[1], "ppdev") == 0)
        play_ppdev(bytes, w);
    else if (strcmp(argv[1], "raw") == 0)
        play_raw(bytes, w);
    else if (strcmp(argv[1], "bank") == 0)
        play_bank(bytes, w);
    else if (strcmp(argv[1], "parts") == 0)
        parts(bytes, w);
    else
        return usage();
    return 0;
}
