// SPDX-License-Identifier: GPL-3.0-or-later
#include "methods/curve_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace fuelkart {
namespace {

FitState fitted(std::initializer_list<std::pair<float, float>> points) {
    FitState f;
    f.fit_a = f.fit_b = f.fit_c = 7; // left from an earlier fit
    for (const auto& [x, y] : points) {
        f.fit_x[static_cast<std::size_t>(f.fit_count)] = x;
        f.fit_y[static_cast<std::size_t>(f.fit_count)] = y;
        ++f.fit_count;
    }
    fit_best(f);
    return f;
}

TEST(CurveFit, TwoPointsGiveTheLineThroughThemWithoutOrigin) {
    const FitState f = fitted({{1, 2}, {3, 4}});
    EXPECT_EQ(f.fit_model, FitModel::linear);
    EXPECT_EQ(f.fit_count, 2);
    EXPECT_NEAR(f.fit_a, 1, 1e-12);
    EXPECT_NEAR(f.fit_b, 1, 1e-12);
    EXPECT_EQ(fit_eval(f, 2), 3.0f);
}

TEST(CurveFit, OnePointGivesTheLineThroughTheOrigin) {
    const FitState f = fitted({{2, 5}});
    EXPECT_EQ(f.fit_model, FitModel::linear);
    EXPECT_EQ(f.fit_a, 0);
    EXPECT_EQ(f.fit_b, 2.5);
    EXPECT_EQ(fit_eval(f, 4), 10.0f);

    const FitState at_zero = fitted({{0, 5}});
    EXPECT_EQ(at_zero.fit_model, FitModel::linear);
    EXPECT_EQ(at_zero.fit_a, 0);
    EXPECT_EQ(at_zero.fit_b, 0);
    for (float x : {-3.0f, 0.0f, 1.0f, 100.0f}) {
        EXPECT_EQ(fit_eval(at_zero, x), 0.0f);
    }
}

TEST(CurveFit, NoPointsGiveNoCurve) {
    const FitState f = fitted({});
    EXPECT_EQ(f.fit_model, FitModel::none);
    EXPECT_EQ(f.fit_count, 0);
    EXPECT_EQ(f.fit_a, 7); // the coefficients keep their old values
    for (float x : {-1.0f, 0.0f, 2.0f}) {
        EXPECT_EQ(fit_eval(f, x), 0.0f);
    }
}

TEST(CurveFit, ExactLineKeepsLinearAgainstAnEqualQuadratic) {
    const FitState f = fitted({{1, 2}, {2, 4}, {3, 6}});
    EXPECT_EQ(f.fit_count, 4);
    EXPECT_EQ(f.fit_x[3], 0.0f);
    EXPECT_EQ(f.fit_y[3], 0.0f);
    EXPECT_EQ(f.fit_model, FitModel::linear);
    EXPECT_DOUBLE_EQ(f.fit_a, 0);
    EXPECT_DOUBLE_EQ(f.fit_b, 2);
    EXPECT_EQ(fit_eval(f, 5), 10.0f);
}

TEST(CurveFit, ExponentialWinsWhenItsErrorIsSmallest) {
    // E1 = 15.6, E2 = 1.6, E3 = 1 (the origin's a^2), E4 about 24.5.
    const FitState f = fitted({{1, 2}, {2, 4}, {3, 8}, {4, 16}});
    EXPECT_EQ(f.fit_count, 5);
    EXPECT_EQ(f.fit_model, FitModel::exponential);
    EXPECT_NEAR(f.fit_a, 1, 1e-12);
    EXPECT_NEAR(f.fit_b, std::log(2.0), 1e-12);
    EXPECT_NEAR(fit_eval(f, 5), 32.0f, 1e-4);
}

TEST(CurveFit, LogarithmicErrorLeavesOutTheOrigin) {
    // Counted with the origin, E4 would be 11.2 and the quadratic (4.07) would win;
    // without it E4 is 3.41. The origin still enters the fit itself with u = 0.
    const FitState f = fitted({{0.5f, 3.7f}, {2, 4.3f}, {5, 4.8f}, {6, 4.9f}});
    EXPECT_EQ(f.fit_model, FitModel::logarithmic);
    EXPECT_NEAR(f.fit_a, 2.7936013907242847, 1e-5);
    EXPECT_NEAR(f.fit_b, 1.0972585909009391, 1e-5);
    EXPECT_NEAR(fit_eval(f, 1), 2.7936014f, 1e-5);
    EXPECT_NEAR(fit_eval(f, -1), 2.7936014f, 1e-5); // x <= 0 reads a
}

TEST(CurveFit, EqualErrorsKeepTheEarlierModel) {
    // y = 0 everywhere: every model fits exactly with error 0.
    const FitState f = fitted({{1, 0}, {2, 0}, {3, 0}});
    EXPECT_EQ(f.fit_model, FitModel::linear);
}

// Point sets on which some closed window divides by zero.
struct DegenerateCase {
    const char* name;
    std::initializer_list<std::pair<float, float>> points;
    FitModel expected;
};

class DegenerateFit : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(DegenerateFit, ChoosesASolvedModelAndEvaluatesFinite) {
    const FitState f = fitted(GetParam().points);
    EXPECT_EQ(f.fit_model, GetParam().expected);
    EXPECT_TRUE(std::isfinite(f.fit_a) && std::isfinite(f.fit_b) && std::isfinite(f.fit_c));
    for (float x : {-2.0f, 0.0f, 0.5f, 1.0f, 2.0f, 3.0f, 1e6f}) {
        EXPECT_TRUE(std::isfinite(fit_eval(f, x))) << "x = " << x;
    }
}

const DegenerateCase degenerate_cases[] = {
    // Two points on one x: no line, no curve.
    {"TwoOnOneX", {{3, 4}, {3, 6}}, FitModel::none},
    {"TwoAtZero", {{0, 4}, {0, 6}}, FitModel::none},
    // One x plus the origin: two distinct x, so no quadratic; the line through the
    // origin and the points' mean has the least error.
    {"ThreeOnOneX", {{2, 1}, {2, 2}, {2, 3}}, FitModel::linear},
    // Rounding leaves the quadratic's last pivot just off 0 here: left to compare, its
    // arbitrary curve would win. The logarithm, which leaves the origin out of its
    // error, does.
    {"SixOnOneX",
     {{0.7f, 1.10000002f},
      {0.7f, 1.20000005f},
      {0.7f, 1.30000007f},
      {0.7f, 1.4000001f},
      {0.7f, 1.5f},
      {0.7f, 1.60000002f}},
     FitModel::logarithmic},
    // Every x at 1 or the origin: u = 0 everywhere, so no logarithm either.
    {"AllAtOne", {{1, 1}, {1, 2}, {1, 3}}, FitModel::linear},
    // Every x at 0: only the exponential's guarded D = 0 remains, the curve 0.
    {"AllAtZero", {{0, 1}, {0, 2}, {0, 3}}, FitModel::exponential},
    // A stray infinite value leaves no model with finite coefficients.
    {"InfiniteX", {{1, 1}, {2, 2}, {INFINITY, 3}}, FitModel::none},
    {"InfiniteY", {{1, 1}, {2, INFINITY}}, FitModel::none},
};

INSTANTIATE_TEST_SUITE_P(Sets, DegenerateFit, ::testing::ValuesIn(degenerate_cases),
                         [](const auto& p) { return std::string(p.param.name); });

// The fit from distinct values against the plain fit, bit for bit, on one scratch
// shared by all the sets so that nothing from an earlier set may leak into a later one.
TEST(CurveFit, FitFromDistinctValuesIsThePlainFitToTheBit) {
    std::vector<std::vector<std::pair<float, float>>> sets;
    for (const DegenerateCase& d : degenerate_cases) {
        sets.emplace_back(d.points);
    }
    sets.push_back({{1, 2}, {2, 4}, {3, 8}, {4, 16}});               // exponential
    sets.push_back({{0.5f, 3.7f}, {2, 4.3f}, {5, 4.8f}, {6, 4.9f}}); // logarithmic
    sets.push_back({{-1, 2}, {0, -3}, {2, 0}, {-1, 5}, {3, -0.0f}}); // x and y <= 0
    // Values on a logging grid, so that x and y repeat, as in a trip log.
    std::uint64_t r = 12345;
    const auto next = [&r](int m) {
        r = r * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((r >> 33) % static_cast<std::uint64_t>(m));
    };
    for (int k = 0; k < 40; ++k) {
        std::vector<std::pair<float, float>> set;
        const int size = 1 + next(300);
        for (int i = 0; i < size; ++i) {
            set.emplace_back(1.5f + 0.01f * static_cast<float>(next(60)),
                             0.15f + 0.001f * static_cast<float>(next(k % 2 ? 40 : 900)));
        }
        sets.push_back(set);
    }

    FitScratch scratch;
    for (const auto& set : sets) {
        FitState plain;
        FitState from_values;
        std::map<std::uint32_t, std::uint32_t> x_index, y_index;
        std::vector<double> x_ln, y_ln;
        std::vector<std::uint32_t> x_id, y_id;
        const auto index = [](std::map<std::uint32_t, std::uint32_t>& seen, std::vector<double>& ln,
                              float v) {
            const auto [it, added] = seen.emplace(std::bit_cast<std::uint32_t>(v),
                                                  static_cast<std::uint32_t>(ln.size()));
            if (added) {
                ln.push_back(fit_ln(v));
            }
            return it->second;
        };
        for (const auto& [x, y] : set) {
            for (FitState* f : {&plain, &from_values}) {
                f->fit_x[static_cast<std::size_t>(f->fit_count)] = x;
                f->fit_y[static_cast<std::size_t>(f->fit_count)] = y;
                ++f->fit_count;
            }
            x_id.push_back(index(x_index, x_ln, x));
            y_id.push_back(index(y_index, y_ln, y));
        }
        fit_best(plain);
        fit_best(from_values, {x_id, x_ln}, {y_id, y_ln}, scratch);
        SCOPED_TRACE(testing::Message() << set.size() << " points from (" << set[0].first << ", "
                                        << set[0].second << ")");
        EXPECT_EQ(from_values.fit_model, plain.fit_model);
        EXPECT_EQ(from_values.fit_count, plain.fit_count);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(from_values.fit_a),
                  std::bit_cast<std::uint64_t>(plain.fit_a));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(from_values.fit_b),
                  std::bit_cast<std::uint64_t>(plain.fit_b));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(from_values.fit_c),
                  std::bit_cast<std::uint64_t>(plain.fit_c));
        EXPECT_EQ(from_values.fit_x, plain.fit_x);
        EXPECT_EQ(from_values.fit_y, plain.fit_y);
    }
}

