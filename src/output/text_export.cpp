// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/text_export.h"

#include "core/line_reader.h"
#include "core/run_driver.h"
#include "core/safe_write.h"
#include "core/session.h"

namespace fuelkart {

std::string export_text_bytes(const ResultTable& correction,
                              std::chrono::system_clock::time_point now, char time_separator,
                              Language lang) {
    std::string out = tr_in(lang, FK_TR("output", "Данные карты изменений от "));
    out += format_date_time(now, time_separator);
    out += "\r\n";
    for (int r = 0; r < correction.row_count(); ++r) {
        // The corner text stands in for cell (0, 0), whatever the table holds there. Data cells
        // are copied as they are, so one without a value leaves nothing between its tabs, unlike
        // in copy_text, which writes the no-value sign.
        out += r == 0 ? tr_in(lang, export_corner_text) : correction.cell(0, r);
        for (int c = 1; c < correction.col_count(); ++c) {
            out += '\t';
            out += correction.cell(c, r);
        }
        out += "\r\n";
    }
    return out;
}

Outcome export_text_file(Session& s, const std::string& name) {
    // The whole text is built in memory from one reading of the session's clock before the file is
    // touched.
    Outcome res = write_file_replacing(
        name, export_text_bytes(s.correction, s.clock(), ':', s.language), s.language);
    if (res.ok()) {
        log_line(s, s.text(FK_TR("output", "Данные сохранены в текстовый файл ")) + name);
    }
    return res;
}

Outcome export_text_confirming_replace(Session& s, const std::string& name) {
    // The order of the test matters: the dialog is opened, and `s.ui` used, only when the file
    // exists. Any answer but ok leaves the file alone and logs nothing.
    if (file_exists(name) &&
        s.ui->message_box(s.text(FK_TR("output", "Сохранение данных")),
                          s.text(FK_TR("output", "Файл существует. Переписать?")), MsgIcon::none,
                          MsgButtons::ok_cancel) != MsgResult::ok) {
        return Outcome::cancelled();
    }
    return export_text_file(s, name);
}

} // namespace fuelkart
