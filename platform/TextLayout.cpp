/*
 * Build splits the text into coloured runs, groups their characters into tokens by KindOf, and
 * hands each measured token to Builder, which places it on the current line or starts a new one.
 * Tokens may span runs, so a colour change inside a word is no place to break. Pieces are views
 * into the runs, which therefore have to stay alive and unmoved until the last token is placed.
 * Finish comes last, because it moves the result out.
 */
#include "platform/TextLayout.h"

#include <algorithm>

#include "platform/ColorMarkup.h"
#include "platform/HeadlessTextMetrics.h"
#include "platform/Utf8Decode.h"

namespace platform {
namespace {

// Katakana runs are words of their own: a loanword such as ショップ is not broken inside.
enum class TokenKind { Word, Space, Wide, Katakana, Break };

struct Piece {
    std::string_view text;
    Color color;
    float width = 0;
};

// The unit that Place puts on a line whole, unless it is wider than the line. A word with a colour
// change inside has a piece for each colour.
struct Token {
    TokenKind kind = TokenKind::Word;
    std::vector<Piece> pieces;
    float width = 0;
    bool closing = false;  // punctuation that must not start a line
};

bool IsClosingPunctuation(char32_t c) {
    switch (c) {
        case U'、': case U'。': case U'，': case U'．': case U'！': case U'？': case U'」': case U'』':
        case U'）': case U'】': case U'〉': case U'》': case U'ー': case U'ッ': case U'っ': case U'ゃ':
        case U'ゅ': case U'ょ': case U'ァ': case U'ィ': case U'ゥ': case U'ェ': case U'ォ': case U'ャ':
        case U'ュ': case U'ョ': case U'…': case U'～':
            return true;
        default:
            return false;
    }
}

// The order of the tests matters: the ideographic space, katakana and Hangul are settled before
// IsWide is asked, so its answer cannot turn them into single wide characters.
TokenKind KindOf(char32_t c) {
    if (c == U'\n') return TokenKind::Break;
    if (c == U' ' || c == U'\t' || c == 0x3000) return TokenKind::Space;
    if ((c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC || (c >= 0xFF66 && c <= 0xFF9F)) return TokenKind::Katakana;
    // Korean wraps between words, at the spaces, as Korean readers expect; a Hangul word wider
    // than the line is still cut by syllables.
    if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F))
        return TokenKind::Word;
    if (HeadlessTextMetrics::IsWide(c)) return TokenKind::Wide;
    return TokenKind::Word;
}

// Keeps references to the options and metrics, so both must outlive it. x_ is the pen position and
// inkWidth_ the pen position after the last token that was not a space.
class Builder {
public:
    Builder(const TextLayoutOptions& o, const TextMetrics& m) : opt_(o), metrics_(m) {
        out_.lineHeight = m.LineHeight(o.fontSize);
        NewLine();
        // Set after NewLine, which clears it; the same order is needed at a break in Place.
        explicitStart_ = true;
    }

    float Measure(std::string_view s) const { return metrics_.Width(std::string(s), opt_.fontSize, opt_.bold); }

    void Place(const Token& t) {
        switch (t.kind) {
            case TokenKind::Break:
                NewLine();
                explicitStart_ = true;
                return;
            case TokenKind::Space:
                // Spaces at the start of a wrapped line vanish; at the end of one they do not count.
                if (lineEmpty_ && !explicitStart_) return;
                // Spaces get no width check. They may run past maxWidth, and the next word then
                // wraps.
                AddPieces(t);
                return;
            case TokenKind::Word:
            case TokenKind::Wide:
            case TokenKind::Katakana:
                break;
        }
        const bool wrap = opt_.maxWidth > 0;
        // With maxWidth 100 and the pen at 80, a token 30 wide wraps and one 20 wide stays.
        // Closing punctuation stays even when it sticks out, so it never begins a wrapped line.
        if (wrap && !lineEmpty_ && x_ + t.width > opt_.maxWidth && !t.closing) NewLine();
        // Tested after the wrap above, so a long word gets a fresh line before it is cut. Wide
        // tokens are a single character and cannot be cut further.
        if (wrap && lineEmpty_ && t.width > opt_.maxWidth &&
            (t.kind == TokenKind::Word || t.kind == TokenKind::Katakana)) {
            PlaceByCharacters(t);
            return;
        }
        AddPieces(t);
    }

