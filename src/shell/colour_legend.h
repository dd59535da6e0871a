// SPDX-License-Identifier: GPL-3.0-or-later
// The legend under the correction map: the colour scale from blue through white to
// orange with its percent marks, and the choice of its range.
#pragma once

#include <QWidget>

class QComboBox;

namespace fuelkart {

struct MapOutputSettings;

// The painted scale alone.
class ColourScaleBar : public QWidget {
    Q_OBJECT
  public:
    explicit ColourScaleBar(QWidget* parent = nullptr);
    void set_range(int range);
    int range() const { return range_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int range_ = 100;
};

class ColourLegend : public QWidget {
    Q_OBJECT
  public:
    ColourLegend(MapOutputSettings& settings, QWidget* parent = nullptr);

    // Shows the settings' range (after they were read).
    void refresh();
    QComboBox* range_list() const { return range_list_; }
    ColourScaleBar* bar() const { return bar_; }

  signals:
    void range_chosen(int range);

  private:
    MapOutputSettings& settings_;
    ColourScaleBar* bar_ = nullptr;
    QComboBox* range_list_ = nullptr;
};

} // namespace fuelkart
