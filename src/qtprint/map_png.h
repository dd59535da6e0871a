// SPDX-License-Identifier: GPL-3.0-or-later
// The coloured correction map with its legend as an image for a report.
#pragma once

#include "core/outcome.h"
#include "core/result_table.h"

#include <QImage>
#include <string>

namespace fuelkart {

struct Session;

inline constexpr int map_png_dpi = 150;

// Headings in bold on grey, each value cell filled in its correction colour, and a
// legend of the colours from the largest correction down to its negative. Needs a
// QGuiApplication.
QImage map_image(const ResultTable& kor, int dpi = map_png_dpi);

// Writes the image as PNG through the program's replacing write, making a
// QGuiApplication for the call when there is none. Fails with «Нет данных для печати!»
// when the map has no cell.
Outcome write_map_png(const ResultTable& kor, const std::string& path, int dpi = map_png_dpi);

// write_map_png of the session's correction map, logging «Карта изменений сохранена в
// рисунок NAME» after success.
Outcome save_map_png(Session& s, const std::string& path);

} // namespace fuelkart
