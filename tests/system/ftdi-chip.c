// ftdi-chip LOG [--serial SERIAL] [--no-bitbang]
//
// An FT232R as the system test's guest sees it: a USB device on the kernel's
// dummy host and device controllers, made through gadgetfs (mounted at
// /dev/gadget), that answers FTDI's vendor requests as the chip does and
// takes the bytes of its bulk OUT endpoint as the chip's transmit buffer
// takes them. Each byte it receives gets a line in LOG with the time at which
// the chip would set its pins, at the rate it was given. --no-bitbang makes
// a chip without bit-bang modes: it refuses every bit mode but the reset.
//
// LOG, one event a line (times in nanoseconds of CLOCK_MONOTONIC):
//   configured                    the host set the configuration
//   reset                         SIO reset (both buffers purged)
//   purge out N                   the bytes from the host not yet on the pins
//                                 dropped, N of them
//   purge in                      the buffer towards the host purged
//   baudrate VALUE INDEX rate R period P
//                                 the divisor as sent, the bit-bang byte rate
//                                 R (bytes/s, rounded) and its period P (ns)
//   bitmode MODE MASK             a bit mode (hex), the pins' directions
//   bitmode MODE MASK refused     (--no-bitbang)
//   latency MS
//   byte XX pins T                in bit-bang, pins set to XX at T
//   byte XX serial T              in serial mode, its stop bit ends at T
//   read pins XX
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <linux/usb/ch9.h>
#include <linux/usb/gadgetfs.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum {
    PACKET = 64,
    // The FT232R's transmit buffer: the chip takes no further packet while
    // it could not hold one more.
    TRANSMIT_BUFFER = 128,
};

// FTDI's vendor requests, as libftdi's ftdi.h names their codes.
enum {
    REQUEST_RESET = 0x00,
    REQUEST_MODEM_CONTROL = 0x01,
    REQUEST_FLOW_CONTROL = 0x02,
    REQUEST_BAUDRATE = 0x03,
    REQUEST_DATA = 0x04,
    REQUEST_MODEM_STATUS = 0x05,
    REQUEST_EVENT_CHAR = 0x06,
    REQUEST_ERROR_CHAR = 0x07,
    REQUEST_SET_LATENCY = 0x09,
    REQUEST_GET_LATENCY = 0x0a,
    REQUEST_BITMODE = 0x0b,
    REQUEST_READ_PINS = 0x0c,
    REQUEST_READ_EEPROM = 0x90,
};

// The reset request's values: libftdi 1.5 sends 1 for tcoflush (what the
// host wrote and the chip has not yet put out) and 2 for tciflush (what the
// chip holds for the host).
enum { RESET_SIO = 0, PURGE_OUT = 1, PURGE_IN = 2 };

// The modem-status bytes that begin every bulk IN packet: CTS, DSR, RI and
// DCD low with the reserved low bit set; the transmitter empty.
static const uint8_t modem_status[2] = {0x01, 0x60};

// clang-format off
static const uint8_t device_descriptor[USB_DT_DEVICE_SIZE] = {
    USB_DT_DEVICE_SIZE, USB_DT_DEVICE, 0x00, 0x02, // USB 2.0
    0x00, 0x00, 0x00, 8,                           // the class in the interface
    0x03, 0x04, 0x01, 0x60,                        // 0403:6001
    0x00, 0x06,                                    // bcdDevice 0600h: an FT232R to libftdi
    1, 2, 3, 1,                                    // strings, one configuration
};

// Full speed only: with a high-speed configuration dummy_hcd connects at
// 480 Mbit/s, where 64-byte bulk endpoints are not allowed.
static const uint8_t endpoint_in[USB_DT_ENDPOINT_SIZE] = {
    USB_DT_ENDPOINT_SIZE, USB_DT_ENDPOINT, USB_DIR_IN | 1, USB_ENDPOINT_XFER_BULK, PACKET, 0, 0};
static const uint8_t endpoint_out[USB_DT_ENDPOINT_SIZE] = {
    USB_DT_ENDPOINT_SIZE, USB_DT_ENDPOINT, USB_DIR_OUT | 2, USB_ENDPOINT_XFER_BULK, PACKET, 0, 0};
enum { CONFIG_TOTAL = USB_DT_CONFIG_SIZE + USB_DT_INTERFACE_SIZE + 2 * USB_DT_ENDPOINT_SIZE };
static const uint8_t configuration_head[USB_DT_CONFIG_SIZE + USB_DT_INTERFACE_SIZE] = {
    // Bus-powered, 90 mA; gadgetfs refuses the remote-wakeup bit.
    USB_DT_CONFIG_SIZE, USB_DT_CONFIG, CONFIG_TOTAL, 0, 1, 1, 0, USB_CONFIG_ATT_ONE, 45,
    // One vendor-specific interface with two endpoints.
    USB_DT_INTERFACE_SIZE, USB_DT_INTERFACE, 0, 0, 2, 0xff, 0xff, 0xff, 2,
};
// clang-format on

