// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_support.h"
#include "methods/methods.h"
#include "oracle/literal_methods.h"

// Times calc_avg_map on random records and a drive, beside its literal scan.
FUELKART_BENCH_METHOD("AvgMap", fuelkart::calc_avg_map, fuelkart::oracle::literal_avg_map);
