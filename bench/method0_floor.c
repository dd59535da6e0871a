/* SPDX-License-Identifier: GPL-3.0-or-later */
/* The practical floor of method 0 for the benchmarks: one thread, plain C, only this job.
 * It reads the four columns of gas-controller logs (tab-separated, a header with GIRI,
 * GAS, BENZ and MAP in its first four lines), keeps every record, bins them on the grid and
 * prints the correction table exactly as `fuelkart-cli --max-records all` does for
 * method 0 with the same points. The petrol records are binned as they are read; the gas
 * records are kept for the second pass, which needs every petrol mean first.
 *
 * It takes the numbers as fuelkart does (a comma or a point divides the digits to its right,
 * float32 values, the low 16 bits of the RPM), sums each cell in record order in double
 * precision, and assumes what the command line checks before a run: injection-time points
 * that grow, at least two of them, RPM points 100 to 10000.
 *
 * usage: method0_floor [--points 'P;P;...'] [--ob-min N] [--ob-max N] [--ob-step N] LOG...
 */
#include <fcntl.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { max_points = 256, chunk = 1 << 20 };

static float inj_points[max_points];
static int rows;
static int rpm_points[max_points];
static int cols;
static const float inj_delta = 0.05f, map_delta = 0.01f;
static const int rpm_delta = 100;

struct cell {
    double sum;
    uint32_t count;
};
static struct cell *petrol_cells, *gas_cells; /* column-major: c * rows + r */

static struct {
    float *inj, *map;
    uint16_t* rpm;
    size_t count, room;
} gas;

static void* grow(void* p, size_t n) {
    void* q = realloc(p, n);
    if (q == NULL) {
        fputs("out of memory\n", stderr);
        exit(1);
    }
    return q;
}

static double parse_float(const char* s, size_t n) {
    /* Read from the right: digits add d * 10^k, a separator divides what stands right of it. */
    double value = 0;
    uint64_t pow = 1;
    int minus = 0;
    for (size_t i = n; i-- > 0;) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            value += (double)(int64_t)((uint64_t)(c - '0') * pow);
            pow *= 10;
        } else if (c == ',' || c == '.') {
            value = pow != 0 ? value / (double)(int64_t)pow : 0.0;
            pow = 1;
        } else if (c == '-') {
            minus = 1;
        }
    }
    return minus ? -value : value;
}

static float to_f32(double v) {
    if (v > 3.4028234663852886e38) {
        return 3.4028234663852886e38f;
    }
    if (v < -3.4028234663852886e38) {
        return -3.4028234663852886e38f;
    }
    return v == v ? (float)v : 0.0f;
}

static uint16_t parse_rpm(const char* s, size_t n) {
    uint64_t acc = 0;
    int minus = 0;
    for (size_t i = 0; i < n; ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            acc = acc * 10 + (uint64_t)(s[i] - '0');
        } else if (s[i] == '-') {
            minus = 1;
        }
    }
    return (uint16_t)(minus ? 0 - acc : acc);
}

/* The windows [lo[k], hi[k]] (both growing with k) that take v: *first..*last. */
static void windows_of(const double* lo, const double* hi, int n, double v, int* first, int* last) {
    int a = 0, b = n;
    while (a < b) { /* first upper bound >= v */
        const int m = (a + b) / 2;
        if (hi[m] < v) {
            a = m + 1;
        } else {
            b = m;
        }
    }
    *first = a;
    a = 0, b = n;
    while (a < b) { /* first lower bound > v */
        const int m = (a + b) / 2;
        if (lo[m] <= v) {
            a = m + 1;
        } else {
            b = m;
        }
    }
    *last = a - 1;
}

static double inj_lo[max_points], inj_hi[max_points], rpm_lo[max_points], rpm_hi[max_points];

struct columns {
    int giri, gas, benz, map, last;
};

static int header_columns(const char* line, size_t n, struct columns* c) {
    int field = 0;
    size_t start = 0;
    memset(c, 0, sizeof *c);
    for (size_t i = 0; i <= n; ++i) {
        if (i < n && line[i] != '\t') {
            continue;
        }
        char word[8] = {0};
        const size_t len = i - start;
        if (len < sizeof word) {
            for (size_t k = 0; k < len; ++k) {
                const char ch = line[start + k];
                word[k] = ch >= 'a' && ch <= 'z' ? (char)(ch - 32) : ch;
            }
            if (field > 0 && field < 256) {
                if (!strcmp(word, "GIRI")) {
                    c->giri = field;
                } else if (!strcmp(word, "GAS") || !strcmp(word, "INJ.") || !strcmp(word, "INJ,")) {
                    c->gas = field;
                } else if (!strcmp(word, "BENZ") || !strcmp(word, "INJ.BNZ") ||
                           !strcmp(word, "INJ,BNZ")) {
                    c->benz = field;
                } else if (!strcmp(word, "MAP")) {
                    c->map = field;
                }
            }
        }
        ++field;
        start = i + 1;
    }
    if (field <= 3 || !c->giri || !c->gas || !c->benz || !c->map) {
        return 0;
    }
    c->last = c->giri;
    c->last = c->gas > c->last ? c->gas : c->last;
    c->last = c->benz > c->last ? c->benz : c->last;
    c->last = c->map > c->last ? c->map : c->last;
    return 1;
}

