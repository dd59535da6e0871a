// SPDX-License-Identifier: GPL-3.0-or-later
// What the readers see of a log: its encoding, the names of its columns, and the long
// format of one reading per row.
#include "core/column_names.h"
#include "core/line_reader.h"
#include "core/log_text.h"
#include "support/temp_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace fuelkart {
namespace {

// Checks the steps between the raw bytes of a log and the columns a reader works with: the
// encoding is detected, the text is decoded to UTF-8, column names are matched to engine
// quantities, and the long format is widened to one record per line. These steps are tested
// separately with inputs and exact results, so a failure points to one of them. The last test
// writes a real file and reads it through LineReader and FilePieces, which share the work and must
// together give each line once.
struct EncodingCase {
    const char* label;
    std::string_view head;
    // Tells whether head is the entire file. A sequence broken off at the end, such as a final D0,
    // is acceptable in a partial head because its next byte may follow; in a whole file it rules
    // out UTF-8.
    bool whole;
    TextEncoding expected;
};

TEST(LogText, EncodingIsDecidedByTheBytes) {
    using E = TextEncoding;
    // A byte order mark settles the encoding. Without one, text that is valid UTF-8 counts as
    // such, including plain ASCII and an empty file. A lone B0 is a continuation byte with no lead
    // byte, so that case falls back to Latin-1.
    const EncodingCase cases[] = {
        {"ASCII", "Time;RPM;LTFT\r\n1;2;3", true, E::utf8},
        {"empty", "", true, E::utf8},
        {"UTF-8 Russian", "\xD0\x9E\xD0\xB1\xD0\xBE\xD1\x80\xD0\xBE\xD1\x82\xD1\x8B;1", true,
         E::utf8},
        {"UTF-8 cut at the end of a head", "RPM;\xD0\x9E\xD0", false, E::utf8},
        {"UTF-8 cut at the end of the file", "RPM;\xD0\x9E\xD0", true, E::latin1},
        {"BOM UTF-8", "\xEF\xBB\xBFTime", true, E::utf8_bom},
        {"BOM UTF-16 LE", "\xFF\xFET\0i\0", true, E::utf16le},
        {"BOM UTF-16 BE", "\xFE\xFF\0T\0i", true, E::utf16be},
        // "Обороты двигателя;Время"
        {"Windows-1251",
         "\xCE\xE1\xEE\xF0\xEE\xF2\xFB \xE4\xE2\xE8\xE3\xE0\xF2\xE5\xEB\xFF;\xC2\xF0\xE5\xEC\xFF",
         true, E::windows1251},
        // "Öltemperatur (°C);Drehzahl;Lambda-Sonde vorne réel"
        {"Latin-1",
         "\xD6ltemperatur (\xB0"
         "C);Drehzahl;r\xE9"
         "el",
         true, E::latin1},
        {"UTF-8 with a stray high byte", "RPM \xB0;1", true, E::latin1},
    };
    for (const EncodingCase& c : cases) {
        EXPECT_EQ(detect_encoding(c.head, c.whole), c.expected) << c.label;
    }
}

TEST(LogText, TextIsDecodedToUtf8WithoutItsMark) {
    using E = TextEncoding;
    // UTF-16 inputs carry explicit lengths because a view made from a plain literal would stop at
    // the first NUL. Some literals are split, as in "\xB0" "C", since C is a hex digit and would
    // be taken into the escape. Input that cannot be decoded becomes U+FFFD (EF BF BD): the odd
    // seventh byte of the big-endian case, and the unpaired surrogate DC00, after which decoding
    // goes on with "A".
    const struct {
        std::string_view bytes;
        TextEncoding e;
        std::string_view utf8;
    } cases[] = {
        {"\xEF\xBB\xBFGIRI\t1", E::utf8_bom, "GIRI\t1"},
        {"\xCE\xE1\xEE\xF0\xEE\xF2\xFB \xA8\xB8\xB9", E::windows1251,
         "\xD0\x9E\xD0\xB1\xD0\xBE\xD1\x80\xD0\xBE\xD1\x82\xD1\x8B \xD0\x81\xD1\x91\xE2\x84\x96"},
        {"\xB0"
         "C \xFF",
         E::latin1,
         "\xC2\xB0"
         "C \xC3\xBF"},
        {std::string_view("\xFF\xFE"
                          "A\0\x1E\x04\r\0\n\0\x3D\xD8\x00\xDE",
                          14),
         E::utf16le, "A\xD0\x9E\r\n\xF0\x9F\x98\x80"},
        {std::string_view("\xFE\xFF\0A\x04\x1E\0", 7), E::utf16be, "A\xD0\x9E\xEF\xBF\xBD"},
        {std::string_view("\xFF\xFE\x00\xDC"
                          "A\0",
                          6),
         E::utf16le,
         "\xEF\xBF\xBD"
         "A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(to_utf8(c.bytes, c.e), c.utf8);
    }
}

TEST(ColumnNames, NamesOfRealSoftwareAreKnown) {
    using Q = EcuQuantity;
    // Letter case, also in Cyrillic, surrounding quotes and spaces, underscores and a bracketed
    // unit make no difference, so "ENGINE_RPM ()" and " Engine RPM (rpm)" are the same quantity.
    // Sharing words with a known name is not enough: a bank 1 trim that belongs to a sensor gives
    // nullopt.
    const struct {
        std::string_view field;
        std::optional<EcuQuantity> q;
    } cases[] = {
        {"Engine RPM(rpm)", Q::rpm},
        {" Engine RPM (rpm)", Q::rpm},
        {"ENGINE_RPM ()", Q::rpm},
        {"\"Обороты двигателя\"", Q::rpm},
        {"ОБОРОТЫ ДВИГАТЕЛЯ [об/мин]", Q::rpm},
        {"Engine speed", Q::rpm},
        {"Long term fuel trim", Q::ltft},
        {"Fuel Trim Bank 1 Long Term(%)", Q::ltft},
        {"LONG_TERM_FUEL_TRIM_BANK_1 ()", Q::ltft},
        {"Долговременная коррекция (топлива) - Блок 1", Q::ltft},
        {"Долговременная коррекция - Блок 1 (%)", Q::ltft},
        {"Fuel Trim Bank 1 Short Term(%)", Q::stft},
        {"SHORT_TERM_FUEL_TRIM_BANK_1 ()", Q::stft},
        {"Кратковременная коррекция - Блок 1", Q::stft},
        {"Fuel PW (ms)", Q::injection_time},
        {"Injector pulse width", Q::injection_time},
        {"Время впрыска, мс", std::nullopt}, // a unit without brackets is part of the name
        {"Время впрыска (мс)", Q::injection_time},
        // Bank 2, the oxygen sensors' trims and other quantities are none of them.
        {"Fuel Trim Bank 2 Long Term(%)", std::nullopt},
        {"Fuel trim bank 1 sensor 1(%)", std::nullopt},
        {"Long Term Secondary Oxygen Sensor Trim Bank 1 (%)", std::nullopt},
        {"Скорость автомобиля", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ecu_quantity_of(c.field), c.q) << c.field;
    }
}

TEST(ColumnNames, TheTableHoldsNormalisedNamesOnce) {
    const auto aliases = ecu_column_aliases();
    for (std::size_t i = 0; i < aliases.size(); ++i) {
        // Normalising must leave a table name unchanged, because a name stored in another form
        // could not equal a column name that has been normalised.
        EXPECT_EQ(normalised_column_name(aliases[i].name), aliases[i].name);
        // Comparing only with earlier entries covers each pair once and never an entry with
        // itself. A repeated name could stand for two quantities.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(aliases[i].name, aliases[j].name);
        }
    }
}

// The result is the separator itself, or 0 when the line is not such a header. The units column
// may be absent, but a fifth column or a first column other than SECONDS is refused.
TEST(LongFormat, HeaderIsRecognisedQuotedOrNot) {
    EXPECT_EQ(long_format_separator("\"SECONDS\";\"PID\";\"VALUE\";\"UNITS\""), ';');
    EXPECT_EQ(long_format_separator("seconds,pid,value"), ',');
    EXPECT_EQ(long_format_separator("SECONDS\tPID\tVALUE\tUNITS"), '\t');
    EXPECT_EQ(long_format_separator("SECONDS;PID;VALUE;UNITS;MORE"), 0);
    EXPECT_EQ(long_format_separator("TIME;PID;VALUE;UNITS"), 0);
    EXPECT_EQ(long_format_separator("Time,Engine RPM,LTFT"), 0);
}

TEST(LongFormat, RecordsAreWrittenAtEachEngineSpeedReading) {
    const std::string_view text = "\"SECONDS\";\"PID\";\"VALUE\";\"UNITS\"\r\n"
                                  "\"1.0\";\"Speed\";\"10\";\"km/h\"\r\n"
                                  "\"1.1\";\"Engine RPM\";\"800\";\"rpm\"\r\n"
                                  "\"1.2\";\"STFT\";\"1,5\";\"%\"\r\n"
                                  "\"1.2\";\"Engine RPM\";\"850\";\"rpm\"\r\n"
                                  "\"1.3\";\"Speed\";\"12\";\"km/h\"\r\n"
                                  "\"1.4\";\"Engine RPM\";\"900\";\"rpm\"\r\n"
                                  "\"1.5\";\"STFT\";\"2\";\"%\"\r\n";
    // Columns appear in the order of their first reading. Each engine speed reading writes a line
    // with the latest value of the others: at 1.1 there is no STFT yet, so its field is empty; at
    // 1.4 Speed is already 12 and STFT is still 1,5. The STFT reading at 1.5 has no engine speed
    // after it and writes nothing. Decimal commas are kept.
    EXPECT_EQ(widen_long_format(text, ';'), "SECONDS;Speed;Engine RPM;STFT\n"
                                            "1.1;10;800;\n"
                                            "1.2;10;850;1,5\n"
                                            "1.4;12;900;1,5\n");
}

TEST(LongFormat, WithoutAnEngineSpeedEveryPointInTimeIsARecord) {
    // Both readings at time 1 share a line, and B keeps its 6 at time 2, where only A is read. The
    // row without separators is dropped.
    EXPECT_EQ(widen_long_format("SECONDS,PID,VALUE\n1,A,5\n1,B,6\n2,A,7\nbad line\n", ','),
              "SECONDS;A;B\n1;5;6\n2;7;6\n");
    // A header without readings gives just the time column and no records.
    EXPECT_EQ(widen_long_format("SECONDS;PID;VALUE;UNITS", ';'), "SECONDS\n");
}

// The byte order mark is not part of the first line, also for the pieces read from the
// file by the parsing threads.
TEST(LogText, ByteOrderMarkIsSkippedByTheReaderAndItsPieces) {
    const test::TempDir dir;
    const std::string path = dir.write("bom.txt", "\xEF\xBB\xBFGIRI\tGAS\n1\t2\n");
    // Runs once with nothing read beforehand and once with the first line already taken, so the
    // pieces must start right behind what the reader has consumed.
    for (const int before : {0, 1}) {
        LineReader in;
        ASSERT_TRUE(in.open(path));
        std::vector<std::string> lines;
        std::string_view line;
        for (int n = 0; n < before && in.next(line); ++n) {
            lines.emplace_back(line);
        }
        FilePieces pieces;
        const bool in_pieces = pieces.open(in);
#ifndef _WIN32
        ASSERT_TRUE(in_pieces);
#endif
        // Where a log is not read in pieces (Windows), the reader gives the rest itself.
        while (!in_pieces && in.next(line)) {
            lines.emplace_back(line);
        }
        LineBlock block;
        for (std::uint64_t k = 0; k < pieces.count(); ++k) {
            ASSERT_TRUE(pieces.read(k, block));
            // The loop has no step of its own: next_line moves p past the line it returns.
            for (const char* p = block.begin(); p < block.end();) {
                lines.emplace_back(next_line(p, block.end(), 100));
            }
        }
        // One expected list serves both passes, so the mark must be gone whichever side reads the
        // first line, and no line may be lost or repeated at the handover.
        EXPECT_EQ(lines, (std::vector<std::string>{"GIRI\tGAS", "1\t2"})) << before;
    }
}

} // namespace
} // namespace fuelkart
