// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/block_parser.h"
#include "core/bulk_memory.h"
#include "core/gas_lines.h"
#include "core/line_filters.h"
#include "core/line_reader.h"
#include "core/log_headers.h"
#include "core/log_readers.h"
#include "core/log_refusals.h"
#include "core/pages_ahead.h"
#include "core/run_driver.h"
#include "core/text.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace fuelkart {

GasColumns find_gas_columns(const LineFields& f) {
    GasColumns cols;
    if (f.count() <= 3) {
        return cols;
    }
    for (int i = 0; i < f.count(); ++i) {
        const auto pos = static_cast<std::uint8_t>(i); // at most 255
        switch (gas_keyword(upper_ascii(f[i]))) {
        case GasKeyword::rpm:
            cols.rpm_col = pos;
            break;
        case GasKeyword::gas:
            cols.gas_col = pos;
            break;
        case GasKeyword::petrol:
            cols.petrol_col = pos;
            break;
        case GasKeyword::map:
            cols.map_col = pos;
            break;
        case GasKeyword::none:
            break;
        }
    }
    return cols;
}

namespace {

// What the stored MAP values were: how many are positive in each set, and how many
// were divided into normalised units as they were stored.
struct MapCounts {
    std::uint32_t petrol_positive = 0, gas_positive = 0, divided = 0;
};

// MAP in kPa-like units is divided by 1000. The thresholds differ on purpose: gas MAP
// above 3, petrol MAP above 1 is taken to be in such units; each value is judged by
// itself. Whether a value is positive does not change.
constexpr float gas_kpa_above = 3, petrol_kpa_above = 1;

float normalised_map(float m, float kpa_above, std::uint32_t& positive, std::uint32_t& divided) {
    positive += m > 0 ? 1 : 0;
    if (m > kpa_above) {
        ++divided;
        return to_f32(static_cast<double>(m) / 1000);
    }
    return m;
}

// Sorts a sample into the petrol or the gas set, in file order; a full set takes no
// more, and the sample is counted in `log` as past the limit.
void store_gas_sample(PetrolRecords& petrol, GasRecords& gas, const GasSample& g, MapCounts& c,
                      LogAccount& log) {
    if (fuel_of(g) == Fuel::petrol) {
        if (!petrol.full()) {
            const std::uint32_t i = petrol.add();
            petrol.petrol_inj[i] = g.petrol_inj;
            petrol.rpm[i] = g.rpm;
            petrol.map[i] = normalised_map(g.map, petrol_kpa_above, c.petrol_positive, c.divided);
        } else {
            ++log[DropReason::record_limit];
        }
    } else if (gas.full()) {
        ++log[DropReason::record_limit];
    } else {
        const std::uint32_t i = gas.add();
        gas.gas_inj[i] = g.gas_inj;
        gas.petrol_inj[i] = g.petrol_inj;
        gas.rpm[i] = g.rpm;
        gas.map[i] = normalised_map(g.map, gas_kpa_above, c.gas_positive, c.divided);
    }
}

constexpr Text no_header_found = FK_TR("core", "Не найдено данных в файле ");

std::optional<GasColumns> find_gas_header(LineReader& in, const std::string& path, LineFields& f) {
    return find_trip_log_header(in, path, 4, [&f](std::string_view header) {
        split_line(header, '\t', f);
        return find_gas_columns(f);
    });
}

// The refusal of a file without a header, and for a file that opened, what its first
// lines hold instead.
void log_no_gas_header(Session& s, bool opened, const std::string& path) {
    log_line(s, trip_log_refusal(opened, text_in(s.language, no_header_found), path, s.language));
    if (opened) {
        log_line(s, gas_log_hint(read_first_lines(path, s.reading), s.language));
    }
}

// Where a log's records start and end in the two sets.
void start_log_records(LogAccount& log, std::uint32_t petrol, std::uint32_t gas) {
    log.petrol_first = log.petrol_end = petrol;
    log.gas_first = log.gas_end = gas;
}
void end_log_records(LogAccount& log, std::uint32_t petrol, std::uint32_t gas) {
    log.petrol_end = petrol;
    log.gas_end = gas;
}

void count_gas_line_drop(LogAccount& log, GasLineFate fate);

// The files read one line at a time, as the filters need: each line is judged against
// the lines before it.
void read_gas_files_filtered(Session& s, FilterRun& filters, MapCounts& counts) {
    LineFields f;
    for (LogAccount& log : s.run_logs) {
        const std::string& path = log.path;
        LineReader in(s.reading.limits, s.reading.standard_input);
        const std::optional<GasColumns> found = find_gas_header(in, path, f);
        start_log_records(log, s.store.petrol_records.petrol_count, s.store.gas_records.gas_count);
        if (!found || !found->complete()) {
            in.close();
            log_no_gas_header(s, found.has_value(), path);
            continue;
        }
        log.read = true;
        FilteredLines filtered(log, filters);
        const GasColumns cols = *found;
        log_loading(s, path, {cols.rpm_col, cols.gas_col, cols.petrol_col, cols.map_col});
        FileFilter filter(filters, f); // f still holds the header line
        // The fields up to the last column are all the reader needs, unless a filter
        // looks further.
        const int fields = std::max(cols.last() + 1, filter.fields_needed());
        std::string_view line;
        while (in.next(line)) {
            ++log.lines;
            split_line(line, '\t', f, fields);
            if (!filter.keep(f)) {
                continue;
            }
            const std::optional<GasSample> g = gas_sample(f, cols);
            if (!g) {
                count_gas_line_drop(log, gas_line_fate(line, f, cols));
            } else if (filter.keep_classified(fuel_of(*g))) {
                store_gas_sample(s.store.petrol_records, s.store.gas_records, *g, counts, log);
            }
        }
        // A read error ends this file silently; what was read stays.
        end_log_records(log, s.store.petrol_records.petrol_count, s.store.gas_records.gas_count);
    }
}

void count_gas_line_drop(LogAccount& log, GasLineFate fate) {
    switch (fate) {
    case GasLineFate::sample:
        break;
    case GasLineFate::empty:
        ++log[DropReason::empty_line];
        break;
    case GasLineFate::missing_values:
        ++log[DropReason::missing_values];
        break;
    case GasLineFate::fuel_cut_off:
        ++log[DropReason::fuel_cut_off];
        break;
    }
}

// The samples of one block of lines, by fuel, in file order; or, for the first block of
// a file, what opening it found.
struct GasBlock {
    std::size_t file = 0;
    bool start = false;  // no lines: the file was opened, or not, here
    bool opened = false; // start: the file could be opened
    GasColumns cols;     // of the file; start: incomplete when no header was found
    // The lines come from piece `piece` of `pieces`, read by the parsing thread into
    // `lines`, or else from the reader's block.
    const FilePieces* pieces = nullptr;
    std::uint64_t piece = 0;
    LineBlock lines;
    bool read_failed = false; // the file ends with this block's lines
    GasSamples samples;

