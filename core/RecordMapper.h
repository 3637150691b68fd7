#pragma once
// Maps a parsed [MS-NRBF] graph onto the game's types. Every class is matched by type name (a
// namespace in front is accepted; the library is not looked at) and every member by its type;
// anything else throws RecordFault, so a caller can drop a half-read record as a whole.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Decimal.h"
#include "core/NrbfGraph.h"
#include "core/RewardItem.h"
#include "core/UploadData.h"
#include "platform/DateTime.h"

struct RecordFault {
    std::string reason;
};

class RecordMapper {
public:
    // Strings may be shared inside a stream, so what a record expands to can exceed its own
    // size; this caps the text one mapping may copy out.
    static constexpr size_t kStringBudget = size_t{64} << 20;
    // Rewards one list or array may hand out; far beyond what a player ever has pending.
    static constexpr size_t kMaxRewards = 100'000;

    explicit RecordMapper(const nrbf::Graph& g) : g_(g) {}

    [[noreturn]] static void Bad(std::string reason) { throw RecordFault{std::move(reason)}; }

    const nrbf::Value* Member(const nrbf::Object& o, std::string_view name) const {
        return g_.Member(o, name);
    }

    int32_t Int32(const nrbf::Value* v) const;
    bool Bool(const nrbf::Value* v) const;
    Decimal Dec(const nrbf::Value* v) const;
    DateTime Time(const nrbf::Value* v) const;
    // A null string reads as the empty text.
    std::string String(const nrbf::Value* v);

    // The class object `v` refers to, which must be of class `className`.
    const nrbf::Object& ClassObject(const nrbf::Value* v, std::string_view className) const;
    // An enumeration: a record of its class with the int32 member value__.
    int32_t Enum(const nrbf::Value* v, std::string_view className) const;

    // An array whose declared element type is primitive `t`; null for a null member.
    const nrbf::Object* PrimitiveArray(const nrbf::Value* v, nrbf::PrimitiveType t) const;
    // An array declared as of `className` (or of object, with every element then checked); null
    // for a null member.
    const nrbf::Object* RecordArray(const nrbf::Value* v, std::string_view className) const;

    // Stored entries replace the front of `out`; the rest keep what `out` holds.
    void Ints(const nrbf::Value* v, std::span<int32_t> out) const;
    void Bools(const nrbf::Object& a, std::span<bool> out) const;

    RewardItem Reward(const nrbf::Object& o);
    UploadYoutubeData Upload(const nrbf::Object& o, UploadYoutubeData u);
    UploadTwitchData Upload(const nrbf::Object& o, UploadTwitchData u);

    // Entries [0, stored) come from the array (a null entry is a default record); the rest of
    // `out` is reset to defaults; stored entries past `out` are ignored.
    template <typename T>
    void Uploads(const nrbf::Object& a, std::span<T> out, std::string_view className) {
        for (size_t i = 0; i < out.size(); ++i) {
            if (i >= static_cast<size_t>(a.length)) {
                out[i] = T{};
                continue;
            }
            const nrbf::Value* e = g_.Element(a, static_cast<int32_t>(i));
            out[i] = e ? Upload(ClassObject(e, className), T{}) : T{};
        }
    }

    // The non-null RewardItem entries among the first `count` of the array, in order. Null
    // entries are skipped: a pending reward that is not there cannot be granted.
    void Rewards(const nrbf::Object& a, int32_t count, std::vector<RewardItem>& out);
    // The generic list record: its item array, of which the first _size entries are the list.
    void RewardList(const nrbf::Value* v, std::vector<RewardItem>& out);
    // The text builder's content; its other members do not matter to us.
    std::string TextBuilder(const nrbf::Value* v);

private:
    static bool IsPrimitive(const nrbf::Value* v, nrbf::PrimitiveType t) {
        return v && v->kind == nrbf::Value::Kind::Primitive && v->primitive == t;
    }

    const nrbf::Graph& g_;
    size_t budget_ = kStringBudget;
};
