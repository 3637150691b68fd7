#include "platform/sdl/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/Log.h"
#include "platform/Utf8Decode.h"
#include "platform/sdl/SurfacePixels.h"

namespace platform::sdl {
namespace {

// One character of each script the game writes in: a face must have them all.
constexpr char32_t kRequiredGlyphs[] = {U'A', U'가', U'あ', U'ア', U'漢'};

struct FaceFile {
    std::string path;
    int index = 0;
    bool realBold = false;
};

std::optional<FaceFile> FindFace(bool bold) {
    if (!FcInit()) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* required = FcCharSetCreate();
    for (char32_t c : kRequiredGlyphs) FcCharSetAddChar(required, static_cast<FcChar32>(c));
    FcPatternAddCharSet(pattern, FC_CHARSET, required);
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("ko"));
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Noto Sans CJK KR"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    std::optional<FaceFile> face;
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        FcCharSet* has = nullptr;
        int index = 0, weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        bool covers = FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch;
        for (char32_t c : kRequiredGlyphs) covers = covers && FcCharSetHasChar(has, static_cast<FcChar32>(c));
        if (covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            face = FaceFile{reinterpret_cast<const char*>(file), index, weight >= FC_WEIGHT_DEMIBOLD};
        FcPatternDestroy(match);
    }
    FcLangSetDestroy(langs);
    FcCharSetDestroy(required);
    FcPatternDestroy(pattern);
    return face;
}

// FreeType's library, which SDL_ttf shares between all faces, lets faces work side by side but
// must open and close them one at a time.
std::mutex& FaceLock() {
    static std::mutex lock;
    return lock;
}

struct FontCloser {
    void operator()(TTF_Font* f) const {
        std::lock_guard<std::mutex> lock(FaceLock());
        TTF_CloseFont(f);
    }
};

TTF_Font* OpenFace(const std::string& path, int pixelSize, int index) {
    std::lock_guard<std::mutex> lock(FaceLock());
    return TTF_OpenFontIndex(path.c_str(), pixelSize, index);
}

using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

// The size the faces are first opened at, before any text asks for one.
constexpr int kFirstPixelSize = 32;

}  // namespace

struct FontLibrary::Impl {
    bool ttfStarted = false;
    std::optional<FaceFile> regular, bold;
    // One open face for each of regular and bold, set to the size asked for: opening a face
    // reads and parses the font file (over a millisecond for the CJK collections), resizing it
    // costs next to nothing. Texts are cached as textures, so sizes seldom change back and forth.
    mutable std::array<FontPtr, 2> open;
    mutable std::array<int, 2> openSize{0, 0};
    // Both faces are opened on a thread of their own as the library is made: each open reads and
    // parses a font collection, over a millisecond, which the first frame with text would wait for.
    // Bold first: the screens' labels are nearly all bold. Each face is waited for on its own.
    std::thread opener;
    std::array<std::promise<void>, 2> openedPromise;
    std::array<std::shared_future<void>, 2> opened{openedPromise[0].get_future().share(),
                                                   openedPromise[1].get_future().share()};

    TTF_Font* Font(int pixelSize, bool wantBold) const {
        if (!regular) return nullptr;
        opened[wantBold ? 1 : 0].wait();
        return Open(pixelSize, wantBold);
    }

    // The face set to that size, opened if need be.
    TTF_Font* Open(int pixelSize, bool wantBold) const {
        pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
        const std::size_t slot = wantBold ? 1 : 0;
        FontPtr& font = open[slot];
        if (font && openSize[slot] == pixelSize) return font.get();
        if (font && TTF_SetFontSize(font.get(), pixelSize) == 0) {
            openSize[slot] = pixelSize;
            return font.get();
        }
        const FaceFile& face = wantBold && bold ? *bold : *regular;
        font.reset(OpenFace(face.path, pixelSize, face.index));
        openSize[slot] = 0;
        if (!font) {
            Log(std::string("font could not be opened: ") + face.path + " (" + TTF_GetError() + ")");
            return nullptr;
        }
        TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
        if (wantBold && !face.realBold) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
        openSize[slot] = pixelSize;
        return font.get();
    }
};

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {
    if (std::lock_guard<std::mutex> lock(FaceLock()); TTF_Init() != 0) {
        Log(std::string("text disabled, SDL_ttf failed: ") + TTF_GetError());
        return;
    }
    impl_->ttfStarted = true;
    impl_->regular = FindFace(false);
    impl_->bold = FindFace(true);
    // Only the file names are kept, so fontconfig can let go of its configuration now
    // (nothing else in the game uses it, and left alone it never frees it).
    FcFini();
    if (!impl_->regular) {
        impl_->bold.reset();
        Log("text disabled: no font with Hangul, kana, kanji and Latin glyphs (install fonts-noto-cjk)");
        return;
    }
    impl_->opener = std::thread([impl = impl_.get()] {
        for (const bool bold : {true, false}) {
            impl->Open(kFirstPixelSize, bold);
            impl->openedPromise[bold ? 1 : 0].set_value();
        }
    });
}

FontLibrary::~FontLibrary() {
    if (impl_->opener.joinable()) impl_->opener.join();
    for (FontPtr& f : impl_->open) f.reset();  // before TTF_Quit
    if (impl_->ttfStarted) {
        std::lock_guard<std::mutex> lock(FaceLock());
        TTF_Quit();
    }
}

bool FontLibrary::Ready() const { return impl_->regular.has_value(); }

std::string FontLibrary::FaceName(bool bold) const {
    const auto& face = bold && impl_->bold ? impl_->bold : impl_->regular;
    return face ? face->path + "#" + std::to_string(face->index) : std::string();
}

bool FontLibrary::HasGlyphs(const std::string& utf8) const {
    TTF_Font* font = impl_->Font(32, false);
    if (font == nullptr) return false;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = NextCodePoint(utf8, i);
        if (c == U' ' || c == U'\t' || c == 0x3000) continue;
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) return false;
    }
    return true;
}

int FontLibrary::Width(const std::string& utf8, int pixelSize, bool bold) const {
    TTF_Font* font = utf8.empty() ? nullptr : impl_->Font(pixelSize, bold);
    int w = 0, h = 0;
    if (font == nullptr || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

int FontLibrary::LineHeight(int pixelSize) const {
    TTF_Font* font = impl_->Font(pixelSize, false);
    return font ? TTF_FontHeight(font) : 0;
}

PixelImage FontLibrary::Render(const std::string& utf8, int pixelSize, bool bold) const {
    PixelImage image;
    TTF_Font* font = utf8.empty() ? nullptr : impl_->Font(pixelSize, bold);
    if (font == nullptr) return image;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return image;
    image = PixelsOf(rendered);
    SDL_FreeSurface(rendered);
    return image;
}

}  // namespace platform::sdl
