// SPDX-License-Identifier: GPL-3.0-or-later
// The titles over the petrol and the gas map: what each method puts in their cells, with
// the unit.
#pragma once

#include <QString>

namespace fuelkart {

struct MapTitles {
    QString petrol, gas;
    bool empty_maps = false; // the texts say why the method leaves both maps empty
};

// The titles for a method-list index; empty for none.
MapTitles map_titles(int method_choice);

} // namespace fuelkart