static const char* strings[] = {"FTDI", "FT232R USB UART", "VLM00001"};

static struct {
    pthread_mutex_t lock;
    FILE* log;
    int bitbang_refused;
    uint8_t mode, mask, latch;
    unsigned latency_ms;
    // The divisor in eighths (the FT232R's 3 MHz over it is the baud rate).
    uint32_t eighths;
    // The bytes taken but not yet put out, with the times (in thirds of a
    // nanosecond, so that every period is whole) at which each goes out.
    struct {
        uint8_t value;
        uint64_t at;
    } pending[TRANSMIT_BUFFER];
    unsigned first, count;
    uint64_t free_at;
    int in_fd, out_fd;
} chip = {.lock = PTHREAD_MUTEX_INITIALIZER, .latency_ms = 16, .in_fd = -1, .out_fd = -1};

static uint64_t now3(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return ((uint64_t)now.tv_sec * 1000000000u + (uint64_t)now.tv_nsec) * 3;
}

static void note(const char* format, ...) __attribute__((format(printf, 1, 2)));
static void note(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    vfprintf(chip.log, format, arguments);
    va_end(arguments);
    fputc('\n', chip.log);
    fflush(chip.log);
}

// The divisor as FTDI's application notes on baud rates (AN232B-05, AN_120)
// give it for the FT232R: value[13:0] its integer part n, {index[0],
// value[15:14]} the code of its eighths x (0, 1/2, 1/4, 1/8, 3/8, 5/8, 3/4,
// 7/8 for codes 0 to 7), the baud rate 3 MHz / (n + x); value 0 stands for 3
// MBd and value 1 for 2 MBd.
static uint32_t divisor_eighths(uint16_t value, uint16_t index) {
    static const uint8_t eighths_of_code[8] = {0, 4, 2, 1, 3, 5, 6, 7};
    uint32_t n = value & 0x3fff, code = (uint32_t)(value >> 14) | (uint32_t)(index & 1) << 2;
    if (n == 0 && code == 0) return 8;
    if (n == 1 && code == 0) return 12;
    return 8 * n + eighths_of_code[code];
}

// How long a byte holds the pins in asynchronous bit-bang: a quarter of the
// baud rate is the byte rate, as libftdi's measurements on BM and R chips
// found it (its ftdi_set_baudrate asks for four times the rate in bit-bang
// for that reason). 3 MHz / (e / 8) / 4 bytes a second is e * 500 / 3 ns.
// In serial mode a byte lasts ten bits at the baud rate.
static uint64_t period3(void) {
    return (uint64_t)chip.eighths * (chip.mode ? 500 : 1250);
}

// Puts out every byte whose time has come; the caller holds the lock.
static void catch_up(uint64_t now) {
    while (chip.count > 0 && chip.pending[chip.first].at <= now) {
        chip.latch = chip.pending[chip.first].value;
        chip.first = (chip.first + 1) % TRANSMIT_BUFFER;
        chip.count--;
    }
}

static void purge_out(void) {
    catch_up(now3());
    note("purge out %u", chip.count);
    chip.count = 0;
}

static void take(const uint8_t* bytes, size_t length) {
    pthread_mutex_lock(&chip.lock);
    uint64_t now = now3();
    catch_up(now);
    if (chip.free_at < now) chip.free_at = now;
    for (size_t i = 0; i < length; i++) {
        chip.free_at += period3();
        unsigned slot = (chip.first + chip.count) % TRANSMIT_BUFFER;
        chip.pending[slot].value = bytes[i];
        chip.pending[slot].at = chip.free_at;
        chip.count++;
        note("byte %02x %s %llu", bytes[i], chip.mode ? "pins" : "serial",
             (unsigned long long)(chip.free_at / 3));
    }
    pthread_mutex_unlock(&chip.lock);
}

// Waits until the transmit buffer has room for a whole packet.
static void await_room(void) {
    for (;;) {
        pthread_mutex_lock(&chip.lock);
        uint64_t now = now3();
        catch_up(now);
        uint64_t until = 0;
        if (chip.count > TRANSMIT_BUFFER - PACKET)
            until = chip.pending[(chip.first + chip.count - (TRANSMIT_BUFFER - PACKET) - 1) %
                                 TRANSMIT_BUFFER]
                        .at;
        pthread_mutex_unlock(&chip.lock);
        if (until == 0) return;
        struct timespec wake = {(time_t)(until / 3000000000u), (long)(until / 3 % 1000000000u)};
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, NULL);
    }
}