    void clear() {
        start = opened = read_failed = false;
        pieces = nullptr;
        samples.clear();
    }
};

// The first n entries of from after the first `at` entries of to.
template <typename T>
void put(RecordColumn<T>& to, std::uint32_t at, const SampleColumn<T>& from, std::uint32_t n) {
    if (n > 0) {
        std::memcpy(to.data() + at, from.data(), n * sizeof(T));
    }
}

// The first n MAP values of from after the first `at` entries of to, normalised.
void put_map(RecordColumn<float>& to, std::uint32_t at, const SampleColumn<float>& from,
             std::uint32_t n, float kpa_above, std::uint32_t& positive, std::uint32_t& divided) {
    float* const dst = to.data() + at;
    const float* const src = from.data();
    for (std::uint32_t i = 0; i < n; ++i) {
        dst[i] = normalised_map(src[i], kpa_above, positive, divided);
    }
}

// What a block adds to the sets: the first samples of each fuel, up to its limit; its
// lines and the samples past the limit are counted in `log`.
void store_gas_block(PetrolRecords& petrol, GasRecords& gas, const GasSamples& b, MapCounts& c,
                     LogAccount& log) {
    const auto room = [](std::uint32_t count, std::uint32_t limit, std::size_t n) {
        return static_cast<std::uint32_t>(std::min<std::size_t>(n, limit - std::min(count, limit)));
    };
    const std::uint32_t petrol_room = room(petrol.petrol_count, petrol.limit, b.petrol.count);
    const std::uint32_t gas_room = room(gas.gas_count, gas.limit, b.gas.count);
    log.lines += b.lines.lines;
    log[DropReason::empty_line] += b.lines.empty;
    log[DropReason::missing_values] += b.lines.missing_values;
    log[DropReason::fuel_cut_off] += b.lines.fuel_cut_off;
    log[DropReason::record_limit] += b.petrol.count - petrol_room + (b.gas.count - gas_room);
    if (const std::uint32_t n = petrol_room) {
        const std::uint32_t at = petrol.add(n);
        put(petrol.petrol_inj, at, b.petrol.petrol_inj, n);
        put(petrol.rpm, at, b.petrol.rpm, n);
        put_map(petrol.map, at, b.petrol.map, n, petrol_kpa_above, c.petrol_positive, c.divided);
    }
    if (const std::uint32_t n = gas_room) {
        const std::uint32_t at = gas.add(n);
        put(gas.gas_inj, at, b.gas.gas_inj, n);
        put(gas.petrol_inj, at, b.gas.petrol_inj, n);
        put(gas.rpm, at, b.gas.rpm, n);
        put_map(gas.map, at, b.gas.map, n, gas_kpa_above, c.gas_positive, c.divided);
    }
}

// The record columns made resident a stretch ahead of the records stored (see PagesAhead)
// while the blocks are parsed. Before a set's columns grow, and so move, that stops.
class RecordsAhead {
  public:
    RecordsAhead(PetrolRecords& petrol, GasRecords& gas) : petrol_(petrol), gas_(gas) { ask(); }

