// SPDX-License-Identifier: GPL-3.0-or-later
// The search of the two-controller coefficients K and B on records made straight from
// the input: the record counts from its first bytes (so both sides of the minimum of 50
// and 110 records occur), the engine speeds from the rest. Small sets keep a run fast;
// the K and B found must equal the literal search's.
#include "fuzz_support.h"
#include "methods/sync.h"
#include "oracle/literal_methods.h"

namespace {

// The next 16-bit value of the input, from its start again when it runs out.
class Values {
  public:
    Values(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint16_t next() {
        if (size_ < 2) {
            return 0;
        }
        if (pos_ + 2 > size_) {
            pos_ = 0;
        }
        const auto v = static_cast<std::uint16_t>(data_[pos_] | data_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuelkart;
    static NullUi ui;
    static Session s(ui), literal(ui);
    Values v(data, size);
    const std::uint32_t ecu_count = v.next() % 64;
    const std::uint32_t gas_count = v.next() % 256;
    for (Session* one : {&s, &literal}) {
        fuzz::start_run(*one, CalcMethod::two_controllers);
        one->ecu.ecu_count = 0;
        one->store.gas_records.gas_count = 0;
    }
    for (std::uint32_t n = 0; n < ecu_count; ++n) {
        const std::uint16_t rpm = v.next();
        s.ecu.rpm[s.ecu.add()] = rpm;
        literal.ecu.rpm[literal.ecu.add()] = rpm;
    }
    for (std::uint32_t n = 0; n < gas_count; ++n) {
        const std::uint16_t rpm = v.next();
        s.store.gas_records.rpm[s.store.gas_records.add()] = rpm;
        literal.store.gas_records.rpm[literal.store.gas_records.add()] = rpm;
    }

    fit_sync_coefficients(s);
    oracle::literal_fit_sync_coefficients(literal);
    FUZZ_CHECK(s.run_failed == literal.run_failed);
    FUZZ_CHECK(s.log_lines == literal.log_lines);
    FUZZ_CHECK(s.controls.sync_k_text == literal.controls.sync_k_text);
    FUZZ_CHECK(s.controls.sync_b_text == literal.controls.sync_b_text);
    fuzz::check_session(s);
    return 0;
}
