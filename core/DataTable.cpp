#include "core/DataTable.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace {

// Prices are written as text so that each keeps the scale it is written with (506730.0 carries
// a tenth), exactly like a decimal literal would.
template <size_t N>
void FillFromText(std::array<Decimal, N>& out, const std::array<std::string_view, N>& text) {
    for (size_t i = 0; i < N; ++i) out[i] = Decimal::Parse(text[i]);
}

constexpr std::array<std::string_view, DataTable::kEquipmentCount> kEquipmentBuyCost{
    "58140",
    "506730.0",
    "2035845.0",
    "5443094.0",
    "30286710.4",
    "150225000.0",
    "2252082000.0",
    "16798275000.0",
    "105106368000.0",
    "475794143000.0",
    "3785500000000",
    "354008800000000",
    "244877000000000000",
    "18239880000000000000",
};

constexpr std::array<std::string_view, DataTable::kPetCount> kPetBuyCost{
    "170154",
    "860747.5",
    "3277602.0",
    "8533660.0",
    "80019201.6",
    "603015000.0",
    "4900014000.0",
    "58500975000.0",
    "1260600000000.0",
    "25630550000000.0",
    "3255016500000000",
    "21505000000000000",
    "4950050000000000000",
    "479700000000000000000",
};

constexpr std::array<std::string_view, DataTable::kInteriorCount> kInteriorBuyCost{
    "0",
    "10000200",
    "32039720000",
    "500020010000",
    "7250030100000000",
    "283200000000000000",
    "96502750000000000000",
    "2871200000000000000000",
    "99900800000000000000000",
};

// c(i) of the touch-gold curve: the step added on top of i / 100 in each thousand-level band.
constexpr int64_t kBandStep[] = {1, 11, 21, 31};

}  // namespace

DataTable::DataTable() {
    // 1 % per level; from entry 39 on, every 13th entry grows by 11 % instead.
    const Decimal normalRise = Decimal::Parse("1.01");
    const Decimal bigRise = Decimal::Parse("1.11");
    LevelUpNeedMoney[0] = Decimal(100);
    for (int i = 1; i < MaxLevel; ++i) {
        const bool big = i >= 39 && i % 13 == 0;
        LevelUpNeedMoney[i] = LevelUpNeedMoney[i - 1] * (big ? bigRise : normalRise);
    }

    FillFromText(EquipmentBuyCost, kEquipmentBuyCost);
    FillFromText(PetBuyCost, kPetBuyCost);
    FillFromText(InteriorBuyCost, kInteriorBuyCost);
}

int32_t DataTable::Get_TouchGoldBylevel(int32_t level) {
    if (level <= 0) return 0;
    const int64_t n = level;  // i runs over 0 .. n - 1

    // Sum of floor(i / 100): full hundreds contribute 100 * k each, plus the partial hundred.
    const int64_t q = n / 100;
    const int64_t r = n % 100;
    int64_t sum = 100 * (q * (q - 1) / 2) + r * q;

    // Sum of c(i): 1000 levels per band, the last band open-ended.
    for (int band = 0; band < 4; ++band) {
        const int64_t from = static_cast<int64_t>(band) * 1000;
        const int64_t to = band == 3 ? n : std::min<int64_t>(n, from + 1000);
        if (to > from) sum += (to - from) * kBandStep[band];
    }
    return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

int32_t DataTable::Get_SecondGoldyLevel(int32_t /*level*/) { return 1; }

Decimal DataTable::Get_BroadcastLevelNeedMoneyByLevel(int32_t level) const {
    if (level < 1 || level > MaxLevel) return Decimal();
    return LevelUpNeedMoney[static_cast<size_t>(level - 1)];
}