    // Before the samples of a block are stored.
    void before(const GasSamples& b) {
        PetrolRecords& p = petrol_;
        GasRecords& g = gas_;
        grows_ = p.petrol_count + b.petrol.count > common_room(p.rpm, p.petrol_inj, p.map) ||
                 g.gas_count + b.gas.count > common_room(g.rpm, g.petrol_inj, g.gas_inj, g.map);
        if (grows_) {
            ahead_.hold();
        }
    }
    // After they were.
    void after() {
        if (grows_) {
            petrol_asked_ = petrol_.petrol_count;
            gas_asked_ = gas_.gas_count;
        }
        ask();
    }

  private:
    // Records a set is made resident ahead of its count; asked again when half of it is
    // used; on several threads, as fast as the host provides the pages.
    static constexpr std::uint32_t ahead_records = std::uint32_t{1} << 19;
    static constexpr unsigned threads = 4;

    void ask() {
        PetrolRecords& p = petrol_;
        GasRecords& g = gas_;
        ask(p.petrol_count, p.limit, petrol_asked_, p.rpm, p.petrol_inj, p.map);
        ask(g.gas_count, g.limit, gas_asked_, g.rpm, g.petrol_inj, g.gas_inj, g.map);
    }
    template <typename... T>
    void ask(std::uint32_t count, std::uint32_t limit, std::uint32_t& asked,
             RecordColumn<T>&... columns) {
        // The first room is touched as soon as the blocks come: only the room a long run
        // grows into is asked for.
        const std::size_t room = std::min<std::size_t>(common_room(columns...), limit);
        asked = std::max(asked, count);
        if (room <= max_records || asked >= room || asked - count > ahead_records / 2) {
            return;
        }
        const std::size_t to = std::min<std::size_t>(room, std::size_t{count} + ahead_records);
        (ahead_.ask(reinterpret_cast<std::byte*>(columns.data() + asked), (to - asked) * sizeof(T),
                    threads),
         ...);
        asked = static_cast<std::uint32_t>(to);
    }