// Many sets at once against the plain fit of each, bit for bit: points that belong to
// runs of neighbouring sets (as records to neighbouring RPM columns), sets left with
// 0, 1, 2 or a few points, repeated, negative and zero values, a batch that covers
// only part of the sets and one of more sets than a grid has columns.
TEST(CurveFit, BatchFitsEverySetAsThePlainFitToTheBit) {
    constexpr std::size_t sets = 28;
    const float grid_x[] = {-1.0f, 0.0f, -0.0f, 0.5f, 1.0f, 1.5f, 2.25f, 3.0f, 7.5f};
    const float grid_y[] = {-0.5f, 0.0f, 0.2f, 0.35f, 0.9f, 1.0f, 4.0f};
    std::uint64_t r = 4242;
    const auto next = [&r](std::size_t m) {
        r = r * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::size_t>((r >> 33) % m);
    };
    std::vector<FitPoint> points;
    for (int i = 0; i < 600; ++i) {
        const std::size_t first = next(sets);
        const std::size_t last = std::min<std::size_t>(20, first + next(5));
        const std::size_t xi = next(std::size(grid_x)), yi = next(std::size(grid_y));
        if (first > last) {
            continue;
        }
        points.push_back({grid_x[xi], grid_y[yi], static_cast<std::uint32_t>(xi),
                          static_cast<std::uint32_t>(yi), static_cast<std::uint16_t>(first),
                          static_cast<std::uint16_t>(last)});
    }
    // The last sets, point by point (indices into the grids): two distinct x but for
    // the origin, every x 1 (ln x 0, as at the origin), every x 0 or -0, one point, two
    // points, two points at one x, and set 26 with none.
    const std::size_t tailored[][3] = {{21, 5, 2}, {21, 5, 3}, {21, 7, 4}, {22, 4, 5}, {22, 4, 4},
                                       {22, 4, 6}, {23, 1, 2}, {23, 2, 3}, {23, 1, 6}, {24, 6, 4},
                                       {25, 3, 2}, {25, 8, 6}, {27, 7, 3}, {27, 7, 5}};
    for (const auto& [set, xi, yi] : tailored) {
        points.push_back({grid_x[xi], grid_y[yi], static_cast<std::uint32_t>(xi),
                          static_cast<std::uint32_t>(yi), static_cast<std::uint16_t>(set),
                          static_cast<std::uint16_t>(set)});
    }
    // Past the first sets, more than a batch of one row width holds.
    constexpr std::size_t many = 300;
    for (int i = 0; i < 900; ++i) {
        const std::size_t first = sets + next(many - sets);
        const std::size_t last = std::min(many - 1, first + next(5));
        const std::size_t xi = next(std::size(grid_x)), yi = next(std::size(grid_y));
        points.push_back({grid_x[xi], grid_y[yi], static_cast<std::uint32_t>(xi),
                          static_cast<std::uint32_t>(yi), static_cast<std::uint16_t>(first),
                          static_cast<std::uint16_t>(last)});
    }
    std::vector<double> ln_x, ln_y;
    for (const float x : grid_x) {
        ln_x.push_back(fit_ln(x));
    }
    for (const float y : grid_y) {
        ln_y.push_back(fit_ln(y));
    }
    for (const auto& [from, to] :
         {std::pair<std::size_t, std::size_t>{0, sets - 1}, {3, 9}, {0, many - 1}}) {
        FitBatch batch;
        batch.fit(points, from, to, ln_x, ln_y);
        std::set<std::size_t> sizes;
        for (std::size_t c = from; c <= to; ++c) {
            FitState plain{.fit_x = FitPoints(points.size() + 1),
                           .fit_y = FitPoints(points.size() + 1)};
            for (const FitPoint& p : points) {
                if (p.first <= c && c <= p.last) {
                    plain.fit_x[static_cast<std::size_t>(plain.fit_count)] = p.x;
                    plain.fit_y[static_cast<std::size_t>(plain.fit_count)] = p.y;
                    ++plain.fit_count;
                }
            }
            const auto given = static_cast<std::size_t>(plain.fit_count);
            sizes.insert(std::min<std::size_t>(given, 3));
            fit_best(plain);
            FitState from_batch{.fit_x = {}, .fit_y = {}};
            batch.result(c - from, from_batch);
            SCOPED_TRACE(testing::Message() << "set " << c << " of " << given << " points");
            EXPECT_EQ(batch.points(c - from), given);
            EXPECT_EQ(from_batch.fit_model, plain.fit_model);
            EXPECT_EQ(from_batch.fit_count, plain.fit_count);
            for (const auto& [got, want] : {std::pair{from_batch.fit_a, plain.fit_a},
                                            {from_batch.fit_b, plain.fit_b},
                                            {from_batch.fit_c, plain.fit_c},
                                            {from_batch.fit_error, plain.fit_error}}) {
                EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want));
            }
        }
        if (from == 0) {
            EXPECT_EQ(sizes.size(), 4u) << "sets of 0, 1, 2 and more points";
        }
    }
}