static void data_line(const char* line, size_t n, const struct columns* c) {
    const char* field[4] = {"", "", "", ""};
    size_t len[4] = {0, 0, 0, 0};
    int count = 0;
    size_t start = 0;
    for (size_t i = 0; n > 0 && i <= n; ++i) {
        if (i < n && line[i] != '\t') {
            continue;
        }
        const int k = count == c->giri   ? 0
                      : count == c->gas  ? 1
                      : count == c->benz ? 2
                      : count == c->map  ? 3
                                         : -1;
        if (k >= 0) {
            field[k] = line + start;
            len[k] = i - start;
        }
        ++count;
        start = i + 1;
        if (count > c->last) {
            break;
        }
    }
    if (count < c->last) {
        return;
    }
    const float inj = to_f32(parse_float(field[2], len[2]));
    if (inj == 0) {
        return;
    }
    const float gas_inj = to_f32(parse_float(field[1], len[1]));
    float map = to_f32(parse_float(field[3], len[3]));
    const uint16_t rpm = parse_rpm(field[0], len[0]);
    if (gas_inj == 0) { /* petrol: binned now */
        if (map > 1) {
            map = to_f32((double)map / 1000);
        }
        int c0, c1, r0, r1;
        windows_of(rpm_lo, rpm_hi, cols, rpm, &c0, &c1);
        windows_of(inj_lo, inj_hi, rows, inj, &r0, &r1);
        for (int col = c0; col <= c1; ++col) {
            for (int r = r0; r <= r1; ++r) {
                petrol_cells[col * rows + r].sum += map;
                ++petrol_cells[col * rows + r].count;
            }
        }
        return;
    }
    if (map > 3) {
        map = to_f32((double)map / 1000);
    }
    if (gas.count == gas.room) {
        gas.room = gas.room ? 2 * gas.room : 1 << 16;
        gas.inj = grow(gas.inj, gas.room * sizeof *gas.inj);
        gas.map = grow(gas.map, gas.room * sizeof *gas.map);
        gas.rpm = grow(gas.rpm, gas.room * sizeof *gas.rpm);
    }
    gas.inj[gas.count] = inj;
    gas.map[gas.count] = map;
    gas.rpm[gas.count] = rpm;
    ++gas.count;
}

static char buffer[chunk + chunk];

static void read_log(const char* path) {
    const int fd = open(path, O_RDONLY);
    if (fd < 0) {
        perror(path);
        exit(1);
    }
    struct columns c;
    int header = 0, lines = 0;
    size_t kept = 0; /* bytes of an unfinished line at the buffer's start */
    for (;;) {
        const ssize_t got = read(fd, buffer + kept, chunk);
        if (got < 0) {
            perror(path);
            exit(1);
        }
        const size_t size = kept + (size_t)got;
        size_t p = 0;
        for (;;) {
            size_t e = p;
            while (e < size && buffer[e] != '\n' && buffer[e] != '\r') {
                ++e;
            }
            /* A line, or a CR that may be half of a CR LF, goes on in the next chunk. */
            if (got > 0 && (e == size || (buffer[e] == '\r' && e + 1 == size))) {
                break;
            }
            if (p == size) {
                break;
            }
            if (header) {
                data_line(buffer + p, e - p, &c);
            } else if (lines < 4) {
                header = header_columns(buffer + p, e - p, &c);
                ++lines;
            }
            p = e;
            if (p < size) {
                p += buffer[p] == '\r' && p + 1 < size && buffer[p + 1] == '\n' ? 2 : 1;
            }
        }
        kept = size - p;
        if (kept >= chunk) {
            fprintf(stderr, "a line of %s is longer than %d bytes\n", path, chunk);
            exit(1);
        }
        memmove(buffer, buffer + p, kept);
        if (got == 0) {
            break;
        }
    }
    close(fd);
    if (!header) {
        fprintf(stderr, "no header in %s\n", path);
    }
}

struct centre {
    double m;
    int row;
};