    PetrolRecords& petrol_;
    GasRecords& gas_;
    std::uint32_t petrol_asked_ = 0, gas_asked_ = 0; // the records up to which it was asked
    bool grows_ = false;
    PagesAhead ahead_;
};

// Each slot's line and sample buffers in `memory`, made before the reading threads
// start (or kept from an earlier run): a thread that allocated its own would grow a
// heap of its own (holding the address-space lock that every other thread's page
// faults wait for) and fault in fresh pages one by one. The samples have room for a
// block of lines of 32 bytes or more; a block of shorter ones moves its samples to
// room of their own.
void give_gas_block_room(std::vector<detail::ResultSlot<GasBlock>>& slots, const LineLimits& limits,
                         BulkMemory& memory) {
    const std::size_t lines = cache_lines(FilePieces::room(limits));
    const std::size_t samples = std::max<std::size_t>(1024, limits.block / 32);
    const std::size_t each = lines + cache_lines(GasSamples::bytes_for(samples));
    if (memory.size() < slots.size() * each) {
        memory = BulkMemory(slots.size() * each);
    }
    std::byte* at = memory.data();
    for (detail::ResultSlot<GasBlock>& slot : slots) {
        slot.result.lines.use(reinterpret_cast<char*>(at), lines);
        slot.result.samples.use(at + lines, samples);
        at += each;
    }
}

// All files as one run of blocks: while workers parse the blocks of one file the next
// file is opened and its header found, and the blocks are stored in file order, where
// the record limits apply. Each file's log line is written when its turn comes, so the
// log reads as a file-by-file reading. A regular file is read in pieces by the parsing
// threads themselves; anything else through one reader.
void read_gas_files_in_blocks(Session& s, MapCounts& counts) {
    std::vector<std::string> files;
    for (const LogAccount& log : s.run_logs) {
        files.push_back(log.path);
    }
    unsigned threads = reading_threads(s.reading.threads);
    // A thread takes at least a few blocks, so that a short run starts no thread it
    // cannot keep busy, and logs of a few blocks in all are parsed here: starting threads
    // and their first touches of memory would cost more (the examples' 13 blocks took
    // about a tenth longer on three threads than on one).
    constexpr std::uint64_t blocks_per_thread = 4, least_threaded_blocks = 16;
    std::uint64_t bytes = 0;
    bool sized = true;
    for (const std::string& path : files) {
        const std::optional<std::uint64_t> size = regular_file_size(path);
        sized = sized && size.has_value();
        bytes += size.value_or(0);
    }
    PetrolRecords& petrol = s.store.petrol_records;
    GasRecords& gas = s.store.gas_records;
    if (sized) {
        const std::uint64_t blocks = bytes / s.reading.limits.block;
        // At least one: 0 would stand for the machine's count.
        // (The tests' choice of threads is theirs.)
        const bool few = s.reading.threads == 0 && blocks < least_threaded_blocks;
        threads = few ? 1
                      : static_cast<unsigned>(
                            std::clamp<std::uint64_t>(blocks / blocks_per_thread, 1, threads));
        // A set holds at most as many records as the logs have lines, and a data line of
        // a trip log is seldom shorter than this; past the estimate a set's pages only
        // come one small page at a time.
        constexpr std::uint64_t shortest_line = 16;
        petrol.expect(std::min<std::uint64_t>(bytes / shortest_line, petrol.limit));
        gas.expect(std::min<std::uint64_t>(bytes / shortest_line, gas.limit));
    }
    LineReader in(s.reading.limits, s.reading.standard_input);
    LineFields header;
    std::vector<std::unique_ptr<FilePieces>> pieces(files.size());
    std::size_t next_file = 0;    // of the take side
    std::uint64_t next_piece = 0; // of the file being taken
    bool reading = false;         // the file before next_file has blocks to come
    GasColumns cols;
    // Set once both sets are full: the rest of the data can change nothing, only the
    // headers of the files after are still looked at.
    std::atomic<bool> full{false};
    std::size_t failed_file = SIZE_MAX; // its later blocks are not stored
    const std::size_t max_line = in.limits().max_line;
    std::vector<detail::ResultSlot<GasBlock>> slots(detail::result_slots(threads));
    give_gas_block_room(slots, s.reading.limits, s.reading_room);
    std::optional<RecordsAhead> ahead;
    if (threads > 1) {
        ahead.emplace(petrol, gas);
    }
    parse_blocks(
        [&](LineBlock& b, std::size_t k) {
            GasBlock& r = slots[k].result;
            r.clear();
            b.clear();
            if (reading) {
                const std::size_t f = next_file - 1;
                r.file = f;
                r.cols = cols;
                if (!full.load(std::memory_order_relaxed)) {
                    if (pieces[f] && next_piece < pieces[f]->count()) {
                        r.pieces = pieces[f].get();
                        r.piece = next_piece++;
                        return true;
                    }
                    if (!pieces[f] && in.take_block(b)) {
                        return true;
                    }
                }
                in.close();
                reading = false;
            }
            if (next_file == files.size()) {
                return false;
            }
            const std::size_t f = next_file++;
            r.file = f;
            r.start = true;
            const std::optional<GasColumns> found = find_gas_header(in, files[f], header);
            r.opened = found.has_value();
            r.cols = cols = found.value_or(GasColumns{});
            reading = cols.complete();
            if (reading) {
                auto p = std::make_unique<FilePieces>();
                if (p->open(in)) {
                    pieces[f] = std::move(p);
                    next_piece = 0;
                    in.close();
                }
            } else {
                in.close();
            }
            return true;
        },
        threads, slots.size(),
        [&](const LineBlock& b, std::size_t k) {
            GasBlock& r = slots[k].result;
            if (r.start) {
                return;
            }
            if (r.pieces != nullptr) {
                r.read_failed = !r.pieces->read(r.piece, r.lines);
                read_gas_lines(r.lines.begin(), r.lines.end(), r.cols, max_line, r.samples);
            } else {
                read_gas_lines(b.begin(), b.end(), r.cols, max_line, r.samples);
            }
        },
        [&](std::size_t k) {
            const GasBlock& r = slots[k].result;
            if (r.start) {
                if (r.file > 0) {
                    pieces[r.file - 1].reset(); // every block of it is stored
                    end_log_records(s.run_logs[r.file - 1], petrol.petrol_count, gas.gas_count);
                }
                const std::string& path = files[r.file];
                LogAccount& log = s.run_logs[r.file];
                start_log_records(log, petrol.petrol_count, gas.gas_count);
                log.read = r.cols.complete();
                if (r.cols.complete()) {
                    log_loading(
                        s, path,
                        {r.cols.rpm_col, r.cols.gas_col, r.cols.petrol_col, r.cols.map_col});
                } else {
                    log_no_gas_header(s, r.opened, path);
                }
                return;
            }
            if (r.file == failed_file) {
                return;
            }
            if (ahead) {
                ahead->before(r.samples);
            }
            store_gas_block(petrol, gas, r.samples, counts, s.run_logs[r.file]);
            if (ahead) {
                ahead->after();
            }
            if (r.read_failed) {
                failed_file = r.file;
            }
            if (petrol.full() && gas.full() && !s.count_every_line) {
                full.store(true, std::memory_order_relaxed);
            }
        });
    if (!files.empty()) {
        end_log_records(s.run_logs.back(), petrol.petrol_count, gas.gas_count);
    }
    // A read error ends a file silently; what was read stays.
}

} // namespace

