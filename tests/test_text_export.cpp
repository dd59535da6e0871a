// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/run_driver.h"
#include "output/text_export.h"
#include "support/fixed_clock.h"
#include "support/recording_ui.h"
#include "support/temp_files.h"

#include <gtest/gtest.h>

namespace fuelkart {
namespace {

using test::jan_2_2019_1405;
using test::TempDir;
using test::TestSession;

// RPM points 500 and 1000, injection points 2,0 and 2,5, with a value, a "-", an empty
// cell and another value.
void fill_2x2(ResultTable& t) {
    // The counts include the label row and label column, so two RPM points and two injection
    // points need 3 x 3.
    t.set_col_count(3);
    t.set_row_count(3);
    // The first index is the column, so each inner list is a column read downwards: cells[1] is
    // the 500 RPM column, with "-3,25" at 2,0 and an empty cell at 2,5.
    const char* cells[3][3] = {
        {"[Меню]", "2,0", "2,5"}, {"500", "-3,25", ""}, {"1000", "-", "12,50"}};
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            t.set_cell(c, r, cells[c][r]);
        }
    }
}

struct ExportSession : TestSession {
    ExportSession() {
        // The export's first line carries the date and time, so the clock must stand still for the
        // written file to match bytes computed separately.
        s.clock = [] { return jan_2_2019_1405(); };
        fill_2x2(s.correction);
    }
};

TEST(TextExport, BytesMatchTheFixture) {
    ResultTable t;
    fill_2x2(t);
    EXPECT_EQ(export_text_bytes(t, jan_2_2019_1405()),
              test::read_file_bytes(std::string(FUELKART_TEST_DATA) + "/export_2x2.txt"));
}

TEST(TextExport, InitialTableAndTimeSeparator) {
    const ResultTable initial; // 2 x 2, only the corner may hold text
    // The third argument stands between hours and minutes, giving 14.05. Tabs only separate cells:
    // a row of two holds one tab, even when both cells are empty.
    EXPECT_EQ(export_text_bytes(initial, jan_2_2019_1405(), '.'),
              "Данные карты изменений от 02.01.2019 14.05\r\nВпр\\Об\t\r\n\t\r\n");
}

TEST(TextExport, NewFileIsWrittenWithoutAskingAndLogged) {
    ExportSession t;
    TempDir dir;
    const std::string name = (dir.path() / "карта").string(); // no extension added
    const Outcome res = export_text_confirming_replace(t.s, name);
    EXPECT_TRUE(res.ok());
    EXPECT_TRUE(t.ui.boxes.empty());
    EXPECT_EQ(test::read_file_bytes(name), export_text_bytes(t.s.correction, jan_2_2019_1405()));
    EXPECT_EQ(t.s.log_lines, std::vector<std::string>{"Данные сохранены в текстовый файл " + name});
}

TEST(TextExport, ExistingFileIsReplacedOnlyAfterOk) {
    // Each answer gets its own session and folder, so the box and log counts below start from
    // zero.
    for (const MsgResult answer : {MsgResult::cancel, MsgResult::ok}) {
        ExportSession t;
        t.ui.answer = answer;
        TempDir dir;
        // The old text is the longer one, so a rewrite that failed to truncate would leave a tail
        // and break the byte comparison.
        const std::string name =
            dir.write("map.txt", "old content that is longer than the new one"
                                 "................................................"
                                 "................................................");
        const Outcome res = export_text_confirming_replace(t.s, name);
        // An assertion rather than an expectation, because boxes[0] is read next.
        ASSERT_EQ(t.ui.boxes.size(), 1u);
        EXPECT_EQ(t.ui.boxes[0].caption, "Сохранение данных");
        EXPECT_EQ(t.ui.boxes[0].text, "Файл существует. Переписать?");
        EXPECT_EQ(t.ui.boxes[0].icon, MsgIcon::none);
        EXPECT_EQ(t.ui.boxes[0].buttons, MsgButtons::ok_cancel);
        if (answer == MsgResult::cancel) {
            EXPECT_TRUE(res.is_cancelled());
            EXPECT_EQ(test::read_file_bytes(name).substr(0, 11), "old content");
            EXPECT_TRUE(t.s.log_lines.empty());
        } else {
            EXPECT_TRUE(res.ok());
            EXPECT_EQ(test::read_file_bytes(name),
                      export_text_bytes(t.s.correction, jan_2_2019_1405()));
            EXPECT_EQ(t.s.log_lines.size(), 1u);
        }
    }
}

TEST(TextExport, FailedWriteIsReportedAndNotLogged) {
    ExportSession t;
    TempDir dir;
    // Two ways to fail: a parent folder that does not exist, and a path that is itself a folder.
    for (const std::string& name :
         {(dir.path() / "missing" / "map.txt").string(), dir.path().string()}) {
        SCOPED_TRACE(name);
        const Outcome res = export_text_file(t.s, name);
        EXPECT_TRUE(res.is_failed());
        // Only the start of the message is fixed; what follows the colon is left open.
        EXPECT_NE(res.reason().find("Не удалось записать файл " + name + ": "), std::string::npos);
        EXPECT_TRUE(t.s.log_lines.empty());
    }
    // The failed write to the folder's own path must leave the folder in place.
    EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
}

} // namespace
} // namespace fuelkart
