// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_support.h"
#include "methods/methods.h"
#include "oracle/literal_methods.h"

// Times calc_avg_inj_time on random records and a generated drive, beside its literal scan.
FUELKART_BENCH_METHOD("AvgInjTime", fuelkart::calc_avg_inj_time,
                      fuelkart::oracle::literal_avg_inj_time);