void load_gas_logs(Session& s) {
    const ReadingLogScope reading(s);
    PetrolRecords& petrol = s.store.petrol_records;
    GasRecords& gas = s.store.gas_records;
    petrol.petrol_count = 0;
    gas.gas_count = 0;
    petrol.limit = gas.limit = s.record_limit;
    s.run_logs.clear();
    for (std::string& path : run_files(s.controls)) {
        s.run_logs.emplace_back(std::move(path));
    }
    if (!s.run_logs.empty()) {
        s.reading_log = s.run_logs.front().path; // until the reading names the next
    }
    FilterRun filters(s.filters);
    MapCounts map;
    if (filters.active()) {
        read_gas_files_filtered(s, filters, map);
    } else {
        read_gas_files_in_blocks(s, map);
    }
    filters.report(s, true);
    if (s.run_failed) {
        return;
    }

    log_line(s, s.text(FK_TR("core", "Записей движения на бензине: ")) +
                    std::to_string(petrol.petrol_count) +
                    (petrol.full() ? s.text(FK_TR("core", " (!максимум!)")) : ""));
    log_line(s, s.text(FK_TR("core", "Записей движения на газе: ")) +
                    std::to_string(gas.gas_count) +
                    (gas.full() ? s.text(FK_TR("core", " (!максимум!)")) : ""));
    if (gas.gas_count < 2 || petrol.petrol_count < 2) {
        report_error(s, s.text(FK_TR("core", "Недостаточно данных!")));
    }
    if (s.run_failed) {
        return;
    }
    if (map.petrol_positive < 2) {
        report_error(s, s.text(FK_TR("core", "Нет данных MAP для бензина!")));
    }
    if (map.gas_positive < 2) {
        report_error(s, s.text(FK_TR("core", "Нет данных MAP для газа!")));
    }
    if (map.divided > 0) {
        log_line(s, s.text(FK_TR("core", "Данные MAP нормализованы для ")) +
                        std::to_string(map.divided) + s.text(FK_TR("core", " из ")) +
                        std::to_string(gas.gas_count + petrol.petrol_count) +
                        s.text(FK_TR("core", " точек.")));
    }
}

} // namespace fuelkart