    TextLayout Finish() {
        FlushLine();
        float y = 0;
        for (std::size_t i = 0; i < out_.lines.size(); ++i) {
            const float bottom = y + out_.lineHeight;
            // The first line stays however small maxHeight is, and the 0.01 absorbs float
            // rounding. With line height 40, spacing 10 and maxHeight 90, the lines end at 40, 90
            // and 140, so the third is dropped.
            if (opt_.maxHeight > 0 && i > 0 && bottom > opt_.maxHeight + 0.01f) {
                out_.lines.resize(i);
                out_.clipped = true;
                break;
            }
            out_.lines[i].y = y;
            y = bottom + opt_.spacingY;
        }
        const float n = static_cast<float>(out_.lines.size());
        // Spacing counts between lines only: two lines of 40 with spacing 10 make 90.
        out_.height = n > 0 ? n * out_.lineHeight + (n - 1) * opt_.spacingY : 0;
        out_.width = 0;
        for (const TextLine& l : out_.lines) out_.width = std::max(out_.width, l.width);
        // One empty line is no text at all.
        if (out_.lines.size() == 1 && out_.lines[0].segments.empty()) {
            out_.lines.clear();
            out_.height = 0;
        }
        // A member is not moved on return by itself, so the move is spelled out. The builder is
        // spent afterwards.
        return std::move(out_);
    }

private:
    void AddPieces(const Token& t) {
        for (const Piece& p : t.pieces) AddPiece(p.text, p.color, p.width);
        // Spaces leave both fields alone, so a line of nothing but spaces has width 0.
        if (t.kind != TokenKind::Space) {
            lineEmpty_ = false;
            inkWidth_ = x_;
        }
    }

    void AddPiece(std::string_view text, Color color, float width) {
        TextLine& line = current_;
        // Neighbours of one colour join into one segment, which keeps the x of its first piece.
        if (!line.segments.empty() && line.segments.back().color == color) {
            line.segments.back().utf8.append(text);
            line.segments.back().width += width;
        } else {
            line.segments.push_back({std::string(text), color, x_, width});
        }
        x_ += width;
    }

    void PlaceByCharacters(const Token& t) {
        out_.wordCut = true;
        for (const Piece& p : t.pieces) {
            for (std::size_t i = 0; i < p.text.size();) {
                const std::size_t start = i;
                NextCodePoint(p.text, i);
                const std::string_view ch = p.text.substr(start, i - start);
                const float w = Measure(ch);
                // An empty line takes a character even when it is wider than maxWidth, so every
                // pass places one and no blank lines pile up.
                if (!lineEmpty_ && x_ + w > opt_.maxWidth) NewLine();
                AddPiece(ch, p.color, w);
                lineEmpty_ = false;
                inkWidth_ = x_;
            }
        }
    }

    void FlushLine() {
        // Trailing spaces do not widen the line.
        current_.width = inkWidth_;
        out_.lines.push_back(std::move(current_));
        current_ = TextLine{};
    }

    void NewLine() {
        // The constructor's call has no line to flush yet; without this test each layout would
        // begin with an extra empty line.
        if (started_) FlushLine();
        started_ = true;
        x_ = 0;
        inkWidth_ = 0;
        lineEmpty_ = true;
        explicitStart_ = false;
    }

    const TextLayoutOptions& opt_;
    const TextMetrics& metrics_;
    TextLayout out_;
    TextLine current_;
    float x_ = 0, inkWidth_ = 0;
    bool lineEmpty_ = true;
    bool explicitStart_ = true;  // the first line and lines after a break keep leading spaces
    bool started_ = false;
};

}  // namespace

TextLayout TextLayout::Build(std::string_view text, const TextLayoutOptions& options, const TextMetrics& metrics) {
    std::vector<ColorRun> runs;
    if (options.markup)
        runs = ParseColorMarkup(text, options.base);
    else if (!text.empty())
        runs.push_back({std::string(text), options.base});

    Builder builder(options, metrics);
    Token token;
    // Measures each piece once it is complete, places the token and resets it. Does nothing before
    // the first character, when no token has been started.
    auto flush = [&] {
        if (token.pieces.empty()) return;
        for (Piece& p : token.pieces) {
            p.width = token.kind == TokenKind::Break ? 0 : builder.Measure(p.text);
            token.width += p.width;
        }
        builder.Place(token);
        token = Token{};
    };
    for (const ColorRun& run : runs) {
        const std::string_view s = run.text;
        for (std::size_t i = 0; i < s.size();) {
            const std::size_t start = i;
            const char32_t cp = NextCodePoint(s, i);
            if (cp == U'\r') continue;  // "\r\n" is one break
            const TokenKind kind = KindOf(cp);
            // Words and runs of spaces grow; wide characters and breaks stand alone.
            const bool extends = !token.pieces.empty() && token.kind == kind &&
                                 (kind == TokenKind::Word || kind == TokenKind::Space || kind == TokenKind::Katakana);
            if (!extends) {
                flush();
                token.kind = kind;
                token.closing = kind == TokenKind::Wide && IsClosingPunctuation(cp);
            }
            const std::string_view ch = s.substr(start, i - start);
            // A piece grows by lengthening its view, which works only if the new bytes follow
            // directly. A skipped '\r' leaves a gap, so "a\rb" is one word of two pieces.
            if (!token.pieces.empty() && token.pieces.back().color == run.color &&
                token.pieces.back().text.data() + token.pieces.back().text.size() == ch.data())
                token.pieces.back().text = std::string_view(token.pieces.back().text.data(), token.pieces.back().text.size() + ch.size());
            else
                token.pieces.push_back({ch, run.color, 0});
        }
    }
    // Tokens are placed when the next one starts, so the last one needs this call.
    flush();
    return builder.Finish();
}

}  // namespace platform
