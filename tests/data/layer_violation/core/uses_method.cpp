// SPDX-License-Identifier: GPL-3.0-or-later
// A core file that reaches up into the methods: the layer check must reject it.
#include "core/session.h"
#include <methods/methods.h>