// The reading with the logarithm given is the plain reading, for every model and at
// x <= 0, where the logarithm given is never used.
TEST(CurveFit, EvalWithTheLogarithmGivenIsThePlainEval) {
    for (const FitModel model : {FitModel::none, FitModel::linear, FitModel::quadratic,
                                 FitModel::exponential, FitModel::logarithmic}) {
        FitState f{.fit_x = {}, .fit_y = {}};
        f.fit_model = model;
        f.fit_a = 0.37;
        f.fit_b = -1.25;
        f.fit_c = 0.031;
        for (const float x : {-2.0f, -0.0f, 0.0f, 0.04f, 1.0f, 2.76f, 11.5f}) {
            const double ln_x = x > 0 ? std::log(static_cast<double>(x)) : 99.0;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(fit_eval(f, x, ln_x)),
                      std::bit_cast<std::uint32_t>(fit_eval(f, x)))
                << static_cast<int>(model) << " at " << x;
        }
    }
}

TEST(CurveFit, AllAtZeroGivesTheZeroCurve) {
    const FitState f = fitted({{0, 1}, {0, 2}, {0, 3}});
    EXPECT_EQ(fit_eval(f, 0), 0.0f);
    EXPECT_EQ(fit_eval(f, 5), 0.0f);
}

TEST(CurveFit, EvalGivesZeroWhereTheCurveHasNoFloatValue) {
    struct Case {
        FitModel model;
        double a, b, c;
        float x;
    };
    const Case cases[] = {
        {FitModel::exponential, 1, 1000, 0, 1},          // e^1000 overflows
        {FitModel::exponential, 0, 1e308, 0, 1e10f},     // 0 * inf
        {FitModel::linear, 1e300, 0, 0, 1},              // beyond a float
        {FitModel::linear, -1e39, 0, 0, 1},              // beyond a float, below
        {FitModel::linear, std::nan(""), 1, 0, 1},       // NaN coefficient
        {FitModel::quadratic, 0, 0, 1e300, 1e10f},       // c x^2 overflows
        {FitModel::logarithmic, std::nan(""), 1, 0, -1}, // a at x <= 0
    };
    for (const Case& k : cases) {
        FitState f;
        f.fit_model = k.model;
        f.fit_a = k.a;
        f.fit_b = k.b;
        f.fit_c = k.c;
        EXPECT_EQ(fit_eval(f, k.x), 0.0f) << static_cast<int>(k.model) << " at " << k.x;
    }
    // The largest float still shows.
    FitState f;
    f.fit_model = FitModel::linear;
    f.fit_a = 3.4e38;
    EXPECT_EQ(fit_eval(f, 0), 3.4e38f);
}

// The point coordinates behave as a vector of floats: new entries are 0, also where a
// shorter size left old values behind, and a copy keeps its own values.
TEST(FitPoints, GrownEntriesAreZeroAndCopiesAreTheirOwn) {
    FitPoints p(3);
    EXPECT_EQ(p, FitPoints(3));
    p[0] = 1;
    p[2] = 3;
    p.resize(1);
    p.resize(4);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0], 1.0f);
    EXPECT_EQ(p[1] + p[2] + p[3], 0.0f);
    p.resize(1000); // past what it holds
    EXPECT_EQ(p[0], 1.0f);
    EXPECT_EQ(p[999], 0.0f);
    const FitPoints copy = p;
    p[0] = 5;
    EXPECT_EQ(copy[0], 1.0f);
    EXPECT_FALSE(copy == p);
}

} // namespace
} // namespace fuelkart
