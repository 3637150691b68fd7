/*
 * Turns JSON text into a tree of Json nodes by recursive descent. Parse puts one cursor at the
 * start of the text, and Value looks at the next byte and hands over to the reader for that kind
 * of value; Object and Array call back into Value for what they contain. The readers share the
 * cursor, return false at the first byte they can't accept, and do not rewind, so a failure
 * anywhere ends the whole parse. Callers then walk the tree with Find and the two index operators.
 */
#pragma once
// A strict JSON reader for checking the tool's output: it accepts only what the JSON grammar
// allows (no raw control characters in strings, no stray bytes outside UTF-8, nothing after the
// value), so a writer fault shows as a parse failure rather than a lenient misread.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One node of the tree. The type says which of the other fields carry the value; the rest keep
// their defaults, so reading text from a Number gives an empty string.
struct Json {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    // Kept as text so that no digits are lost to a floating-point conversion; Int converts on
    // demand.
    std::string number;  // as written
    std::string text;
    std::vector<Json> items;
    // Stays empty for array items and for the root value.
    std::string key;             // the name of an object's member
    std::vector<Json> members;  // an object's members, in order written (a vector of pairs holding
                                // Json would not build with clang 14 and libstdc++)

    const Json* Find(std::string_view name) const;
    const Json& operator[](std::string_view key) const;
    const Json& operator[](size_t i) const;
    // stoll throws on an empty string, so calling this on a missing member or a non-number throws.
    // It also stops at the first character that is not part of an integer: "12.5" gives 12.
    int64_t Int() const { return std::stoll(number); }
};

// With duplicate names the first one written wins. The pointer leads into members, so it is good
// only while this node lives and its members are not changed.
inline const Json* Json::Find(std::string_view name) const {
    for (const Json& m : members)
        if (m.key == name) return &m;
    return nullptr;
}
// A missing name gives a shared Null node instead of a failure, so lookups can be chained, as in
// doc["keys"]["X"]; absent and null then look alike.
inline const Json& Json::operator[](std::string_view key) const {
    static const Json none;
    const Json* v = Find(key);
    return v ? *v : none;
}
// Counts array items, not object members, and falls back to a shared Null node past the end.
inline const Json& Json::operator[](size_t i) const {
    static const Json none;
    return i < items.size() ? items[i] : none;
}

class JsonParser {
public:
    // nullopt when text is not exactly one valid JSON value (surrounding blanks allowed).
    static std::optional<Json> Parse(std::string_view text) {
        JsonParser p(text);
        Json v;
        p.Blank();
        if (!p.Value(v, 0)) return std::nullopt;
        p.Blank();
        // Anything left over makes the text invalid: for "1 2" the cursor stops at 2 while the
        // size is 3.
        if (p.pos_ != text.size()) return std::nullopt;
        return v;
    }

private:
    explicit JsonParser(std::string_view t) : t_(t) {}