static void* receive(void* unused) {
    (void)unused;
    for (;;) {
        await_room();
        uint8_t packet[PACKET];
        ssize_t length = read(chip.out_fd, packet, sizeof packet);
        if (length > 0)
            take(packet, (size_t)length);
        else if (length < 0)
            // Between a bus reset and the next configuration the endpoint
            // has no host.
            usleep(10000);
    }
    return NULL;
}

// The chip sends its modem status each latency period when it has nothing
// else for the host.
static void* send_status(void* unused) {
    (void)unused;
    for (;;) {
        if (write(chip.in_fd, modem_status, sizeof modem_status) < 0) usleep(10000);
        pthread_mutex_lock(&chip.lock);
        unsigned latency = chip.latency_ms;
        pthread_mutex_unlock(&chip.lock);
        usleep(latency * 1000);
    }
    return NULL;
}

static int open_endpoint(const char* path, const uint8_t* descriptor) {
    int fd = open(path, O_RDWR);
    if (fd < 0) {
        perror(path);
        exit(1);
    }
    uint8_t config[4 + USB_DT_ENDPOINT_SIZE] = {1, 0, 0, 0};
    memcpy(config + 4, descriptor, USB_DT_ENDPOINT_SIZE);
    if (write(fd, config, sizeof config) < 0) {
        perror(path);
        exit(1);
    }
    return fd;
}

static void configure(void) {
    if (chip.out_fd >= 0) return;
    // dummy_udc's bulk endpoints 1 IN and 2 OUT, the FT232R's addresses.
    chip.in_fd = open_endpoint("/dev/gadget/ep1in-bulk", endpoint_in);
    chip.out_fd = open_endpoint("/dev/gadget/ep2out-bulk", endpoint_out);
    pthread_t thread;
    pthread_create(&thread, NULL, receive, NULL);
    pthread_create(&thread, NULL, send_status, NULL);
}

static void answer_in(int ep0, const void* data, size_t length, uint16_t asked) {
    if (write(ep0, data, length < asked ? length : asked) < 0) perror("ep0 write");
}

static void ack(int ep0) {
    if (read(ep0, NULL, 0) < 0) perror("ep0 ack");
}

// A wrong-direction call stalls the request.
static void stall(int ep0, const struct usb_ctrlrequest* setup) {
    if (setup->bRequestType & USB_DIR_IN) {
        if (read(ep0, NULL, 0) == 0) fprintf(stderr, "ftdi-chip: ep0 did not stall\n");
    } else if (write(ep0, NULL, 0) == 0)
        fprintf(stderr, "ftdi-chip: ep0 did not stall\n");
}

static void string_descriptor(int ep0, unsigned index, uint16_t asked,
                              const struct usb_ctrlrequest* setup) {
    uint8_t descriptor[2 + 2 * 32] = {4, USB_DT_STRING, 0x09, 0x04};  // English (US)
    if (index > 0) {
        if (index > sizeof strings / sizeof *strings) {
            stall(ep0, setup);
            return;
        }
        const char* text = strings[index - 1];
        size_t length = strlen(text);
        descriptor[0] = (uint8_t)(2 + 2 * length);
        for (size_t i = 0; i < length; i++) {
            descriptor[2 + 2 * i] = (uint8_t)text[i];
            descriptor[3 + 2 * i] = 0;
        }
    }
    answer_in(ep0, descriptor, descriptor[0], asked);
}

static void vendor_request(int ep0, const struct usb_ctrlrequest* setup) {
    uint16_t value = setup->wValue, index = setup->wIndex, asked = setup->wLength;
    uint8_t reply[2];
    pthread_mutex_lock(&chip.lock);
    switch (setup->bRequest) {
        case REQUEST_RESET:
            if (value == RESET_SIO) {
                note("reset");
                chip.count = 0;
            } else if (value == PURGE_OUT)
                purge_out();
            else
                note("purge in");
            ack(ep0);
            break;
        case REQUEST_BAUDRATE:
            chip.eighths = divisor_eighths(value, index);
            note("baudrate %04x %04x rate %llu period %llu", value, index,
                 (12000000ull / chip.eighths + 1) / 2, (unsigned long long)chip.eighths * 500 / 3);
            ack(ep0);
            break;
        case REQUEST_BITMODE: {
            uint8_t mode = (uint8_t)(value >> 8), mask = (uint8_t)value;
            if (mode != 0 && chip.bitbang_refused) {
                note("bitmode %02x %02x refused", mode, mask);
                stall(ep0, setup);
                break;
            }
            catch_up(now3());
            chip.mode = mode;
            chip.mask = mask;
            note("bitmode %02x %02x", mode, mask);
            ack(ep0);
            break;
        }
        case REQUEST_SET_LATENCY:
            chip.latency_ms = value & 0xff ? value & 0xff : 1;
            note("latency %u", chip.latency_ms);
            ack(ep0);
            break;
        case REQUEST_GET_LATENCY:
            reply[0] = (uint8_t)chip.latency_ms;
            answer_in(ep0, reply, 1, asked);
            break;
        case REQUEST_READ_PINS:
            catch_up(now3());
            // Inputs read high: the FT232R pulls its pins up.
            reply[0] = (uint8_t)((chip.latch & chip.mask) | (uint8_t)~chip.mask);
            note("read pins %02x", reply[0]);
            answer_in(ep0, reply, 1, asked);
            break;
        case REQUEST_MODEM_STATUS:
            answer_in(ep0, modem_status, sizeof modem_status, asked);
            break;
        case REQUEST_READ_EEPROM:
            // A blank EEPROM.
            reply[0] = reply[1] = 0xff;
            answer_in(ep0, reply, 2, asked);
            break;
        case REQUEST_MODEM_CONTROL:
        case REQUEST_FLOW_CONTROL:
        case REQUEST_DATA:
        case REQUEST_EVENT_CHAR:
        case REQUEST_ERROR_CHAR:
            ack(ep0);
            break;
        default:
            stall(ep0, setup);
    }
    pthread_mutex_unlock(&chip.lock);
}

