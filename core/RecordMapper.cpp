/*
 * Turns values of a parsed graph into the game's types and throws through Bad as soon as one has
 * the wrong shape. The scalar readers check the primitive tag before they touch the raw bits; the
 * object readers resolve a reference, check its kind and type name, then look members up by name.
 * The record and list readers are built from both. String draws on budget_, the one piece of state
 * that changes, so all calls on one mapper share a single text allowance.
 */
#include "core/RecordMapper.h"

#include "core/Enums.h"
#include "core/NrbfTypeName.h"
#include "core/RecordLayouts.h"

using nrbf::BinaryType;
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf::Value;

namespace {

// UPLOAD_STATE runs from NONE (0) to UPLOAD_COMPLETE (4); the upload screens index by it.
int32_t UploadState(int32_t s) {
    // An unknown state falls back to 0 instead of being clamped: 5 and -1 both become 0, not 4 and
    // 0.
    return s >= 0 && s <= 4 ? s : 0;
}

}  // namespace

// Keeps the low 32 bits of the stored value, so bits of all ones read as -1. A null pointer fails
// the tag check and throws as well.
int32_t RecordMapper::Int32(const Value* v) const {
    if (!IsPrimitive(v, PrimitiveType::Int32)) Bad("expected an int32");
    return static_cast<int32_t>(static_cast<int64_t>(v->bits));
}

bool RecordMapper::Bool(const Value* v) const {
    if (!IsPrimitive(v, PrimitiveType::Boolean)) Bad("expected a bool");
    return v->bits != 0;
}

// The stream stores a decimal as text, so it has to be parsed, and text that does not parse is a
// fault of its own.
Decimal RecordMapper::Dec(const Value* v) const {
    if (!IsPrimitive(v, PrimitiveType::Decimal)) Bad("expected a decimal");
    const auto d = Decimal::TryParse(g_.Text(*v));
    if (!d) Bad("unreadable decimal");
    return *d;
}

DateTime RecordMapper::Time(const Value* v) const {
    if (!IsPrimitive(v, PrimitiveType::DateTime)) Bad("expected a date-time");
    // Masking comes before the range check: with the kind bits left in, an ordinary time could
    // look far out of range.
    const auto ticks = static_cast<int64_t>(v->bits & nrbf::kDateTimeTicksMask);
    if (ticks > nrbf::kMaxDateTimeTicks) Bad("date-time out of range");
    return DateTime{ticks};  // the kind bits are dropped: the game keeps local wall-clock time
}

// Accepts text stored in place or a reference to a string object; an absent or null value gives
// the empty string and costs nothing.
std::string RecordMapper::String(const Value* v) {
    if (!v || v->IsNull()) return {};
    std::string_view text;
    if (IsPrimitive(v, PrimitiveType::String)) {
        text = g_.Text(*v);
    } else {
        const Object* o = g_.Resolve(*v);
        if (!o || o->kind != Object::Kind::String) Bad("expected a string");
        text = o->text;
    }
    // Tested before the subtraction because budget_ is unsigned and would wrap. Every copy counts,
    // even of a shared string: with 64 MiB to spend, a 1 MiB string can be read 64 times and the
    // 65th read throws.
    if (text.size() > budget_) Bad("strings too large");
    budget_ -= text.size();
    return std::string(text);
}

const Object& RecordMapper::ClassObject(const Value* v, std::string_view className) const {
    const Object* o = v ? g_.Resolve(*v) : nullptr;
    if (!o || o->kind != Object::Kind::Class || !nrbf::TypeNameMatches(g_.ClassOf(*o).name, className))
        Bad("unexpected class");
    return *o;
}

// Only the shape is checked here. The number may lie outside the enumeration, so callers must
// bring it into range.
int32_t RecordMapper::Enum(const Value* v, std::string_view className) const {
    return Int32(Member(ClassObject(v, className), "value__"));
}

const Object* RecordMapper::PrimitiveArray(const Value* v, PrimitiveType t) const {
    if (!v) Bad("missing array");
    if (v->IsNull()) return nullptr;
    const Object* a = g_.Resolve(*v);
    if (!a || a->kind != Object::Kind::Array || a->elementType.type != BinaryType::Primitive ||
        a->elementType.primitive != t)
        Bad("unexpected array");
    return a;
}

const Object* RecordMapper::RecordArray(const Value* v, std::string_view className) const {
    if (!v) Bad("missing array");
    if (v->IsNull()) return nullptr;
    const Object* a = g_.Resolve(*v);
    if (!a || a->kind != Object::Kind::Array) Bad("expected an array");
    const auto& t = a->elementType;
    const bool declared = (t.type == BinaryType::Class || t.type == BinaryType::SystemClass) &&
                          nrbf::TypeNameMatches(t.className, className);
    // An array declared as of object passes without its elements being looked at; Uploads and
    // Rewards check each one they read through ClassObject.
    if (!declared && t.type != BinaryType::Object) Bad("unexpected array element type");
    return a;
}

