// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_support.h"
#include "methods/methods.h"
#include "oracle/literal_methods.h"

// Times calc_map_table on random records and a generated drive, beside its literal scan.
FUELKART_BENCH_METHOD("MapTable", fuelkart::calc_map_table, fuelkart::oracle::literal_map_table);
