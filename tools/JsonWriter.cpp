/*
 * Streams JSON to an ostream while keeping a stack of the containers still open. Before writing,
 * each value or key calls BeforeValue, which places the comma, line break and indentation
 * according to the top of that stack. Inside an object, the caller must write a Key before each
 * value, and every Begin needs its End. Texts and keys go through Quote.
 */
#include "tools/JsonWriter.h"

#include "platform/Utf8Decode.h"

namespace {

// Writes one code point as one to four UTF-8 bytes. For U+00E9, the upper bits give 0xC0 | 3 =
// 0xC3 and the low six give 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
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

}  // namespace

std::string JsonWriter::Quote(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    size_t pos = 0;
    // The loop relies on NextCodePoint to move pos forward.
    while (pos < text.size()) {
        // Decoding and re-encoding every code point (rather than copying bytes) is what keeps
        // overlong forms and stray bytes out of the output.
        const char32_t cp = platform::NextCodePoint(text, pos);
        switch (cp) {
            case U'"':
                out += "\\\"";
                break;
            case U'\\':
                out += "\\\\";
                break;
            case U'\b':
                out += "\\b";
                break;
            case U'\f':
                out += "\\f";
                break;
            case U'\n':
                out += "\\n";
                break;
            case U'\r':
                out += "\\r";
                break;
            case U'\t':
                out += "\\t";
                break;
            default:
                if (cp < 0x20 || cp == 0x7F) {
                    out += "\\u00";
                    out.push_back(kHex[cp >> 4]);
                    out.push_back(kHex[cp & 0xF]);
                } else {
                    AppendUtf8(out, cp);
                }
        }
    }
    out.push_back('"');
    return out;
}

void JsonWriter::NewLine() {
    out_ << '\n';
    for (size_t i = 0; i < stack_.size(); ++i) out_ << "  ";
}

void JsonWriter::BeforeValue() {
    // The value of a key stays on the key's line. Key has already placed the separator, so this
    // call just uses up the flag.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (stack_.empty()) return;
    Level& top = stack_.back();
    // The first element gets no comma. Compact arrays give [1, 2]; other containers break the line
    // after the comma.
    if (!top.empty) out_ << (top.compact ? ", " : ",");
    if (!top.compact) NewLine();
    top.empty = false;
}

void JsonWriter::BeginObject() {
    BeforeValue();
    out_ << '{';
    // Pushed after BeforeValue, so the separator is judged by the parent container. The new level
    // starts as empty through its default member value.
    stack_.push_back({true, false});
}

void JsonWriter::BeginArray(bool compact) {
    BeforeValue();
    out_ << '[';
    stack_.push_back({false, compact});
}

void JsonWriter::EndObject() {
    // EndArray picks the bracket from the level it pops, so one routine closes both kinds.
    EndArray();
}

void JsonWriter::EndArray() {
    if (stack_.empty()) return;
    const Level top = stack_.back();
    // Popped before NewLine, so the closing bracket lines up with the parent's depth. An empty
    // container skips the line break and prints as {} or [].
    stack_.pop_back();
    if (!top.empty && !top.compact) NewLine();
    out_ << (top.object ? '}' : ']');
}

void JsonWriter::Key(std::string_view key) {
    BeforeValue();
    out_ << Quote(key) << ": ";
    afterKey_ = true;
}

void JsonWriter::String(std::string_view text) {
    BeforeValue();
    out_ << Quote(text);
}

void JsonWriter::Int(int64_t value) {
    BeforeValue();
    out_ << value;
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ << (value ? "true" : "false");
}

void JsonWriter::Null() {
    BeforeValue();
    out_ << "null";
}
