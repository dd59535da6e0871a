// SPDX-License-Identifier: GPL-3.0-or-later
// The line reader on a file made of the input, with a line bound and a block size taken
// from its first bytes (small, so that inputs cross both many times): next() and the
// blocks handed out for parsing, and the pieces read from the file itself, must give the
// lines of a plain split of the file's text, each cut to the bound, and the reader never
// holds much more than a block and a bound.
#include "core/block_parser.h"
#include "core/line_reader.h"
#include "core/log_text.h"
#include "fuzz_support.h"
#include "support/plain_lines.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuelkart;
    if (size < 3) {
        return 0;
    }
    const LineLimits limits{1 + std::size_t{data[0]} * 64, 1 + std::size_t{data[1]} * 16};
    const unsigned threads = 1 + data[2] % 3;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 3, size - 3);
    const std::string path = fuzz::scratch_file(bytes);
    // A file that is not plain UTF-8 (or is in the long format) is read as the text made
    // of it when it opens, and is no longer read in pieces from the file.
    const LogReading reading =
        log_reading(bytes.substr(0, log_head_bytes), bytes.size() <= log_head_bytes);
    const std::string text = reading.as_it_stands ? std::string(bytes.substr(reading.skip))
                                                  : log_text(std::string(bytes));
    const std::vector<std::string> expected = test::plain_lines(text, limits.max_line);

    LineReader in(limits);
    FUZZ_CHECK(in.open(path));
    std::vector<std::string> got;
    std::string_view line;
    // Some lines one at a time, the rest in blocks, as the log readers do.
    for (std::size_t n = 0; n < size % 5 && in.next(line); ++n) {
        got.emplace_back(line);
        FUZZ_CHECK(in.buffered_bytes() < 3 * (limits.block + limits.max_line));
    }
    parse_blocks_in_order<std::vector<std::string>>(
        in, threads,
        [&](const LineBlock& b, std::vector<std::string>& out) {
            out.clear();
            for (const char* p = b.begin(); p < b.end();) {
                out.emplace_back(next_line(p, b.end(), limits.max_line));
            }
        },
        [&](const std::vector<std::string>& lines) {
            got.insert(got.end(), lines.begin(), lines.end());
        });
    FUZZ_CHECK(!in.failed());
    FUZZ_CHECK(got == expected);

    LineReader again(limits);
    FUZZ_CHECK(again.open(path));
    got.clear();
    for (std::size_t n = 0; n < size % 5 && again.next(line); ++n) {
        got.emplace_back(line);
    }
    FilePieces pieces;
    FUZZ_CHECK(pieces.open(again) == reading.as_it_stands);
    if (!reading.as_it_stands) {
        return 0;
    }
    LineBlock piece;
    for (std::uint64_t k = 0; k < pieces.count(); ++k) {
        FUZZ_CHECK(pieces.read(k, piece));
        for (const char* p = piece.begin(); p < piece.end();) {
            got.emplace_back(next_line(p, piece.end(), limits.max_line));
        }
    }
    FUZZ_CHECK(got == expected);
    return 0;
}
