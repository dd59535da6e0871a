// SPDX-License-Identifier: GPL-3.0-or-later
// The record sets' room: growing past the first room and where the growing stops; the
// memory under it.
#include "core/bulk_memory.h"
#include "core/trip_record_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace fuelkart {
namespace {

// The columns of a set share one allocation: after several growths, added in batches as
// the block reader adds them or one at a time, every entry of every column is still
// its own.
TEST(TripRecordStore, GrowingKeepsEveryColumnApart) {
    const std::uint32_t total = 3 * max_records + 11;
    for (const std::uint32_t batch : {1u, 1000u, max_records + 7}) {
        SCOPED_TRACE(batch);
        PetrolRecords petrol;
        GasRecords gas;
        EcuRecords ecu;
        petrol.limit = gas.limit = ecu.limit = no_record_limit;
        for (std::uint32_t done = 0; done < total;) {
            const std::uint32_t n = std::min(batch, total - done);
            const std::uint32_t b = petrol.add(n), g = gas.add(n);
            ASSERT_EQ(b, done);
            ASSERT_EQ(g, done);
            for (std::uint32_t i = done; i < done + n; ++i) {
                const auto v = static_cast<float>(i);
                petrol.rpm[i] = gas.rpm[i] = static_cast<std::uint16_t>(i);
                petrol.petrol_inj[i] = gas.petrol_inj[i] = v;
                petrol.map[i] = gas.map[i] = -v;
                gas.gas_inj[i] = v + 0.5f;
                ASSERT_EQ(ecu.add(), i);
                ecu.rpm[i] = static_cast<std::uint16_t>(~i);
                ecu.ltft[i] = v + 0.25f;
                ecu.stft[i] = -v - 0.25f;
            }
            done += n;
        }
        std::uint32_t wrong = 0;
        for (std::uint32_t i = 0; i < total; ++i) {
            const auto v = static_cast<float>(i);
            const auto rpm = static_cast<std::uint16_t>(i);
            wrong += petrol.rpm[i] != rpm || petrol.petrol_inj[i] != v || petrol.map[i] != -v;
            wrong += gas.rpm[i] != rpm || gas.petrol_inj[i] != v || gas.map[i] != -v ||
                     gas.gas_inj[i] != v + 0.5f;
            wrong += ecu.rpm[i] != static_cast<std::uint16_t>(~i) || ecu.ltft[i] != v + 0.25f ||
                     ecu.stft[i] != -v - 0.25f;
        }
        EXPECT_EQ(wrong, 0u);
        EXPECT_EQ(petrol.petrol_count, total);
        EXPECT_EQ(gas.gas_count, total);
        EXPECT_EQ(ecu.ecu_count, total);
    }
}

// The room doubles as records come, but never past the limit: memory follows the
// records a limit lets in.
TEST(TripRecordStore, RoomDoublesUpToTheLimit) {
    const struct {
        std::uint32_t limit, records;
        std::size_t room;
    } cases[] = {
        {max_records, max_records, max_records},
        {max_records + 5, max_records + 5, max_records + 5},
        {no_record_limit, max_records + 1, 2 * std::size_t{max_records}},
        {no_record_limit, 5 * max_records, 8 * std::size_t{max_records}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records);
        GasRecords gas;
        gas.limit = c.limit;
        for (std::uint32_t i = 0; i < c.records; ++i) {
            gas.add();
        }
        EXPECT_EQ(gas.rpm.size(), c.room);
        EXPECT_EQ(gas.map.size(), c.room);
    }
}

// Heap blocks below a huge page and huge-page mappings above: aligned, and every byte
// asked for is there.
TEST(BulkMemory, AlignedAndWholeOnBothSidesOfAHugePage) {
    for (const std::size_t bytes :
         {std::size_t{1}, std::size_t{1000}, (std::size_t{1} << 20) - 1, std::size_t{1} << 20,
          (std::size_t{1} << 21) + 1, std::size_t{5} << 20}) {
        SCOPED_TRACE(bytes);
        const BulkMemory m(bytes);
        ASSERT_NE(m.data(), nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(m.data()) % 64, 0u);
        std::memset(m.data(), 0x5a, bytes);
        EXPECT_EQ(m.data()[bytes - 1], std::byte{0x5a});
    }
}

// Growing keeps the bytes asked to be kept, from heap to heap, heap to mapping and
// mapping to a larger one, and the whole new size is there.
TEST(BulkMemory, GrowingKeepsTheFirstBytes) {
    constexpr std::size_t mib = std::size_t{1} << 20;
    const struct {
        std::size_t from, to;
    } cases[] = {{1000, 5000}, {1000, 3 * mib}, {mib, 5 * mib}, {3 * mib, 9 * mib + 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        BulkMemory m(c.from);
        for (std::size_t i = 0; i < c.from; ++i) {
            m.data()[i] = static_cast<std::byte>(i * 7 + 1);
        }
        m.grow(c.to, c.from);
        ASSERT_EQ(m.size(), c.to);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(m.data()) % 64, 0u);
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < c.from; ++i) {
            wrong += m.data()[i] != static_cast<std::byte>(i * 7 + 1);
        }
        EXPECT_EQ(wrong, 0u);
        std::memset(m.data() + c.from, 0x5a, c.to - c.from);
    }
}

} // namespace
} // namespace fuelkart