// An absent member and a null array both leave `out` as it was.
void RecordMapper::Ints(const Value* v, std::span<int32_t> out) const {
    if (!v) return;
    const Object* a = PrimitiveArray(v, PrimitiveType::Int32);
    if (!a) return;
    for (size_t i = 0; i < out.size() && i < a->values.size(); ++i)
        out[i] = static_cast<int32_t>(static_cast<int64_t>(a->values[i].bits));
}

// Does not check the element type, so `a` must come from PrimitiveArray with Boolean.
void RecordMapper::Bools(const Object& a, std::span<bool> out) const {
    for (size_t i = 0; i < out.size() && i < a.values.size(); ++i) out[i] = a.values[i].bits != 0;
}

RewardItem RecordMapper::Reward(const Object& o) {
    RewardItem r;
    if (const Value* v = Member(o, "reward")) {
        // A kind that does not exist would index the reward tables out of range.
        const int32_t kind = Enum(v, "REWARD");
        r.reward = kind >= ToInt(REWARD::NONE) && kind <= ToInt(REWARD::Costume) ? static_cast<REWARD>(kind)
                                                                                 : REWARD::NONE;
    }
    if (const Value* v = Member(o, "amount")) r.amount = Dec(v);
    if (const Value* v = Member(o, "msg")) r.msg = String(v);
    return r;
}

// `u` picks the overload and supplies the values kept for members the record lacks; Uploads passes
// a default record.
UploadYoutubeData RecordMapper::Upload(const Object& o, UploadYoutubeData u) {
    if (const Value* v = Member(o, "strTitle")) u.strTitle = String(v);
    if (const Value* v = Member(o, "nHits")) u.nHits = Int32(v);
    if (const Value* v = Member(o, "nRewardHits")) u.nRewardHits = Int32(v);
    if (const Value* v = Member(o, "strRegistrationDate")) u.strRegistrationDate = String(v);
    if (const Value* v = Member(o, "nTime")) u.nTime = Int32(v);
    if (const Value* v = Member(o, "nState")) u.nState = UploadState(Int32(v));
    return u;
}

UploadTwitchData RecordMapper::Upload(const Object& o, UploadTwitchData u) {
    if (const Value* v = Member(o, "strTitle")) u.strTitle = String(v);
    if (const Value* v = Member(o, "nHits")) u.nHits = Int32(v);
    if (const Value* v = Member(o, "nRewardHits")) u.nRewardHits = Int32(v);
    if (const Value* v = Member(o, "strCategory")) u.strCategory = String(v);
    if (const Value* v = Member(o, "strRegistrationDate")) u.strRegistrationDate = String(v);
    if (const Value* v = Member(o, "nLikeIt")) u.nLikeIt = Int32(v);
    if (const Value* v = Member(o, "nComment")) u.nComment = Int32(v);
    if (const Value* v = Member(o, "nState")) u.nState = UploadState(Int32(v));
    return u;
}

void RecordMapper::Rewards(const Object& a, int32_t count, std::vector<RewardItem>& out) {
    // indexes[k] is the array position of values[k]. With entries at positions 0, 2 and 5 and a
    // count of 3, the first two are taken and the loop stops at 5.
    for (size_t k = 0; k < a.indexes.size() && a.indexes[k] < count; ++k) {
        if (out.size() >= kMaxRewards) Bad("too many rewards");
        out.push_back(Reward(ClassObject(&a.values[k], "RewardItem")));
    }
}

// `v` must not be a null pointer; a null list value adds nothing. Entries are appended to `out`.
void RecordMapper::RewardList(const Value* v, std::vector<RewardItem>& out) {
    if (v->IsNull()) return;
    const Object* list = g_.Resolve(*v);
    if (!list || list->kind != Object::Kind::Class) Bad("expected a list");
    const auto arg = nrbf::SingleGenericArgument(g_.ClassOf(*list).name, RecordLayouts::kListName);
    if (!arg || !nrbf::TypeNameMatches(*arg, "RewardItem")) Bad("unexpected list class");
    const Value* items = Member(*list, "_items");
    const Value* size = Member(*list, "_size");
    if (!items || !size) Bad("list without items");
    const int32_t n = Int32(size);
    const Object* a = RecordArray(items, "RewardItem");
    // The item array is usually longer than the list: length 8 with _size 5 is fine, _size 9 is
    // not. A null item array is accepted only with _size 0.
    if (n < 0 || n > (a ? a->length : 0)) Bad("list size out of range");
    if (a) Rewards(*a, n, out);
}

std::string RecordMapper::TextBuilder(const Value* v) {
    if (v->IsNull()) return {};
    const Object* o = g_.Resolve(*v);
    // The name is compared exactly here, with no allowance for a different namespace.
    if (!o || o->kind != Object::Kind::Class || g_.ClassOf(*o).name != RecordLayouts::kStringBuilderName)
        Bad("expected a text builder");
    const Value* s = Member(*o, "m_StringValue");
    return s ? String(s) : std::string();
}
