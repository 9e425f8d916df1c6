// ftdi-check RATE BYTE...
// Opens the first FT232R (0403:6001) through libftdi, sets asynchronous
// bit-bang on all eight pins at RATE bytes a second, writes the BYTEs (hex)
// in one write, reads the pins until they show the last one, and purges what
// the chip has not yet put out. Says each step on standard output, and on a
// failure which step and libftdi's words for it.
#include <ftdi.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static int failed(struct ftdi_context* ftdi, const char* step, int status) {
    printf("%s failed: %d (%s)\n", step, status, ftdi_get_error_string(ftdi));
    ftdi_free(ftdi);
    return 1;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: ftdi-check RATE BYTE...\n");
        return 2;
    }
    int rate = atoi(argv[1]);
    unsigned char bytes[64];
    int count = argc - 2 < 64 ? argc - 2 : 64;
    for (int i = 0; i < count; i++) bytes[i] = (unsigned char)strtoul(argv[2 + i], NULL, 16);

    struct ftdi_context* ftdi = ftdi_new();
    if (!ftdi) return 1;
    int status = ftdi_usb_open(ftdi, 0x0403, 0x6001);
    if (status < 0) return failed(ftdi, "open", status);
    printf("opened, %s\n", ftdi->type == TYPE_R ? "an FT232R" : "not an FT232R");
    if ((status = ftdi_set_bitmode(ftdi, 0xff, BITMODE_BITBANG)) < 0)
        return failed(ftdi, "bit-bang", status);
    if ((status = ftdi_set_baudrate(ftdi, rate)) < 0) return failed(ftdi, "rate", status);
    printf("bit-bang at %d\n", ftdi->baudrate);
    if ((status = ftdi_write_data(ftdi, bytes, count)) < 0) return failed(ftdi, "write", status);
    printf("wrote %d\n", status);
    // The chip sets one byte a period; the pins show the last byte once it
    // has set them all. The bound only keeps a chip that never does from
    // hanging the guest.
    unsigned char pins = 0;
    for (int tries = 0; tries < 1000; tries++) {
        if ((status = ftdi_read_pins(ftdi, &pins)) < 0) return failed(ftdi, "read pins", status);
        if (pins == bytes[count - 1]) break;
        nanosleep(&(struct timespec){0, 5000000}, NULL);
    }
    printf("pins %02x\n", pins);
    if ((status = ftdi_tcoflush(ftdi)) < 0) return failed(ftdi, "purge", status);
    printf("purged\n");
    ftdi_usb_close(ftdi);
    ftdi_free(ftdi);
    return 0;
}
