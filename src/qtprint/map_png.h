// SPDX-License-Identifier: GPL-3.0-or-later
// The coloured correction map with its legend as an image for a report.
#pragma once

#include "core/language.h"
#include "core/map_output_settings.h"
#include "core/outcome.h"
#include "core/result_table.h"

#include <QImage>
#include <functional>
#include <string>

namespace fuelkart {

struct Session;

inline constexpr int map_png_dpi = 150;

// How the cells are painted: the colour range of the view and the print, and the cells
// that rest on few samples (pale, with a cut corner, as in the view). The defaults give
// the image of the command line.
struct MapImageStyle {
    int colour_scale = default_colour_scale;
    int few_hits = 0; // named in the title when a cell is marked
    // A data cell, in the table's columns and rows (from 1), that is marked.
    std::function<bool(int col, int row)> few;
    Language lang = Language::ru; // of the title, the legend's caption and the corner
};

// The style of the window's map: the session's colour range and its few-samples marks.
MapImageStyle map_image_style(const Session& s);

// Headings in bold on grey, each value cell filled in its correction colour, and a
// legend of the colours from the largest correction down to its negative, held within
// the colour range. Needs a QGuiApplication.
QImage map_image(const ResultTable& correction, int dpi = map_png_dpi,
                 const MapImageStyle& style = {});

// Writes the image as PNG through the program's replacing write, making a
// QGuiApplication for the call when there is none. Fails with «Нет данных для печати!»
// when the map has no cell.
Outcome write_map_png(const ResultTable& correction, const std::string& path, int dpi = map_png_dpi,
                      const MapImageStyle& style = {});

// write_map_png of the session's correction map in the window's style, logging «Карта
// изменений сохранена в рисунок NAME» after success.
Outcome save_map_png(Session& s, const std::string& path);

} // namespace fuelkart
