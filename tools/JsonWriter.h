#pragma once
// A small streaming JSON writer for the tool's output. Every text is escaped so the output is
// valid JSON whatever bytes the saved data holds: malformed UTF-8 becomes U+FFFD.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}

    void BeginObject();
    void EndObject();
    // A compact array puts its elements on one line (lists of numbers read better that way).
    void BeginArray(bool compact = false);
    void EndArray();
    void Key(std::string_view key);

    void String(std::string_view text);
    void Int(int64_t value);
    void Bool(bool value);
    void Null();

    // The JSON string literal of text, quotes included.
    static std::string Quote(std::string_view text);

private:
    struct Level {
        bool object;
        bool compact;
        bool empty = true;
    };
    void BeforeValue();
    void NewLine();

    std::ostream& out_;
    std::vector<Level> stack_;
    bool afterKey_ = false;
};