static void setup_request(int ep0, const struct usb_ctrlrequest* setup) {
    if ((setup->bRequestType & USB_TYPE_MASK) == USB_TYPE_VENDOR) {
        vendor_request(ep0, setup);
        return;
    }
    if (setup->bRequest == USB_REQ_GET_DESCRIPTOR && setup->wValue >> 8 == USB_DT_STRING) {
        string_descriptor(ep0, setup->wValue & 0xff, setup->wLength, setup);
        return;
    }
    if (setup->bRequest == USB_REQ_SET_CONFIGURATION && setup->bRequestType == 0) {
        // The endpoints are enabled before the host learns that the
        // configuration is set.
        if (setup->wValue != 0) configure();
        ack(ep0);
        pthread_mutex_lock(&chip.lock);
        note("configured");
        pthread_mutex_unlock(&chip.lock);
        return;
    }
    if (setup->bRequest == USB_REQ_SET_INTERFACE && setup->bRequestType == USB_RECIP_INTERFACE) {
        ack(ep0);
        return;
    }
    stall(ep0, setup);
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: ftdi-chip LOG [--serial SERIAL] [--no-bitbang]\n");
        return 2;
    }
    for (int i = 2; i < argc; i++) {
        if (strcmp(argv[i], "--no-bitbang") == 0)
            chip.bitbang_refused = 1;
        else if (strcmp(argv[i], "--serial") == 0 && i + 1 < argc)
            strings[2] = argv[++i];
        else {
            fprintf(stderr, "ftdi-chip: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    if (strlen(strings[2]) > 32) {
        fprintf(stderr, "ftdi-chip: a serial of at most 32 characters\n");
        return 2;
    }
    // Appended to, so that a reader may empty it between its rows.
    chip.log = fopen(argv[1], "a");
    if (!chip.log) {
        perror(argv[1]);
        return 1;
    }
    chip.eighths = divisor_eighths(0x4138, 0);  // 9600 Bd, the chip's default

    int ep0 = open("/dev/gadget/dummy_udc", O_RDWR);
    if (ep0 < 0) {
        perror("/dev/gadget/dummy_udc");
        return 1;
    }
    uint8_t descriptors[4 + CONFIG_TOTAL + USB_DT_DEVICE_SIZE] = {0};
    uint8_t* at = descriptors + 4;  // tag 0
    memcpy(at, configuration_head, sizeof configuration_head);
    at += sizeof configuration_head;
    memcpy(at, endpoint_in, sizeof endpoint_in);
    at += sizeof endpoint_in;
    memcpy(at, endpoint_out, sizeof endpoint_out);
    at += sizeof endpoint_out;
    memcpy(at, device_descriptor, sizeof device_descriptor);
    if (write(ep0, descriptors, sizeof descriptors) < 0) {
        perror("ftdi-chip: the descriptors");
        return 1;
    }

    // Events arrive only while ep0 is read; each SETUP is answered once
    // before the next read. A bus reset comes as DISCONNECT, then CONNECT.
    for (;;) {
        struct usb_gadgetfs_event events[5];
        ssize_t length = read(ep0, events, sizeof events);
        if (length < 0) {
            if (errno == EINTR || errno == EIDRM) continue;
            perror("ftdi-chip: ep0");
            return 1;
        }
        for (size_t i = 0; i < (size_t)length / sizeof *events; i++)
            if (events[i].type == GADGETFS_SETUP) setup_request(ep0, &events[i].u.setup);
    }
}
