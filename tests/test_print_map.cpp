// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/axes.h"
#include "core/run_driver.h"
#include "output/print_map.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace fuelkart {
namespace {

using test::TestSession;

// Runs print_map against a fake printer and checks what it draws, logs and returns. The recording
// surface turns draw calls into a list of operations in call order, and the fake target hands out
// that surface, counts the dialog and job calls and can be told to refuse or fail. A test prepares
// a session, adjusts the fakes, calls print_map once per fake target and then searches the
// recorded list by kind, position or text. Expected coordinates are mostly written as sums over
// the default layout, with columns 475 wide starting at x 5 and rows 48 high below a title row of
// 48. Since the list keeps its order, tests can also tell what was painted before what.
struct Op {
    enum Kind { font, fill, line, box, text_at, page, centred } kind;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string text;
    bool bold = false;
    Rgb colour;
};

// Every override that draws appends one Op. Coordinates are stored as passed, so a test sees
// exactly the numbers print_map computed.
class RecordingSurface : public PrintSurface {
  public:
    // The height of 100000 keeps the whole table on one page unless a test lowers it. i_height is
    // the answer to text_height and may be set negative to check that the layout uses its
    // magnitude.
    int width = 4760, height = 100000, i_height = 40;
    bool fail_new_page = false;
    // The font family set_font must be asked for. Tests of the readable layout replace it before
    // printing, because a mismatch fails in set_font itself.
    std::string_view family = "Times New Roman";
    std::vector<Op> ops;

    void set_font(std::string_view f, int points, bool bold) override {
        EXPECT_EQ(f, family);
        EXPECT_EQ(points, 10);
        ops.push_back({Op::font, 0, 0, 0, 0, {}, bold, {}});
    }
    // The row height rests on the height of a single "I", so measuring any other text is reported
    // as a failure.
    int text_height(std::string_view text) override {
        EXPECT_EQ(text, "I");
        return i_height;
    }
    void fill_rect(int l, int t, int r, int b, Rgb c) override {
        ops.push_back({Op::fill, l, t, r, b, {}, false, c});
    }
    void line(int x1, int y1, int x2, int y2) override {
        ops.push_back({Op::line, x1, y1, x2, y2, {}, false, {}});
    }
    void text_in_box(int l, int t, int r, int b, std::string_view s) override {
        ops.push_back({Op::box, l, t, r, b, std::string(s), false, {}});
    }
    // Only a start point is given here, so x2 and y2 stay 0 in the record.
    void text_at(int x, int y, std::string_view s) override {
        ops.push_back({Op::text_at, x, y, 0, 0, std::string(s), false, {}});
    }
    void text_centred(int l, int t, int r, int b, std::string_view s) override {
        ops.push_back({Op::centred, l, t, r, b, std::string(s), false, {}});
    }
    int page_width() override { return width; }
    int page_height() override { return height; }
    // A failing call returns before anything is recorded, so page operations count only the pages
    // really started.
    Outcome new_page() override {
        if (fail_new_page) {
            return Outcome::failed("paper jam");
        }
        ops.push_back({Op::page, 0, 0, 0, 0, {}, false, {}});
        return Outcome::done();
    }

    // Returns copies in drawing order, so front() and back() of the result are the first and last
    // operation of that kind.
    std::vector<Op> of(Op::Kind k) const {
        std::vector<Op> out;
        std::copy_if(ops.begin(), ops.end(), std::back_inserter(out),
                     [k](const Op& o) { return o.kind == k; });
        return out;
    }
    // The end points must match in the given order: a rule drawn from right to left would not be
    // found.
    bool has_line(int x1, int y1, int x2, int y2) const {
        return std::any_of(ops.begin(), ops.end(), [&](const Op& o) {
            return o.kind == Op::line && o.x1 == x1 && o.y1 == y1 && o.x2 == x2 && o.y2 == y2;
        });
    }
    // Finds the first box with exactly this text, or null if there is none. The pointer leads into
    // ops, so it holds only while nothing more is recorded.
    const Op* box_with(std::string_view s) const {
        const auto it = std::find_if(ops.begin(), ops.end(),
                                     [&](const Op& o) { return o.kind == Op::box && o.text == s; });
        return it == ops.end() ? nullptr : &*it;
    }
};

// Stands in for the printer dialog and the job. The counters also count refused and failed
// attempts, so a test can show that a step was never reached as well as that it ran once.
class FakeTarget : public PrintTarget {
  public:
    RecordingSurface recording;
    bool choose_answer = true, fail_begin = false;
    int chosen = 0, begun = 0, ended = 0;
    // Stays empty when no orientation was asked for, which is different from asking for portrait
    // (false).
    std::optional<bool> landscape; // what print_map asked for before the dialog

