// Money arithmetic throughput: additions and multiplications per second on the shapes the game
// produces every frame (balance += income, price *= growth factor).
#include "core/Decimal.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// The body receives the whole count and runs its own loop, so the clock is read just twice and the
// call costs nothing per operation. Parsing the start value inside a body is timed too, but is
// spread over 20 million iterations.
template <typename Fn>
double OpsPerSecond(long iterations, Fn&& body) {
    const auto start = std::chrono::steady_clock::now();
    body(iterations);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<double>(iterations) / elapsed.count();
}

void Report(const char* name, double ops, const Decimal& result) {
    // Printing the result keeps the loop from being optimised away.
    std::printf("%-44s %12.1f Mops/s   (result %s)\n", name, ops / 1e6, result.ToString().c_str());
}

}  // namespace

int main() {
    constexpr long kN = 20'000'000;
    const std::vector<Decimal> incomes{Decimal::Parse("12.5"), Decimal::Parse("30286710.4"), Decimal(7),
                                       Decimal::Parse("0.25")};
    // Alternating growth and its inverse keeps the value near 28 significant digits throughout.
    const std::vector<Decimal> factors{Decimal::Parse("1.01"), Decimal::Parse("0.990099009900990099009900990099"),
                                       Decimal::Parse("1.11"), Decimal::Parse("0.9009009009009009009009009009")};

    // Captured by reference in each body, so the last value outlives the lambda and reaches
    // Report.
    Decimal acc;
    double ops = OpsPerSecond(kN, [&](long n) {
        Decimal balance = Decimal::Parse("1000.0");
        // The mask cycles through indices 0 to 3, so the list must keep four entries. One cycle
        // adds 12.5 + 30286710.4 + 7 + 0.25 = 30286730.15.
        for (long i = 0; i < n; ++i) balance += incomes[static_cast<size_t>(i & 3)];
        acc = balance;
    });
    Report("add, small balance, mixed scales", ops, acc);

    ops = OpsPerSecond(kN, [&](long n) {
        Decimal balance = Decimal::Parse("12345678901234567890.12345");
        const Decimal step = Decimal::Parse("0.0000000000001");  // scale gap above 9 digits
        // Even steps subtract and odd ones add, so the balance stays around its start instead of
        // drifting.
        for (long i = 0; i < n; ++i) balance += (i & 1) ? step : -step;
        acc = balance;
    });
    Report("add, wide scale gap (sum rounds)", ops, acc);

    const std::vector<Decimal> smallFactors{Decimal::Parse("1.01"), Decimal(3), Decimal::Parse("0.5"),
                                            Decimal::Parse("2.25")};
    ops = OpsPerSecond(kN, [&](long n) {
        // Each product starts afresh from short operands, so digits never pile up: 12.5 * 1.01 =
        // 12.625, and the last pair gives 0.25 * 2.25 = 0.5625.
        for (long i = 0; i < n; ++i) acc = incomes[static_cast<size_t>(i & 3)] * smallFactors[static_cast<size_t>(i & 3)];
    });
    Report("multiply, exact small product", ops, acc);

    ops = OpsPerSecond(kN, [&](long n) {
        Decimal x = Decimal::Parse("145.95272361417712723961029684");
        for (long i = 0; i < n; ++i) x *= factors[static_cast<size_t>(i & 3)];  // always rounds
        acc = x;
    });
    Report("multiply, 28-digit value, rounding", ops, acc);

    ops = OpsPerSecond(kN, [&](long n) {
        Decimal x = 100;
        const Decimal f = Decimal::Parse("1.01");
        for (long i = 0; i < n; ++i) {
            x *= f;
            // Restarts after 1024 steps, when x has reached roughly 2.66 million; otherwise it
            // would grow exponentially through the whole run.
            if ((i & 1023) == 1023) x = 100;
        }
        acc = x;
    });
    Report("multiply, growth chain from 100 by 1.01", ops, acc);
    return 0;
}
