// gpio-check CHIP write BYTE... | gpio-check CHIP read
// Requests lines 0 to 7 of the GPIO chip CHIP (a path, /dev/gpiochip0)
// through libgpiod's v1 API, as D0 to D7: as outputs, then sets each BYTE
// (hex) on all eight in one bulk call; or as inputs, and reads all eight in
// one. Says each step on standard output; a refused step with its errno's
// name, and a refused request with the consumer of each line another holds.
#define _GNU_SOURCE
#include <errno.h>
#include <gpiod.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { lines = 8 };

static int refused(const char* step) {
    printf("%s failed: %s\n", step, strerrorname_np(errno));
    return 1;
}

static int request_refused(struct gpiod_chip* chip) {
    int error = errno;
    printf("request failed: %s\n", strerrorname_np(error));
    for (unsigned offset = 0; offset < lines; offset++) {
        struct gpiod_line* line = gpiod_chip_get_line(chip, offset);
        if (line && gpiod_line_is_used(line))
            printf("line %u used by %s\n", offset, gpiod_line_consumer(line) ? gpiod_line_consumer(line) : "?");
    }
    return 1;
}

int main(int argc, char** argv) {
    int writing = argc >= 4 && strcmp(argv[2], "write") == 0;
    if (!writing && !(argc == 3 && strcmp(argv[2], "read") == 0)) {
        fprintf(stderr, "usage: gpio-check CHIP write BYTE... | gpio-check CHIP read\n");
        return 2;
    }
    struct gpiod_chip* chip = gpiod_chip_open(argv[1]);
    if (!chip) return refused("open");
    unsigned offsets[lines];
    for (unsigned i = 0; i < lines; i++) offsets[i] = i;
    struct gpiod_line_bulk bulk;
    if (gpiod_chip_get_lines(chip, offsets, lines, &bulk) != 0) return refused("lines");

    int values[lines] = {0};
    int status = writing ? gpiod_line_request_bulk_output(&bulk, "gpio-check", values)
                         : gpiod_line_request_bulk_input(&bulk, "gpio-check");
    if (status != 0) return request_refused(chip);
    if (writing) {
        for (int arg = 3; arg < argc; arg++) {
            unsigned long byte = strtoul(argv[arg], NULL, 16);
            for (unsigned i = 0; i < lines; i++) values[i] = (int)(byte >> i) & 1;
            if (gpiod_line_set_value_bulk(&bulk, values) != 0) return refused("set");
            printf("set %02lx\n", byte);
        }
    } else {
        if (gpiod_line_get_value_bulk(&bulk, values) != 0) return refused("get");
        unsigned byte = 0;
        for (unsigned i = 0; i < lines; i++) byte |= (unsigned)(values[i] != 0) << i;
        printf("read %02x\n", byte);
    }
    gpiod_line_release_bulk(&bulk);
    gpiod_chip_close(chip);
    return 0;
}
