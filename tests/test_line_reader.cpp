// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/block_parser.h"
#include "core/line_reader.h"
#include "support/plain_lines.h"
#include "support/temp_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fuelkart {
namespace {

using test::TempDir;

std::vector<std::string> read_lines(const std::string& path, LineLimits limits) {
    LineReader in(limits);
    EXPECT_TRUE(in.open(path));
    std::vector<std::string> out;
    std::string_view line;
    while (in.next(line)) {
        out.emplace_back(line);
    }
    EXPECT_TRUE(in.at_end());
    return out;
}

const std::string texts[] = {
    "",
    "\n",
    "\r",
    "\r\n",
    "\n\r",
    "\r\r\n\n",
    "one",
    "one\ntwo\r\nthree\rfour",
    "a\r\n\r\nb\n\nc\r\r",
    "abcdefghij\r\nabcdefghijk\rxy\n",
    "long line without an end, longer than every bound",
    "ends in CR\r",
    std::string("x\0y\nz\0\0\r\n\0", 9),
};

// Every block size from a byte up, every bound: the lines a plain split gives, CR LF
// pairs split between two reads counting as one line end.
TEST(LineReader, LinesEqualPlainSplitAtAnyBlockAndBound) {
    TempDir dir;
    for (const std::string& text : texts) {
        const std::string path = dir.write("t.txt", text);
        for (std::size_t max_line : {1u, 3u, 10u, 11u, 1000u}) {
            for (std::size_t block = 1; block <= text.size() + 1; ++block) {
                EXPECT_EQ(read_lines(path, {max_line, block}), test::plain_lines(text, max_line))
                    << '"' << text << "\" max_line " << max_line << " block " << block;
            }
        }
    }
}

// A 20 MB line of NUL bytes, as a log cut off by a power loss ends: it reads as its
// first MiB, the line after it as it stands, and the reader never holds more than a
// block and a line's bound. (Not named nul.txt: on Windows that is the null device.)
TEST(LineReader, LongLineIsCutAndMemoryStaysBounded) {
    TempDir dir;
    const std::string path =
        dir.write("zeros.txt", "first\n" + std::string(20'000'000, '\0') + "\r\nnext\r\nlast");
    const LineLimits limits;
    LineReader in(limits);
    ASSERT_TRUE(in.open(path));
    std::string_view line;
    ASSERT_TRUE(in.next(line));
    EXPECT_EQ(line, "first");
    ASSERT_TRUE(in.next(line));
    EXPECT_EQ(line, std::string(limits.max_line, '\0'));
    EXPECT_LT(in.buffered_bytes(), 3 * (limits.block + limits.max_line));
    ASSERT_TRUE(in.next(line));
    EXPECT_EQ(line, "next");
    ASSERT_TRUE(in.next(line));
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(in.next(line));
}

// Blocks handed out for parsing elsewhere hold whole lines: split again and joined in
// order they give the same lines as next(), after a few lines read with next().
TEST(LineReader, BlocksHoldWholeLinesInFileOrder) {
    std::string text;
    for (int i = 0; i < 500; ++i) {
        text += std::to_string(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    }
    TempDir dir;
    const std::string path = dir.write("t.txt", text);
    const auto expected = test::plain_lines(text, 2);
    for (const unsigned threads : {1u, 3u}) {
        for (const std::size_t block : {1u, 5u, 64u, 100000u}) {
            LineReader in({2, block});
            ASSERT_TRUE(in.open(path));
            std::vector<std::string> got;
            std::string_view line;
            for (int n = 0; n < 3 && in.next(line); ++n) {
                got.emplace_back(line);
            }
            parse_blocks_in_order<std::vector<std::string>>(
                in, threads,
                [](const LineBlock& b, std::vector<std::string>& out) {
                    out.clear();
                    for (const char* p = b.begin(); p < b.end();) {
                        out.emplace_back(next_line(p, b.end(), 2));
                    }
                },
                [&](const std::vector<std::string>& lines) {
                    got.insert(got.end(), lines.begin(), lines.end());
                });
            EXPECT_EQ(got, expected) << "threads " << threads << " block " << block;
        }
    }
}

// The lines of pieces read from the file itself after a few lines read with next().
std::vector<std::string> lines_in_pieces(const std::string& path, LineLimits limits,
                                         int header_lines, bool& opened) {
    LineReader in(limits);
    EXPECT_TRUE(in.open(path));
    std::vector<std::string> out;
    std::string_view line;
    for (int n = 0; n < header_lines && in.next(line); ++n) {
        out.emplace_back(line);
    }
    FilePieces pieces;
    opened = pieces.open(in);
    if (!opened) {
        return out;
    }
    in.close();
    LineBlock b;
    for (std::uint64_t k = 0; k < pieces.count(); ++k) {
        EXPECT_TRUE(pieces.read(k, b));
        for (const char* p = b.begin(); p < b.end();) {
            out.emplace_back(next_line(p, b.end(), limits.max_line));
        }
    }
    return out;
}

// Pieces of every size from a byte up, every bound, after 0 to 3 lines: the lines a
// plain split gives, whichever piece a line, its CR LF pair or its cut falls in.
TEST(FilePieces, LinesEqualPlainSplitAtAnyPieceAndBound) {
    TempDir dir;
    std::vector<std::string> all(std::begin(texts), std::end(texts));
    std::string mixed;
    for (int i = 0; i < 40; ++i) {
        mixed += std::string(static_cast<std::size_t>(i % 7) * 3, 'a' + static_cast<char>(i % 26)) +
                 (i % 4 == 0   ? "\r\n"
                  : i % 4 == 1 ? "\n"
                  : i % 4 == 2 ? "\r"
                               : "\r\r\n");
    }
    all.push_back(mixed);
    for (const std::string& text : all) {
        const std::string path = dir.write("t.txt", text);
        for (std::size_t max_line : {1u, 3u, 10u, 1000u}) {
            for (int header = 0; header <= 3; ++header) {
                // Every size up to 24 bytes, then a few: the lines and ends fall
                // everywhere already.
                for (std::size_t block = 1; block <= text.size() + 1;
                     block += block < 24 ? 1 : 37) {
                    bool opened = false;
                    const auto got = lines_in_pieces(path, {max_line, block}, header, opened);
#ifndef _WIN32
                    ASSERT_TRUE(opened);
#endif
                    if (opened) {
                        EXPECT_EQ(got, test::plain_lines(text, max_line))
                            << '"' << text << "\" max_line " << max_line << " block " << block
                            << " after " << header << " lines";
                    }
                }
            }
        }
    }
}

// A line far longer than a piece and its bound, in the middle and at the end: it reads
// as its first max_line bytes and the lines around it as they stand.
TEST(FilePieces, LongLinesAcrossManyPieces) {
    TempDir dir;
    const std::string text = "head\nshort\r\n" + std::string(70'000, 'x') + "\r\nafter\n" +
                             std::string(5000, 'y') + "\rz\n" + std::string(9000, 'w');
    const std::string path = dir.write("t.txt", text);
    for (const LineLimits limits : {LineLimits{100, 64}, LineLimits{6000, 1000},
                                    LineLimits{1u << 20, 4096}, LineLimits{1, 1}}) {
        bool opened = false;
        const auto got = lines_in_pieces(path, limits, 1, opened);
        if (opened) {
            EXPECT_EQ(got, test::plain_lines(text, limits.max_line))
                << "max_line " << limits.max_line << " block " << limits.block;
        }
    }
}

// Lines read before the pieces that run over several of the reads that find where they
// end, with a CR LF pair split between two reads and a lone CR ending one: the pieces
// start where those lines end.
TEST(FilePieces, LinesBeforeThePiecesOverSeveralReads) {
    TempDir dir;
    std::string text = std::string(4095, 'a') + "\r\n";
    text += std::string(8191 - text.size(), 'b') + "\r";
    text += "x" + std::string(9000, 'd') + "\ne\nf\r\ng\n";
    const std::string path = dir.write("t.txt", text);
    for (int header = 1; header <= 4; ++header) {
        for (const LineLimits limits :
             {LineLimits{1u << 20, 64}, LineLimits{100, 4096}, LineLimits{1u << 20, 5000}}) {
            bool opened = false;
            const auto got = lines_in_pieces(path, limits, header, opened);
            if (opened) {
                EXPECT_EQ(got, test::plain_lines(text, limits.max_line))
                    << "after " << header << " lines, block " << limits.block;
            }
        }
    }
}

// Only regular files: a reader of anything else reads on by itself.
TEST(FilePieces, NotForWhatIsNotARegularFile) {
    FilePieces pieces;
    LineReader closed;
    EXPECT_FALSE(pieces.open(closed));
#ifndef _WIN32
    LineReader in;
    if (in.open("/dev/null")) {
        EXPECT_FALSE(pieces.open(in));
    }
#endif
}

TEST(LineReader, ParseErrorReachesTheCaller) {
    TempDir dir;
    LineReader in({10, 4});
    ASSERT_TRUE(in.open(dir.write("t.txt", "a\nb\nc\nd\ne\nf\n")));
    EXPECT_THROW(
        parse_blocks_in_order<int>(
            in, 4, [](const LineBlock&, int&) { throw std::runtime_error("parse"); }, [](int) {}),
        std::runtime_error);
}

} // namespace
} // namespace fuelkart
