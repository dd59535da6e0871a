// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour_legend.h"

#include "core/colour.h"
#include "core/map_output_settings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace fuelkart {

namespace {

QString percent_mark(int v) {
    // A real minus sign: the marks are read, not parsed.
    return v > 0   ? QStringLiteral("+%1").arg(v)
           : v < 0 ? QStringLiteral("\u2212%1").arg(-v)
                   : QStringLiteral("0");
}

} // namespace

ColourScaleBar::ColourScaleBar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setToolTip(QCoreApplication::translate(
        "Window", "Синий: отрицательная поправка, оранжевый: положительная, "
                  "белый: без поправки. Поправки за краем шкалы окрашены как "
                  "её край."));
}

void ColourScaleBar::set_range(int range) {
    range_ = range;
    update();
}

QSize ColourScaleBar::sizeHint() const {
    const QFontMetrics fm(font());
    return {400, 14 + 4 + fm.height()};
}

QSize ColourScaleBar::minimumSizeHint() const {
    return {160, sizeHint().height()};
}

// The band is painted column by column with the colour the cells use, so the legend
// shows exactly the map's rounding; the marks stand under it.
void ColourScaleBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics fm(font());
    const int margin = fm.horizontalAdvance(QStringLiteral("\u2212100")) / 2 + 2;
    const QRect band(margin, 1, width() - 2 * margin, 14);
    if (band.width() < 2) {
        return;
    }
    for (int x = 0; x < band.width(); ++x) {
        const double v = -range_ + 2.0 * range_ * x / (band.width() - 1);
        const Rgb c = correction_colour_of(v, range_);
        p.fillRect(band.left() + x, band.top(), 1, band.height(), QColor(c.r, c.g, c.b));
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawRect(band.adjusted(0, 0, -1, -1));
    // Marks at the quarters where they fit side by side, else at the ends and the
    // middle, else at the ends only: a narrow band never shows overlapping figures.
    const int widest = fm.horizontalAdvance(percent_mark(range_) + QStringLiteral(" %")) + 6;
    int stride = 1;
    while (stride < 4 && (band.width() - 1) * stride / 4 < widest) {
        stride *= 2;
    }
    for (int k = -2; k <= 2; k += stride) {
        const int value = range_ * k / 2;
        const int x = band.left() + (band.width() - 1) * (k + 2) / 4;
        p.drawLine(x, band.bottom(), x, band.bottom() + 3);
        QString text = percent_mark(value);
        if (k == 2) {
            text += QStringLiteral(" %");
        }
        const int w = fm.horizontalAdvance(text);
        const int left = std::clamp(x - w / 2, 0, width() - w);
        p.drawText(left, band.bottom() + 4 + fm.ascent(), text);
    }
}

ColourLegend::ColourLegend(MapOutputSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings) {
    bar_ = new ColourScaleBar(this);
    range_list_ = new QComboBox(this);
    for (const int range : colour_scale_choices) {
        range_list_->addItem(QStringLiteral("±%1 %").arg(range), range);
    }
    range_list_->setToolTip(QCoreApplication::translate(
        "Window", "Поправка в процентах, которая окрашена полным цветом. ±100 % - как всегда; "
                  "узкая шкала (±20 %) различает поправки в несколько процентов. Печать в цвете "
                  "следует этому выбору."));
    auto* label = new QLabel(QCoreApplication::translate("Window", "Шкала цвета:"), this);
    label->setBuddy(range_list_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    bar_->setMaximumWidth(720); // a wide band only spreads the marks apart
    row->addWidget(bar_, 1);
    row->addSpacing(12);
    range_list_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(label);
    row->addWidget(range_list_);
    row->addStretch(1);
    connect(range_list_, &QComboBox::activated, this, [this](int index) {
        settings_.colour_scale = range_list_->itemData(index).toInt();
        bar_->set_range(settings_.colour_scale);
        emit range_chosen(settings_.colour_scale);
    });
    refresh();
}

void ColourLegend::refresh() {
    const int range = settings_.colour_scale;
    int index = range_list_->findData(range);
    if (index < 0) {
        // A range of the settings file that the list does not offer is shown as it is.
        range_list_->addItem(QStringLiteral("±%1 %").arg(range), range);
        index = range_list_->count() - 1;
    }
    range_list_->setCurrentIndex(index);
    bar_->set_range(range);
}

} // namespace fuelkart