    // The preference must arrive while chosen is still 0; after the dialog it would come too late
    // to preset it.
    void prefer_landscape(bool l) override {
        EXPECT_EQ(chosen, 0);
        landscape = l;
    }

    bool choose_printer() override {
        ++chosen;
        return choose_answer;
    }
    Outcome begin_job() override {
        ++begun;
        return fail_begin ? Outcome::failed("no printer") : Outcome::done();
    }
    // Returns the target's own recorder, which is why a test can read the operations from
    // target.recording after print_map has returned.
    PrintSurface& surface() override { return recording; }
    Outcome end_job() override {
        ++ended;
        return Outcome::done();
    }
};

// The default axes: 9 RPM points (10 columns) and the preset 2-10 (17 points, 18 rows).
struct PrintSession : TestSession {
    // The defaults go in first and the preset after them, so that build_axes finds both in place.
    // The log is emptied last, which lets tests compare all of log_lines with what print_map alone
    // writes.
    PrintSession() {
        set_startup_defaults(s);
        apply_injection_preset(s);
        build_axes(s, false);
        s.log_lines.clear();
    }
};

TEST(PrintMap, GeometryAndLayoutOfOnePage) {
    // The arguments are text height, page width and column count. The sign of the height is
    // dropped, 40 * 1.1 gives 44 and 44 * 1.1 = 48.4 gives a row of 48. The width loses 10 before
    // it is shared out: (4760 - 10) / 10 = 475.
    const PrintGeometry g = print_geometry(-40, 4760, 10);
    EXPECT_EQ(g.h, 40);
    EXPECT_EQ(g.a, 44);
    EXPECT_EQ(g.rowh, 48);
    EXPECT_EQ(g.colw, 475);
    // Halves go to the even neighbour: 1.1 * 5 = 5.5 -> 6, 1.1 * 6 = 6.6 -> 7.
    EXPECT_EQ(print_geometry(5, 0, 1).a, 6);
    EXPECT_EQ(print_geometry(5, 0, 1).rowh, 7);
    EXPECT_EQ(print_geometry(40, 4760, 0).colw, 4750); // no division by zero

    PrintSession t;
    ASSERT_EQ(t.s.correction.col_count(), 10);
    ASSERT_EQ(t.s.correction.row_count(), 18);
    FakeTarget target;
    // A negative text height must lead to the same layout as 40, so all the positions below are
    // those of 48-dot rows.
    target.recording.i_height = -40;
    EXPECT_EQ(print_map(t.s, false, target).kind(), Outcome::Kind::done);
    const RecordingSurface& p = target.recording;

    // Bold for the title only, which stands at (100, 0) on the first page.
    ASSERT_GE(p.ops.size(), 4u);
    EXPECT_EQ(p.ops[0].kind, Op::font);
    EXPECT_TRUE(p.ops[0].bold);
    EXPECT_EQ(p.ops[1].kind, Op::text_at);
    EXPECT_EQ(p.ops[1].x1, 100);
    EXPECT_EQ(p.ops[1].y1, 0);
    // The expected date is the clock's epoch, so the title can be compared whole only because the
    // session's time is fixed there.
    EXPECT_EQ(p.ops[1].text, "Fuelkart v. 0.4.1 Карта изменений от " +
                                 format_date_time(std::chrono::system_clock::time_point{}));
    EXPECT_EQ(p.ops[2].kind, Op::font);
    EXPECT_FALSE(p.ops[2].bold);
    EXPECT_EQ(p.of(Op::text_at).size(), 1u);
    EXPECT_EQ(p.of(Op::font).size(), 2u);

    // The first row's top at 48, its text boxes at y 57, column 0 from x 9.
    const Op* corner = p.box_with("Впр.\\Об.");
    ASSERT_NE(corner, nullptr);
    // The cell spans x 5 to 480 and y 48 to 96. The text box starts 4 to the right and 9 down, at
    // (9, 57), ends 9 short of the right edge at 471, and is 44 high, so its bottom is 101.
    EXPECT_EQ(std::vector<int>({corner->x1, corner->y1, corner->x2, corner->y2}),
              std::vector<int>({9, 57, 471, 101}));
    const Op* rpm = p.box_with("4500");
    ASSERT_NE(rpm, nullptr);
    EXPECT_EQ(std::vector<int>({rpm->x1, rpm->y1, rpm->x2, rpm->y2}),
              std::vector<int>({9 * 475 + 9, 57, 10 * 475 - 4, 101}));
    const Op* last_label = p.box_with("10,0");
    ASSERT_NE(last_label, nullptr);
    // The last of the 18 rows has index 17, so its top is 48 + 17 * 48 = 864 and its text starts
    // at 873.
    EXPECT_EQ(last_label->y1, 48 + 17 * 48 + 9);
    EXPECT_EQ(p.box_with("[Меню]"), nullptr);

    // Ruled lines: the top one, under every row to x 4750, cell lefts, the right border 4755.
    EXPECT_TRUE(p.has_line(5, 48, 4750, 48));
    EXPECT_TRUE(p.has_line(5, 96, 4750, 96));
    EXPECT_TRUE(p.has_line(5, 48 + 18 * 48, 4750, 48 + 18 * 48));
    EXPECT_TRUE(p.has_line(5, 48, 5, 96));
    EXPECT_TRUE(p.has_line(480, 96, 480, 144));
    EXPECT_TRUE(p.has_line(4755, 48, 4755, 96));
    // One rule on top, then for each of the 18 rows ten cell lefts, one right border and one rule
    // below: 1 + 18 * 12 = 217. An extra or doubled rule changes the count even if the checks
    // above still pass.
    EXPECT_EQ(p.of(Op::line).size(), 1u + 18u * (10u + 1u + 1u));
    EXPECT_EQ(p.of(Op::box).size(), 180u);
    EXPECT_TRUE(p.of(Op::fill).empty());
    EXPECT_TRUE(p.of(Op::page).empty());

    EXPECT_EQ(t.s.log_lines,
              (std::vector<std::string>{"Печать карты изменений ч/б...",
                                        "Подготовка к печати таблицы...", "Печать...", "Готово."}));
}

TEST(PrintMap, ColourFillsValueCellsBeforeTheirText) {
    PrintSession t;
    // set_cell takes column then row, and index 0 of each is the label column or the RPM row, so
    // (1, 1) is the first value cell. The samples cover a positive and a negative correction, a
    // dash and a zero.
    t.s.correction.set_cell(1, 1, "12,5");
    t.s.correction.set_cell(2, 1, "-40,00");
    t.s.correction.set_cell(3, 1, "-");
    t.s.correction.set_cell(4, 1, "0");
    FakeTarget target;
    EXPECT_EQ(print_map(t.s, true, target).kind(), Outcome::Kind::done);
    const RecordingSurface& p = target.recording;
    EXPECT_EQ(t.s.log_lines.front(), "Печать карты изменений в цвете...");

    const std::vector<Op> fills = p.of(Op::fill);
    // The 10 by 18 table less its label column and RPM row leaves 9 * 17 = 153 value cells, and
    // cells without a value are filled too.
    ASSERT_EQ(fills.size(), 9u * 17u);
    for (const Op& f : fills) {
        EXPECT_GE(f.x1, 480); // never the label column
        EXPECT_GE(f.y1, 96);  // never the RPM row
        EXPECT_EQ(f.x2 - f.x1, 475);
        EXPECT_EQ(f.y2 - f.y1, 48);
    }
    // Finds a cell's fill by its top left corner: column 1, row 1 is at x 480, y 96. Looking at
    // the next operation works because this layout paints cell by cell, fill then text.
    const auto fill_at = [&](int col, int row) {
        const int x = col * 475 + 5, y = 48 + row * 48;
        const auto it = std::find_if(p.ops.begin(), p.ops.end(), [&](const Op& o) {
            return o.kind == Op::fill && o.x1 == x && o.y1 == y;
        });
        EXPECT_NE(it, p.ops.end());
        // The text of the same cell follows the fill.
        EXPECT_EQ(std::next(it)->kind, Op::box);
        EXPECT_EQ(std::next(it)->x1, x + 4);
        return it->colour;
    };
    // Positive values go towards orange and negative ones towards blue, paler the nearer they are
    // to zero. For -40 the red part is 255 * 0.6 = 153. A dash, a zero and an untouched cell all
    // come out white.
    EXPECT_EQ(fill_at(1, 1), (Rgb{255, 240, 223}));
    EXPECT_EQ(fill_at(2, 1), (Rgb{153, 207, 255}));
    EXPECT_EQ(fill_at(3, 1), (Rgb{255, 255, 255}));
    EXPECT_EQ(fill_at(4, 1), (Rgb{255, 255, 255}));
    EXPECT_EQ(fill_at(5, 1), (Rgb{255, 255, 255}));
}

// The colour print follows the map's colour range and names it in its title; the
// black and white print has no colours to name.
TEST(PrintMap, ColourRangeIsFollowedAndNamed) {
    for (const bool colour : {true, false}) {
        PrintSession t;
        t.s.map_output.colour_scale = 20;
        t.s.correction.set_cell(1, 1, "2,5");
        FakeTarget target;
        EXPECT_EQ(print_map(t.s, colour, target).kind(), Outcome::Kind::done);
        const RecordingSurface& p = target.recording;
        const std::string title = p.of(Op::text_at).front().text;
        // One comparison covers both passes: the ending must be there when colour is true and must
        // be missing when it is false.
        EXPECT_EQ(title.ends_with(" (цвет: ±20 %)"), colour) << title;
        if (colour) {
            // The colour depends on the share of the range: 2.5 of 20 is 0.125, the same as 12.5
            // of 100, so the colour equals that of 12,5 in the test above.
            EXPECT_EQ(p.of(Op::fill).front().colour, (Rgb{255, 240, 223}));
        }
    }
}

// With a "few samples" threshold the colour print washes out the cells below it and
// cuts their top-right corner, and its title says so. Without the threshold, or in
// black and white, the print is the plain one, op for op.
TEST(PrintMap, FewSampleCellsAreMarkedOnlyInColourWithAThreshold) {
    // Prints a fresh session with the given threshold and returns a copy of the recording, since
    // the target ends with the call. The evidence is filled in even for a threshold of 0, so the
    // threshold alone decides about the marks.
    const auto print = [](bool colour, std::int32_t few) {
        PrintSession t;
        t.s.correction.set_cell(1, 1, "12,5");
        t.s.correction.set_cell(2, 1, "12,5");
        t.s.correction.set_cell(3, 1, "-");
        CellEvidence& e = t.s.evidence;
        e.recorded = true;
        // Evidence indexes start at the first value cell, so at(0, 0) belongs to table cell (1, 1)
        // and at(1, 0) to (2, 1). With a threshold of 5 the first cell is marked for its 2 petrol
        // samples, although its 9 gas samples are enough.
        e.petrol_n[e.at(0, 0)] = 2;
        e.gas_n[e.at(0, 0)] = 9;
        e.petrol_n[e.at(1, 0)] = 9;
        e.gas_n[e.at(1, 0)] = 9;
        t.s.few_hits = few;
        FakeTarget target;
        EXPECT_EQ(print_map(t.s, colour, target).kind(), Outcome::Kind::done);
        return target.recording;
    };
    const auto same_ops = [](const RecordingSurface& a, const RecordingSurface& b) {
        // Different lengths already mean different prints, and the check keeps the index within
        // both lists below.
        if (a.ops.size() != b.ops.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.ops.size(); ++i) {
            const Op &x = a.ops[i], &y = b.ops[i];
            if (x.kind != y.kind || x.x1 != y.x1 || x.y1 != y.y1 || x.x2 != y.x2 || x.y2 != y.y2 ||
                x.text != y.text || !(x.colour == y.colour)) {
                return false;
            }
        }
        return true;
    };
    // The reference session has the same cell texts but no evidence and no threshold set.
    PrintSession plain_session;
    plain_session.s.correction.set_cell(1, 1, "12,5");
    plain_session.s.correction.set_cell(2, 1, "12,5");
    plain_session.s.correction.set_cell(3, 1, "-");
    for (const bool colour : {true, false}) {
        FakeTarget target;
        ASSERT_EQ(print_map(plain_session.s, colour, target).kind(), Outcome::Kind::done);
        EXPECT_TRUE(same_ops(print(colour, 0), target.recording)) << colour;
        if (!colour) {
            EXPECT_TRUE(same_ops(print(false, 5), target.recording));
        }
    }
    const RecordingSurface marked = print(true, 5);
    EXPECT_TRUE(marked.of(Op::text_at).front().text.ends_with(" (уголок: меньше 5 записей)"));
    const auto fill_of = [&](int col) {
        for (const Op& o : marked.of(Op::fill)) {
            if (o.x1 == col * 475 + 5 && o.y1 == 96) {
                return o.colour;
            }
        }
        // Black is none of the expected colours, so a cell without a fill fails the comparisons
        // below.
        return Rgb{0, 0, 0};
    };
    // Each channel moves halfway to white, rounded down: (240 + 255) / 2 = 247 and (223 + 255) / 2
    // = 239.
    EXPECT_EQ(fill_of(1), (Rgb{255, 247, 239})); // (255, 240, 223) washed out
    EXPECT_EQ(fill_of(2), (Rgb{255, 240, 223}));
    // The cell's right edge is 480 + 475 = 955 and its top 96. The cut runs half a row, 24 dots,
    // along each side. Cell (2, 1), ending at 1430, has 9 samples of both fuels and must not have
    // one.
    EXPECT_TRUE(marked.has_line(955 - 24, 96, 955, 120)); // the cut corner of cell (1, 1)
    EXPECT_FALSE(marked.has_line(1430 - 24, 96, 1430, 120));
}

TEST(PrintMap, PageBreaks) {
    // 18 rows of 48 dots below the title row end at y 912.
    struct Case {
        int height;
        std::size_t pages_added;
    };
    // A row may end exactly at the page height: 912 holds all 18, while 911 pushes the last one
    // over. At 480 the first page takes 48 + 9 * 48 = 480, nine rows, and the other nine fit on
    // the second.
    for (const Case k : {Case{912, 0}, Case{911, 1}, Case{48 * 10, 1}}) {
        SCOPED_TRACE(k.height);
        PrintSession t;
        FakeTarget target;
        target.recording.height = k.height;
        EXPECT_EQ(print_map(t.s, false, target).kind(), Outcome::Kind::done);
        const RecordingSurface& p = target.recording;
        EXPECT_EQ(p.of(Op::page).size(), k.pages_added);
        EXPECT_EQ(p.of(Op::text_at).size(), 1u); // the title, first page only
        const auto boxes = p.of(Op::box);
        // "500" is a heading in the RPM row, so finding it once on all pages together shows that
        // the heading row is not repeated after a break.
        EXPECT_EQ(
            std::count_if(boxes.begin(), boxes.end(), [](const Op& o) { return o.text == "500"; }),
            1);
        if (k.pages_added == 0) {
            continue;
        }
        const auto page = std::find_if(p.ops.begin(), p.ops.end(),
                                       [](const Op& o) { return o.kind == Op::page; });
        ASSERT_NE(std::next(page), p.ops.end());
        const Op& rule = *std::next(page);
        // A new page has no title row, so its table starts at y 5 and needs a top rule of its own
        // there before any cell is drawn.
        EXPECT_EQ(std::vector<int>({rule.kind, rule.x1, rule.y1, rule.x2, rule.y2}),
                  std::vector<int>({Op::line, 5, 5, 4750, 5}));
        const auto first_box = std::find_if(std::next(page), p.ops.end(),
                                            [](const Op& o) { return o.kind == Op::box; });
        // Texts keep their offset of 9 from the row's top, which is now 5. The text must also not
        // be the corner heading, as the page goes on with the next data row.
        EXPECT_EQ(first_box->y1, 5 + 9);
        EXPECT_NE(first_box->text, "Впр.\\Об.");
    }
}

TEST(PrintMap, SmallTablesHaveNothingToPrint) {
    struct Case {
        int cols, rows;
        bool prints;
    };
    // Of the sizes tried, those with at most two columns and two rows are refused, and a third
    // column or a third row is enough to print.
    for (const Case k : {Case{2, 2, false}, Case{1, 1, false}, Case{2, 1, false}, Case{1, 2, false},
                         Case{3, 2, true}, Case{2, 3, true}}) {
        SCOPED_TRACE(std::to_string(k.cols) + "x" + std::to_string(k.rows));
        TestSession t;
        t.s.correction.set_col_count(k.cols);
        t.s.correction.set_row_count(k.rows);
        FakeTarget target;
        const Outcome res = print_map(t.s, true, target);
        // The size is checked before the dialog, so the user is not asked for a printer when there
        // is nothing to print.
        EXPECT_EQ(target.chosen, k.prints ? 1 : 0);
        if (k.prints) {
            EXPECT_EQ(res.kind(), Outcome::Kind::done);
            EXPECT_TRUE(t.ui.boxes.empty());
            continue;
        }
        EXPECT_EQ(res.kind(), Outcome::Kind::cancelled);
        ASSERT_EQ(t.ui.boxes.size(), 1u);
        EXPECT_EQ(t.ui.boxes[0].caption, "Ошибка");
        EXPECT_EQ(t.ui.boxes[0].text, "Нет данных для печати!");
        EXPECT_EQ(t.ui.boxes[0].icon, MsgIcon::error);
        EXPECT_EQ(t.ui.boxes[0].buttons, MsgButtons::ok);
        EXPECT_EQ(t.s.log_lines, std::vector<std::string>{"Нет данных для печати!"});
        // An empty table is reported by a box and a log line but does not mark the run as failed.
        EXPECT_FALSE(t.s.run_failed);
        EXPECT_EQ(target.begun, 0);
    }
}

TEST(PrintMap, CancelAndFailures) {
    {
        PrintSession t;
        FakeTarget target;
        target.choose_answer = false;
        EXPECT_EQ(print_map(t.s, false, target).kind(), Outcome::Kind::cancelled);
        // The opening log line is written only once a printer has been chosen, so cancelling
        // leaves no trace in the log.
        EXPECT_TRUE(t.s.log_lines.empty());
        EXPECT_EQ(target.begun, 0);
    }
    {
        PrintSession t;
        FakeTarget target;
        target.fail_begin = true;
        const Outcome res = print_map(t.s, false, target);
        EXPECT_EQ(res.kind(), Outcome::Kind::failed);
        EXPECT_EQ(res.reason(), "no printer");
        // The opening line comes before begin_job and the preparation line after it, so a job that
        // does not start leaves just the first.
        EXPECT_EQ(t.s.log_lines, std::vector<std::string>{"Печать карты изменений ч/б..."});
    }
    {
        // A failure while drawing still ends the job, and "Готово." is not written.
        PrintSession t;
        FakeTarget target;
        // Five rows end at 48 + 5 * 48 = 288 and a sixth would need 336, so a height of 300 forces
        // the new page that then fails.
        target.recording.height = 300;
        target.recording.fail_new_page = true;
        const Outcome res = print_map(t.s, true, target);
        EXPECT_EQ(res.kind(), Outcome::Kind::failed);
        EXPECT_EQ(res.reason(), "paper jam");
        EXPECT_EQ(target.ended, 1);
        EXPECT_EQ(t.s.log_lines.back(), "Подготовка к печати таблицы...");
    }
}

// The window's layout: on every page the fills come first and the rules last, so no fill
// covers a rule; each text is centred in its cell, whose rules all stand; the rows take
// the page's height up to twice the usual; the colour print ends with its scale.
TEST(PrintMap, ReadableLayoutRulesOverFillsAndTextsCentred) {
    struct Case {
        int height;
        bool colour;
        std::size_t pages_added;
        // Room left after the title, and the scale if in colour, is shared among 18 rows: (1272 -
        // 48 - 144) / 18 = 60. At 2640 the share would be 136 and is held at 96. At 480 rows stay
        // at 48 and the table breaks; in colour the scale no longer fits below the second page's
        // rows and takes a third.
        int rowh; // the stretched row height
    };
    // The title row (48) and 18 rows; the colour scale takes three rows more.
    for (const Case k : {Case{48 + 18 * 48 * 3, true, 0, 96},
                         Case{48 + 18 * 60 + 3 * 48, true, 0, 60}, Case{48 + 18 * 60, false, 0, 60},
                         Case{48 * 10, true, 2, 48}, Case{48 * 10, false, 1, 48}}) {
        SCOPED_TRACE(testing::Message() << k.height << (k.colour ? " colour" : " mono"));
        PrintSession t;
        t.s.correction.set_cell(1, 1, "12,50");
        t.s.correction.set_cell(9, 17, "-3,25");
        FakeTarget target;
        target.recording.family = print_sans_family;
        target.recording.height = k.height;
        ASSERT_EQ(print_map(t.s, k.colour, target, PrintLayout::readable).kind(),
                  Outcome::Kind::done);
        const RecordingSurface& p = target.recording;
        EXPECT_EQ(target.landscape, std::optional<bool>(false)); // 10 columns, 18 rows
        EXPECT_EQ(p.of(Op::page).size(), k.pages_added);
        // This layout writes its cells through text_centred, so a text_in_box call would mean that
        // the other layout had been used.
        EXPECT_TRUE(p.of(Op::box).empty());
        // Page by page: no fill over a rule drawn before it (a fill covers its edges).
        std::vector<Op> rules;
        for (const Op& o : p.ops) {
            if (o.kind == Op::page) {
                // Rules of the previous page cannot be covered by fills on this one.
                rules.clear();
            } else if (o.kind == Op::line) {
                rules.push_back(o);
            } else if (o.kind == Op::fill) {
                for (const Op& r : rules) {
                    // A fill reaches up to but not including its right and bottom edges, hence the
                    // - 1. A fill from 480 to 955 ends at 954, so a rule at x 955 is not across
                    // it, while one at x 480 is.
                    const bool across = std::max(r.x1, o.x1) <= std::min(r.x2, o.x2 - 1) &&
                                        std::max(r.y1, o.y1) <= std::min(r.y2, o.y2 - 1);
                    EXPECT_FALSE(across) << "fill at " << o.x1 << "," << o.y1 << " over a rule";
                }
            }
        }
        const auto centred = p.of(Op::centred);
        const auto cell = std::find_if(centred.begin(), centred.end(),
                                       [](const Op& o) { return o.text == "12,50"; });
        ASSERT_NE(cell, centred.end());
        // Centring needs the full cell, so the box runs from edge to edge, 480 to 955, without the
        // insets of the other layout.
        EXPECT_EQ(std::vector<int>({cell->x1, cell->x2, cell->y2 - cell->y1}),
                  std::vector<int>({480, 955, k.rowh}));
        // The cell's four rules, each running the table's width or the page's height of it.
        EXPECT_TRUE(std::any_of(p.ops.begin(), p.ops.end(), [&](const Op& o) {
            return o.kind == Op::line && o.y1 == o.y2 && o.y1 == cell->y1 && o.x1 == 5 &&
                   o.x2 == 4755;
        }));
        EXPECT_TRUE(std::any_of(p.ops.begin(), p.ops.end(), [&](const Op& o) {
            return o.kind == Op::line && o.y1 == o.y2 && o.y1 == cell->y2 && o.x1 == 5;
        }));
        // Vertical rules may be longer than the cell, so it is enough that one at each side spans
        // the cell's top and bottom.
        for (const int x : {480, 955}) {
            EXPECT_TRUE(std::any_of(p.ops.begin(), p.ops.end(), [&](const Op& o) {
                return o.kind == Op::line && o.x1 == x && o.x2 == x && o.y1 <= cell->y1 &&
                       o.y2 >= cell->y2;
            })) << x;
        }
        // The scale: nine steps in the colours of the cells, named.
        ASSERT_EQ(centred.size(), 180u + (k.colour ? 9u : 0u)); // the cells, then the scale
        std::vector<std::string> marks;
        // The table's 180 texts come first, so everything from index 180 on belongs to the scale.
        // The size check above must hold for this split to be right.
        for (std::size_t i = 180; i < centred.size(); ++i) {
            marks.push_back(centred[i].text);
        }
        if (k.colour) {
            EXPECT_EQ(marks, (std::vector<std::string>{"-100", "-75", "-50", "-25", "0", "+25",
                                                       "+50", "+75", "+100"}));
            const auto fills = p.of(Op::fill);
            ASSERT_FALSE(fills.empty());
            // The scale is drawn last, so the final fill is its +100 step and must match the
            // colour a cell of 100 gets.
            EXPECT_EQ(fills.back().colour, correction_colour(100.0, 100));
            EXPECT_EQ(p.of(Op::text_at).back().text, "Цвет поправки, %:");
        } else {
            EXPECT_TRUE(p.of(Op::fill).empty());
            EXPECT_EQ(p.of(Op::text_at).size(), 1u); // the title
        }
        EXPECT_EQ(t.s.log_lines.front(),
                  k.colour ? "Печать карты изменений в цвете..." : "Печать карты изменений ч/б...");
    }
}

// A table of more columns than rows asks for a landscape page before the dialog; the
// scale of a narrow colour range writes its halves in the run's separator.
TEST(PrintMap, ReadableLayoutTurnsWideTablesAndMarksNarrowScales) {
    TestSession t;
    set_startup_defaults(t.s);
    // Set after the defaults, which would overwrite it, and before build_axes, which makes the
    // columns from it: 500 to 4500 in steps of 250 gives 17 points.
    t.s.controls.rpm_every = "250"; // 17 RPM points: 18 columns
    apply_injection_preset(t.s);
    build_axes(t.s, false);
    t.s.controls.injection_preset = static_cast<int>(InjectionPreset::omvl_lovato);
    apply_injection_preset(t.s);
    build_axes(t.s, false); // 12 points: 13 rows
    // Guards the test's own setup: without more columns than rows the landscape check below would
    // prove nothing.
    ASSERT_GT(t.s.correction.col_count(), t.s.correction.row_count());
    t.s.map_output.colour_scale = 10;
    t.s.decimal_separator = '.';
    FakeTarget target;
    target.recording.family = print_sans_family;
    ASSERT_EQ(print_map(t.s, true, target, PrintLayout::readable).kind(), Outcome::Kind::done);
    EXPECT_EQ(target.landscape, std::optional<bool>(true));
    const auto centred = target.recording.of(Op::centred);
    ASSERT_GE(centred.size(), 9u);
    // Nine steps over -10 to +10 are 2.5 apart, and the eighth from the end is the second, -7.5.
    EXPECT_EQ(centred[centred.size() - 8].text, "-7.5");
    EXPECT_EQ(centred.back().text, "+10");
    // The original layout asks nothing of the page.
    FakeTarget plain;
    ASSERT_EQ(print_map(t.s, true, plain).kind(), Outcome::Kind::done);
    EXPECT_FALSE(plain.landscape.has_value());
}

} // namespace
} // namespace fuelkart
