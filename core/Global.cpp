/*
 * Turns amounts into display text and looks up sound volumes and animation lengths. Money text
 * goes through NumberText, which splits a Decimal into a whole part and a fraction and walks a
 * ladder of units from the largest down; FormatN0 instead writes every digit with commas. The
 * overloads that take no language or sound options read them from the running GameManager and pass
 * them to the explicit overloads, which depend on their arguments alone.
 */
#include "core/Global.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "core/GameManager.h"

namespace {

// NumberText takes units in table order, so each ladder must be sorted from the largest power to
// the smallest.
struct Unit {
    int power;  // the unit is 10^power
    std::string_view suffix;
};

constexpr std::array<Unit, 7> kKoreanUnits{{
    {28, "양"}, {24, "자"}, {20, "해"}, {16, "경"}, {12, "조"}, {8, "억"}, {4, "만"},
}};
constexpr std::array<Unit, 8> kMetricUnits{{
    {24, "Y"}, {21, "Z"}, {18, "E"}, {15, "P"}, {12, "T"}, {9, "G"}, {6, "M"}, {3, "k"},
}};

// Digits of a value already rounded to a whole number, with an optional leading '-'.
std::string WholeDigits(const Decimal& whole) {
    std::string s = whole.ToString();
    if (const auto dot = s.find('.'); dot != std::string::npos) s.erase(dot);
    // A small negative such as -0.4 can round to a zero that keeps its sign, which must not be
    // shown.
    if (s == "-0") s = "0";
    return s;
}

std::string GroupThousands(std::string_view digits) {
    std::string out;
    std::string_view body = digits;
    // The sign is set aside so that it is not counted as a digit; otherwise "-123" would become
    // "-,123".
    if (!body.empty() && body.front() == '-') {
        out.push_back('-');
        body.remove_prefix(1);
    }
    for (std::size_t i = 0; i < body.size(); ++i) {
        // A comma goes wherever a multiple of three digits remains: in "1234567" that is before
        // the 2 (six left) and before the 5 (three left), giving "1,234,567".
        if (i > 0 && (body.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(body[i]);
    }
    return out;
}

// Money text is made on every tap and frame, so it is cut out of the decimal's raw parts with
// plain integer arithmetic: the 96-bit mantissa and all powers of ten up to 10^28 fit in 128 bits.
using Whole = unsigned __int128;

// n must lie in 0..Decimal::kMaxScale, as the index is not checked. The table is filled once, on
// the first call.
Whole Pow10Whole(int n) {
    static const auto table = [] {
        std::array<Whole, Decimal::kMaxScale + 1> t{};
        t[0] = 1;
        for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
        return t;
    }();
    return table[static_cast<std::size_t>(n)];
}

std::string Digits(Whole v) {
    constexpr uint64_t kTen19 = 10000000000000000000ull;
    char buf[48];
    if (v <= UINT64_MAX) {
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<uint64_t>(v));
        return std::string(buf, r.ptr);
    }
    // Below 2^96: at most ten digits above the low nineteen.
    const auto high = std::to_chars(buf, buf + sizeof buf, static_cast<uint64_t>(v / kTen19));
    char low[20];
    const auto lowEnd = std::to_chars(low, low + sizeof low, static_cast<uint64_t>(v % kTen19));
    std::string out(buf, high.ptr);
    // The low part loses its leading zeros when printed, so they are put back. For 10^19 + 5, high
    // is "1" and low is "5", and 18 zeros go between them.
    out.append(static_cast<std::size_t>(19 - (lowEnd.ptr - low)), '0');
    out.append(low, lowEnd.ptr);
    return out;
}

std::string WholeText(Whole v, bool withComma) {
    std::string digits = Digits(v);
    return withComma ? GroupThousands(digits) : digits;
}

// Writes up to two unit groups, then a plain remainder only if fewer than two were used. In
// Korean, 123456789 gives 1 for 10^8 and 2345 for 10^4, so the text is "1억 2345만" and the last
// 6789 is cut off, not rounded.
template <std::size_t N>
std::string NumberText(const Decimal& number, bool withWon, bool withComma, const std::array<Unit, N>& ladder,
                       bool korean) {
    std::string text;
    // A negative amount reaches no unit and leaves nothing to show.
    if (!number.IsNegative()) {
        const Whole mantissa = (Whole{number.Hi()} << 64) | (Whole{number.Mid()} << 32) | number.Lo();
        // The value is mantissa / 10^scale: 12345.6 has mantissa 123456 and scale 1, so whole is
        // 12345 and fraction is 6.
        const Whole one = Pow10Whole(number.Scale());
        Whole whole = mantissa / one;
        const Whole fraction = mantissa % one;  // in units of 10^-scale
        int groups = 0;
        for (const Unit& unit : ladder) {
            if (groups >= 2) break;
            const Whole u = Pow10Whole(unit.power);
            // Units that would show 0 are skipped and do not count as a group, so the two groups
            // need not be neighbours: 1000000050000 gives "1조 5만".
            if (whole < u) continue;
            const Whole q = whole / u;
            if (groups == 1) text.push_back(' ');
            text += WholeText(q, withComma);
            text += unit.suffix;
            whole -= q * u;
            ++groups;
        }
        // Both groups are used, so the rest is dropped and no won suffix follows.
        if (groups == 2) return text;
        if (whole > 0 || fraction > 0) {
            if (groups == 1) text.push_back(' ');
            // Rounded half away from zero.
            text += WholeText(whole + (fraction * 2 >= one ? 1 : 0), withComma);
            if (korean && withWon) text += "원";
        }
    }
    // Text is also empty for a negative amount, so IsZero is needed to tell the two apart.
    if (korean && text.empty() && number.IsZero()) return withWon ? "0원" : "0";
    return text;
}

}  // namespace

// Rounding has to happen first, because WholeDigits merely cuts off what follows the point.
std::string FormatN0(const Decimal& value) { return GroupThousands(WholeDigits(value.RoundHalfAwayFromZero(0))); }

std::string FormatN0(int64_t value) {
    // Through the unsigned magnitude so that INT64_MIN needs no special case.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (value < 0) digits.insert(digits.begin(), '-');
    return GroupThousands(digits);
}

std::string Global::Get_NumberString(const Decimal& _number, bool _isWithWon, bool _isWithComma) {
    const GameManager* gm = GameManager::Instance();
    return Get_NumberString(_number, _isWithWon, _isWithComma, gm ? gm->gameData.nLanguage : LANGUAGE::KOREAN);
}

std::string Global::Get_NumberString(const Decimal& _number, bool _isWithWon, bool _isWithComma,
                                     LANGUAGE language) {
    if (language == LANGUAGE::KOREAN) return NumberText(_number, _isWithWon, _isWithComma, kKoreanUnits, true);
    return NumberText(_number, _isWithWon, _isWithComma, kMetricUnits, false);
}

float Global::SoundVolume_soundenum(int32_t _enumvar) {
    const GameManager* gm = GameManager::Instance();
    // The player record can be missing even while a game is running, so it is checked separately.
    const UserData* user = gm ? gm->userData.get() : nullptr;
    return SoundVolume_soundenum(_enumvar, user ? user->IsSFX : true, user ? user->IsBGM : true);
}

float Global::SoundVolume_soundenum(int32_t _enumvar, bool isSFX, bool isBGM) {
    // The id alone decides between effects and music: everything up to D_BGM_LIMIT, even ids below
    // D_BGM, takes the music branch. The option is tested before any volume is chosen, so a
    // switched-off kind is silent for all its ids.
    if (_enumvar > D_BGM_LIMIT) {
        if (!isSFX) return 0.0f;
        switch (static_cast<SOUNDENUM::EFFECTS>(_enumvar)) {
            case SOUNDENUM::EFFECTS::S_UI_EFF_CLICK: return EFFVOLUME_2D_M;
            case SOUNDENUM::EFFECTS::S_UI_EFF_LEVELUP: return EFFVOLUME_2D_L;
            case SOUNDENUM::EFFECTS::S_UI_EFF_TOUCH_1:
            case SOUNDENUM::EFFECTS::S_UI_EFF_TOUCH_2:
            case SOUNDENUM::EFFECTS::S_UI_EFF_TOUCH_3:
            case SOUNDENUM::EFFECTS::S_UI_EFF_TOUCH_4: return EFFVOLUME_2D_VL;
            case SOUNDENUM::EFFECTS::S_UI_EFF_GET_JEWEL:
            case SOUNDENUM::EFFECTS::S_UI_EFF_FEVER: return EFFVOLUME_2D_L;
            case SOUNDENUM::EFFECTS::S_UI_EFF_DONATION_COIN: return EFFVOLUME_2D_M;
            case SOUNDENUM::EFFECTS::S_UI_EFF_LUCKYBOX_GETITEM: return EFFVOLUME_2D_L;
            case SOUNDENUM::EFFECTS::S_UI_EFF_LUCKYBOX_SHAKE:
            case SOUNDENUM::EFFECTS::S_UI_EFF_ALERT: return EFFVOLUME_2D_M;
            default: break;
        }
        // The thirteen pet voices.
        if (_enumvar >= ToInt(SOUNDENUM::EFFECTS::S_UI_EFF_PET_ALPACA) &&
            _enumvar <= ToInt(SOUNDENUM::EFFECTS::S_UI_EFF_PET_SHEEP_2)) {
            return EFFVOLUME_2D_L;
        }
        // An effect with no case above and outside the pet range plays at full volume, so a new
        // quiet sound needs its own case.
        return EFFVOLUME_2D_H;
    }
    if (!isBGM) return 0.0f;
    // Compares by enum order: a track inserted between these two also gets the lower volume.
    if (_enumvar >= ToInt(SOUNDENUM::BGMS::S_BGM_TITLE) && _enumvar <= ToInt(SOUNDENUM::BGMS::S_BGM_LOBBY_3)) {
        return BGMVOLUME_BATTLE;
    }
    return BGMVOLUME;
}

float Global::Get_AnimationLength(Animations _ani) {
    const int32_t v = ToInt(_ani);
    // Covers every enumerator from Cuty to Whatever_Gesture by value, ahead of the switch, so a
    // case added below for one of them would have no effect.
    if (v >= ToInt(Animations::Cuty) && v <= ToInt(Animations::Whatever_Gesture)) return 0.9f;
    switch (_ani) {
        case Animations::Angry: return 0.8f;
        case Animations::Cry: return 1.9f;
        case Animations::Yawn: return 0.87f;
        case Animations::Fist_Pump: return 0.456f;
        case Animations::Dismissing: return 0.525f;
        case Animations::Failed: return 0.86f;
        case Animations::Greetings: return 0.8f;
        case Animations::Button_Pushing: return 0.75f;
        case Animations::Donation_Costume_1: return 0.55f;
        case Animations::Donation_Costume_2: return 0.73f;
        case Animations::Donation_Costume_3: return 0.48f;
        case Animations::Donation_Costume_4: return 0.64f;
        case Animations::Donation_Costume_5: return 0.48f;
        case Animations::Donation_Costume_6: return 0.44f;
        case Animations::Donation_Costume_7: return 0.9f;
        case Animations::Donation_Costume_8: return 0.6f;
        case Animations::Donation_1: return 0.9f;
        default: return 0.0f;  // Idle, locomotion, attacks, spells, dances, fevers, NONE
    }
}