static int by_centre(const void* a, const void* b) {
    const struct centre *x = a, *y = b;
    return x->m < y->m ? -1 : x->m > y->m ? 1 : x->row - y->row;
}

static void print_number(double v, int decimals) {
    char text[400];
    snprintf(text, sizeof text, "%.*f", decimals, v);
    const char* t = text;
    if (t[0] == '-' && strspn(t + 1, "0.") == strlen(t + 1)) {
        ++t; /* a value that rounds to zero has no minus */
    }
    fputs(t, stdout);
}

int main(int argc, char** argv) {
    const char* points = "2;2,5;3;3,5;4;4,5;5;5,5;6;6,5;7;7,5;8;8,5;9;9,5;10";
    long ob_min = 500, ob_max = 4500, ob_step = 500;
    int first_log = 1;
    for (; first_log + 1 < argc && argv[first_log][0] == '-'; first_log += 2) {
        const char *o = argv[first_log], *v = argv[first_log + 1];
        if (!strcmp(o, "--points")) {
            points = v;
        } else if (!strcmp(o, "--ob-min")) {
            ob_min = atol(v);
        } else if (!strcmp(o, "--ob-max")) {
            ob_max = atol(v);
        } else if (!strcmp(o, "--ob-step")) {
            ob_step = atol(v);
        } else {
            fprintf(stderr, "unknown option %s\n", o);
            return 2;
        }
    }
    for (const char* p = points; *p && rows < max_points;) {
        const size_t n = strcspn(p, ";");
        const float v = to_f32(parse_float(p, n));
        if (v > 0) {
            inj_points[rows++] = v;
        }
        p += n + (p[n] == ';');
    }
    rpm_points[cols++] = (int)ob_min;
    for (long cur = ob_min; cur < ob_max && cols < max_points;) {
        cur += ob_step;
        rpm_points[cols++] = (int)cur;
    }
    for (int r = 0; r < rows; ++r) {
        inj_lo[r] = (double)inj_points[r] - inj_delta;
        inj_hi[r] = (double)inj_points[r] + inj_delta;
    }
    for (int c = 0; c < cols; ++c) {
        rpm_lo[c] = rpm_points[c] - rpm_delta;
        rpm_hi[c] = rpm_points[c] + rpm_delta;
    }
    petrol_cells = calloc((size_t)(rows * cols), sizeof *petrol_cells);
    gas_cells = calloc((size_t)(rows * cols), sizeof *gas_cells);
    for (int i = first_log; i < argc; ++i) {
        read_log(argv[i]);
    }

    /* Per column, the MAP windows around the petrol means, ordered by their centres. */
    static struct centre order[max_points][max_points];
    static double map_lo[max_points][max_points], map_hi[max_points][max_points];
    static int windows[max_points];
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            const struct cell* p = &petrol_cells[c * rows + r];
            if (p->count > 0) {
                order[c][windows[c]++] =
                    (struct centre){nearbyint(p->sum / p->count * 100) / 100, r};
            }
        }
        qsort(order[c], (size_t)windows[c], sizeof order[c][0], by_centre);
        for (int k = 0; k < windows[c]; ++k) {
            map_lo[c][k] = order[c][k].m - map_delta - 0.001;
            map_hi[c][k] = order[c][k].m + map_delta + 0.001;
        }
    }
    for (size_t i = 0; i < gas.count; ++i) {
        if (!(gas.inj[i] > 0)) {
            continue;
        }
        int c0, c1;
        windows_of(rpm_lo, rpm_hi, cols, gas.rpm[i], &c0, &c1);
        for (int c = c0; c <= c1; ++c) {
            int k0, k1;
            windows_of(map_lo[c], map_hi[c], windows[c], gas.map[i], &k0, &k1);
            for (int k = k0; k <= k1; ++k) {
                struct cell* g = &gas_cells[c * rows + order[c][k].row];
                g->sum += gas.inj[i];
                ++g->count;
            }
        }
    }

    fputs("Впр\\Об", stdout);
    for (int c = 0; c < cols; ++c) {
        printf("\t%d", rpm_points[c]);
    }
    putchar('\n');
    for (int r = 0; r < rows; ++r) {
        print_number(inj_points[r], 1);
        for (int c = 0; c < cols; ++c) {
            const struct cell *p = &petrol_cells[c * rows + r], *g = &gas_cells[c * rows + r];
            putchar('\t');
            if (p->count == 0 || g->count == 0) {
                putchar('-');
                continue;
            }
            const double t = inj_points[r];
            print_number((g->sum / g->count - t) / t * 100, 2);
        }
        putchar('\n');
    }
    return 0;
}