    // Expects the cursor on the first byte of the value, with blanks already skipped. On failure v
    // may be half filled; Parse drops it.
    bool Value(Json& v, int depth) {
        // Bounds the recursion, and so the stack. The root is at depth 0, so 65 nested arrays
        // parse and a 66th level fails.
        if (depth > 64 || pos_ >= t_.size()) return false;
        const char c = t_[pos_];
        if (c == '{') return Object(v, depth);
        if (c == '[') return Array(v, depth);
        if (c == '"') {
            v.type = Json::Type::String;
            return String(v.text);
        }
        if (Word("true")) return v.type = Json::Type::Bool, v.boolean = true, true;
        if (Word("false")) return v.type = Json::Type::Bool, v.boolean = false, true;
        if (Word("null")) return v.type = Json::Type::Null, true;
        // Whatever is left must be a number; Number rejects a first byte that is neither a minus
        // nor a digit.
        return Number(v);
    }
    bool Object(Json& v, int depth) {
        v.type = Json::Type::Object;
        ++pos_;
        Blank();
        // An empty object is accepted only here. After a comma the loop insists on another key, so
        // {"a":1,} fails.
        if (Eat('}')) return true;
        while (true) {
            Blank();
            std::string key;
            // String steps over its first byte without looking at it, so the quote has to be
            // checked before the call.
            if (pos_ >= t_.size() || t_[pos_] != '"' || !String(key)) return false;
            Blank();
            if (!Eat(':')) return false;
            Blank();
            Json member;
            if (!Value(member, depth + 1)) return false;
            member.key = std::move(key);
            v.members.push_back(std::move(member));
            Blank();
            if (Eat('}')) return true;
            if (!Eat(',')) return false;
        }
    }
    bool Array(Json& v, int depth) {
        v.type = Json::Type::Array;
        ++pos_;
        Blank();
        if (Eat(']')) return true;
        while (true) {
            Blank();
            Json item;
            if (!Value(item, depth + 1)) return false;
            v.items.push_back(std::move(item));
            Blank();
            if (Eat(']')) return true;
            if (!Eat(',')) return false;
        }
    }
    bool Number(Json& v) {
        const size_t start = pos_;
        Eat('-');
        if (pos_ >= t_.size()) return false;
        // A leading zero stands alone: "012" reads as 0 and leaves the cursor on the 1, which the
        // caller then rejects.
        if (t_[pos_] == '0') {
            ++pos_;
        } else if (!Digits()) {
            return false;
        }
        if (Eat('.') && !Digits()) return false;
        if (pos_ < t_.size() && (t_[pos_] == 'e' || t_[pos_] == 'E')) {
            ++pos_;
            // Takes at most one sign, so "1e+-5" fails for lack of digits.
            if (!Eat('+')) Eat('-');
            if (!Digits()) return false;
        }
        v.type = Json::Type::Number;
        v.number = std::string(t_.substr(start, pos_ - start));
        return true;
    }
    bool Digits() {
        const size_t start = pos_;
        while (pos_ < t_.size() && t_[pos_] >= '0' && t_[pos_] <= '9') ++pos_;
        return pos_ > start;
    }
    // Encodes cp in one to four bytes, six bits in each trailing byte: 0x20AC becomes E2 82 AC.
    // The caller has already ruled out lone surrogates.
    static void Utf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    bool Hex4(uint32_t& out) {
        if (pos_ + 4 > t_.size()) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = t_[pos_++];
            out <<= 4;
            if (c >= '0' && c <= '9')
                out |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                out |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                out |= static_cast<uint32_t>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }
    // One well-formed UTF-8 sequence (shortest form, no surrogates, at most U+10FFFF).
    bool RawCodePoint(std::string& out) {
        const auto b0 = static_cast<unsigned char>(t_[pos_]);
        // n is the number of bytes that must follow the lead byte. C0 and C1 could only start an
        // overlong form, and F5 upwards lies beyond U+10FFFF, so they get -1.
        int n = b0 < 0x80                 ? 0
                : b0 >= 0xC2 && b0 < 0xE0 ? 1
                : b0 >= 0xE0 && b0 < 0xF0 ? 2
                : b0 >= 0xF0 && b0 < 0xF5 ? 3
                                          : -1;
        if (n < 0 || pos_ + static_cast<size_t>(n) >= t_.size()) return false;
        uint32_t cp = n == 0 ? b0 : n == 1 ? (b0 & 0x1Fu) : n == 2 ? (b0 & 0x0Fu) : (b0 & 0x07u);
        for (int k = 1; k <= n; ++k) {
            const auto b = static_cast<unsigned char>(t_[pos_ + static_cast<size_t>(k)]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3Fu);
        }
        // The lead byte alone does not exclude these: ED A0 80 decodes to 0xD800, a surrogate.
        // Two-byte forms need no check, as C2 80 is already 0x80.
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        out.append(t_.substr(pos_, static_cast<size_t>(n) + 1));
        pos_ += static_cast<size_t>(n) + 1;
        return true;
    }
    bool String(std::string& out) {
        ++pos_;  // opening quote
        while (pos_ < t_.size()) {
            const auto c = static_cast<unsigned char>(t_[pos_]);
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c < 0x20) return false;
            if (c != '\\') {
                if (!RawCodePoint(out)) return false;
                continue;
            }
            if (++pos_ >= t_.size()) return false;
            const char e = t_[pos_++];
            switch (e) {
                case '"':
                    out.push_back('"');
                    break;
                case '\\':
                    out.push_back('\\');
                    break;
                case '/':
                    out.push_back('/');
                    break;
                case 'b':
                    out.push_back('\b');
                    break;
                case 'f':
                    out.push_back('\f');
                    break;
                case 'n':
                    out.push_back('\n');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                case 'u': {
                    uint32_t cp = 0;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        uint32_t lo = 0;
                        if (!Eat('\\') || !Eat('u') || !Hex4(lo) || lo < 0xDC00 || lo > 0xDFFF) return false;
                        // Each half carries ten bits: D83C and DFA5 give 0x10000 + 0xF000 + 0x3A5
                        // = 0x1F3A5.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return false;
                    }
                    Utf8(out, cp);
                    break;
                }
                default:
                    return false;
            }
        }
        return false;
    }
    bool Word(std::string_view w) {
        // substr clamps at the end of the text, so a cut word such as "tru" compares unequal; it
        // would throw if the cursor were past the end, which Value has ruled out.
        if (t_.substr(pos_, w.size()) != w) return false;
        pos_ += w.size();
        return true;
    }
    // Leaves the cursor alone on a mismatch, which lets callers try optional parts such as a sign
    // or a fraction.
    bool Eat(char c) {
        if (pos_ < t_.size() && t_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void Blank() {
        while (pos_ < t_.size() &&
               (t_[pos_] == ' ' || t_[pos_] == '\n' || t_[pos_] == '\r' || t_[pos_] == '\t'))
            ++pos_;
    }

    // A view, so the text must outlive the parser; the Json result holds copies and does not
    // depend on it.
    std::string_view t_;
    size_t pos_ = 0;
};
