#include "platform/sdl/DrawListRenderer.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <numbers>
#include <thread>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "platform/sdl/BandHandoff.h"
#include "platform/sdl/DirectPixels.h"
#include "platform/sdl/PixelBlend.h"
#include "platform/sdl/RoundedCorners.h"
#include "platform/sdl/RunSpread.h"
#include "platform/sdl/ShaderPixels.h"
#include "platform/sdl/SpriteClip.h"
#include "platform/sdl/SpriteFill.h"
#include "platform/sdl/SpriteTurn.h"
#include "platform/sdl/TextBatch.h"

namespace platform::sdl {

namespace {

// Marks textures whose every pixel is opaque.
constexpr char kOpaqueTexture = 0;

// Coordinates past this many design units are garbage from a broken layout; SDL would turn
// them into out-of-range integers.
constexpr float kMaxCoordinate = 1e6f;

bool Sane(float v) { return std::isfinite(v) && std::fabs(v) < kMaxCoordinate; }
bool Sane(const Rect& r) { return Sane(r.x) && Sane(r.y) && Sane(r.w) && Sane(r.h); }

bool Sane(const DrawCommand& command) {
    if (auto* c = std::get_if<DrawRect>(&command)) return Sane(c->rect) && Sane(c->cornerRadius);
    if (auto* c = std::get_if<DrawSprite>(&command)) return Sane(c->rect) && Sane(c->rotationDeg);
    if (auto* c = std::get_if<DrawText>(&command)) return Sane(c->x) && Sane(c->y) && Sane(c->size);
    if (auto* c = std::get_if<PushClip>(&command)) return Sane(c->rect);
    return true;
}

SDL_Rect PixelRect(float x, float y, float w, float h) {
    const int x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y));
    const int x1 = static_cast<int>(std::lround(x + w)), y1 = static_cast<int>(std::lround(y + h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Color ToSdl(Color c) { return {c.r, c.g, c.b, c.a}; }

// Decimal digits onto the end of s, as std::to_string would write them, without a temporary.
void AppendInt(std::string& s, int v) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    s.append(digits, end);
}

// The half-octave step of the natural size a sprite drawn `need` times its natural size is
// rasterized at. A size a hair over a step (900.00006 pixels of 1800-unit art at half scale,
// float noise from the transforms) keeps that step: rounding it up would rasterize twice the
// pixels and then scale them down on every draw.
int RasterStep(float need) {
    constexpr float kSlack = 1e-3f;  // in steps: at most 0.035 % smaller than drawn
    return std::clamp(static_cast<int>(std::ceil(2.0f * std::log2(std::max(need, 1e-6f)) - kSlack)), -24, 24);
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, SpriteLibrary& sprites, const FontLibrary& fonts)
    : renderer_(renderer), sprites_(sprites), fonts_(fonts) {
    SDL_RendererInfo info{};
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

DrawListRenderer::~DrawListRenderer() { DropTextures(); }

void DrawListRenderer::DropTextures() {
    spriteTextures_.Clear();
    partialRasters_.Clear();
    textTextures_.Clear();
    placeholder_.reset();
}

RenderStats DrawListRenderer::Stats() const {
    return {spriteTextures_.Stats(), textTextures_.Stats(), drawn_, skipped_, stretched_, blitted_};
}

void DrawListRenderer::Draw(const DrawList& frame, int targetWidth, int targetHeight) {
    drawn_ = skipped_ = stretched_ = blitted_ = 0;
    box_ = Letterbox::Fit(static_cast<float>(targetWidth), static_cast<float>(targetHeight));
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_Rect base = PixelRect(box_.x, box_.y, box_.w, box_.h);
    // A software target clears only where the box leaves room for bars: the box's fill covers the rest.
    if (!software_ || base.x > 0 || base.y > 0 || base.x + base.w < targetWidth || base.y + base.h < targetHeight ||
        base.w <= 0 || base.h <= 0) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    if (base.w <= 0 || base.h <= 0) return;
    SDL_SetRenderDrawColor(renderer_, frame.clear.r, frame.clear.g, frame.clear.b, frame.clear.a);
    SDL_RenderFillRect(renderer_, &base);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    clips_.assign(1, ClipState{base, false});
    ApplyClip();
    TakeBackgroundRasters();
    WarmSprites(frame);
    PrepareSprites(frame);
    for (const DrawCommand& command : frame.commands) {
        if (!Sane(command)) {
            ++skipped_;
            // A broken clip still pairs with its pop; it just shows nothing.
            if (std::holds_alternative<PushClip>(command)) clips_.push_back(ClipState{{}, true});
            continue;
        }
        if (auto* push = std::get_if<PushClip>(&command)) {
            PushClipCommand(push->rect);
            continue;
        }
        if (std::holds_alternative<PopClip>(command)) {
            PopClipCommand();
            continue;
        }
        if (clips_.back().empty) {
            ++skipped_;
            continue;
        }
        if (auto* r = std::get_if<DrawRect>(&command))
            DrawRectCommand(*r);
        else if (auto* s = std::get_if<DrawSprite>(&command))
            DrawSpriteCommand(*s);
        else if (auto* t = std::get_if<DrawText>(&command))
            DrawTextCommand(*t);
    }
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

SDL_FRect DrawListRenderer::ToTarget(const Rect& r) const {
    return {box_.x + r.x * box_.scale, box_.y + r.y * box_.scale, r.w * box_.scale, r.h * box_.scale};
}

void DrawListRenderer::ApplyClip() {
    if (!clips_.back().empty) SDL_RenderSetClipRect(renderer_, &clips_.back().rect);
}

DrawListRenderer::ClipState DrawListRenderer::Clipped(const ClipState& outer, const Rect& r) const {
    const SDL_FRect t = ToTarget(r);
    ClipState next;
    const SDL_Rect wanted = PixelRect(t.x, t.y, t.w, t.h);
    next.empty = outer.empty || !SDL_IntersectRect(&outer.rect, &wanted, &next.rect);
    return next;
}

void DrawListRenderer::PushClipCommand(const Rect& r) {
    clips_.push_back(Clipped(clips_.back(), r));
    ApplyClip();
}

void DrawListRenderer::PopClipCommand() {
    // An unmatched pop must not lift the letterbox clip.
    if (clips_.size() > 1) clips_.pop_back();
    ApplyClip();
}

void DrawListRenderer::DrawRectCommand(const DrawRect& c) {
    const SDL_FRect r = ToTarget(c.rect);
    if (!(r.w > 0) || !(r.h > 0) || c.color.a == 0) {
        ++skipped_;
        return;
    }
    ++drawn_;
    const float radius = std::min({c.cornerRadius * box_.scale, r.w * 0.5f, r.h * 0.5f});
    if (!(radius >= 0.5f))
        RoundedCorners::Fill(renderer_, r, c.color);
    else
        RoundedCorners::Draw(renderer_, PixelRect(r.x, r.y, r.w, r.h), radius, c.color, vertices_, indices_);
}

TexturePtr DrawListRenderer::BlankTexture(int width, int height) const {
    // A software renderer's streaming texture can be locked to read its pixels for a stretch
    // into the target; the two kinds draw alike.
    const int access = software_ && target_ != nullptr ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, width, height));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

TexturePtr DrawListRenderer::MakeTexture(const PixelImage& image, int knownOpaque) const {
    if (image.Empty()) return nullptr;
    // A software target reads a streaming texture's pixels to draw it in; the two kinds draw alike.
    const int access = software_ && target_ != nullptr ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, image.width, image.height));
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture.get(), nullptr, image.argb.data(), image.width * 4);
    // Art without a single see-through pixel (room walls, floors) may be copied instead of blended.
    const bool opaque = knownOpaque >= 0 ? knownOpaque != 0 : Opaque(image);
    if (opaque) SDL_SetTextureUserData(texture.get(), const_cast<char*>(&kOpaqueTexture));
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

SDL_Texture* DrawListRenderer::Placeholder() {
    if (!placeholder_) {
        PixelImage checker;
        checker.width = checker.height = 8;
        checker.argb.resize(64);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                checker.argb[static_cast<std::size_t>(y * 8 + x)] = ((x / 2 + y / 2) % 2 == 0) ? 0xFFFF00FFu : 0xFF200020u;
        placeholder_ = MakeTexture(checker);
        if (placeholder_) SDL_SetTextureScaleMode(placeholder_.get(), SDL_ScaleModeNearest);
    }
    return placeholder_.get();
}

bool DrawListRenderer::SpriteRaster(const std::string& name, float pixelW, float pixelH, SpriteShader shader,
                                    std::string* key, int* rasterW, int* rasterH, int* step) {
    const std::optional<SvgSize> natural = sprites_.NaturalSize(name);
    if (!natural || !(natural->width > 0) || !(natural->height > 0)) return false;
    // Rasters come in half-octave steps of the natural size, so a scale tween reuses a few
    // textures instead of rasterizing every frame.
    const int at = RasterStep(std::max(pixelW / natural->width, pixelH / natural->height));
    if (step) *step = at;
    return SpriteRasterAt(name, at, shader, key, rasterW, rasterH);
}

namespace {

int RasterSide(float natural, int step) {
    const float v = natural * std::exp2(static_cast<float>(step) * 0.5f);
    return static_cast<int>(std::clamp(std::ceil(v), 1.0f, static_cast<float>(SpriteLibrary::kMaxRasterSide)));
}

}  // namespace

bool DrawListRenderer::SpriteRasterAt(const std::string& name, int step, SpriteShader shader, std::string* key,
                                      int* rasterW, int* rasterH) {
    const std::optional<SvgSize> natural = sprites_.NaturalSize(name);
    if (!natural || !(natural->width > 0) || !(natural->height > 0)) return false;
    key->assign(name).append(1, '#');
    AppendInt(*key, step);
    if (ConvertsPixels(shader)) key->append(shader == SpriteShader::Grayscale ? "#grey" : "#silhouette");
    *rasterW = RasterSide(natural->width, step);
    *rasterH = RasterSide(natural->height, step);
    return true;
}

void DrawListRenderer::SetBackgroundRasters(bool on) {
    if (!on) {
        background_.reset();
    } else if (!background_) {
        // Two threads: a camera switch needs the room's few big rasters, and the frame's own
        // sprite threads must keep cores to themselves.
        background_ = std::make_unique<RasterQueue>(2);
    }
}

void DrawListRenderer::SetTargetSurface(SDL_Surface* target) {
    if (target != target_) DropTextures();  // textures made for the other kind of drawing
    target_ = software_ && target != nullptr && target->format->format == SDL_PIXELFORMAT_ARGB8888 ? target : nullptr;
    // The blend checks itself against SDL once, here rather than in a first frame.
    if (target_ != nullptr) PixelBlend::Handles(SDL_BLENDMODE_BLEND, {});
}

bool DrawListRenderer::StretchIntoTarget(SDL_Texture* texture, const SoftRaster* soft, int tw, int th, const SDL_Rect& src,
                                         const SDL_FRect& dst, SDL_BlendMode blend, Color tint) {
    if (target_ == nullptr) return false;
    const SDL_Rect& clip = clips_.back().rect;
    if (static_cast<int>(dst.w) == src.w && static_cast<int>(dst.h) == src.h) {
        // Drawn at its own size: SDL blits it, blending as it blends a scaled draw's scratch picture.
        const int blitted =
            DirectPixels::Blit(renderer_, target_, clip, soft ? nullptr : texture, soft ? soft->Pixels() : DirectPixels::Locked{},
                               tw, th, src, static_cast<int>(dst.x), static_cast<int>(dst.y), blend, tint);
        if (blitted > 0) ++blitted_;
        return blitted >= 0;
    }
    const int drawn =
        soft != nullptr
            ? DirectPixels::Stretch(renderer_, target_, clip, soft->Pixels(), tw, th, src, dst, blend, tint, scratch_)
            : DirectPixels::Stretch(renderer_, target_, clip, texture, tw, th, src, dst, blend, tint, scratch_);
    if (drawn > 0) ++stretched_;
    return drawn >= 0;
}

void DrawListRenderer::WaitForBackgroundRasters() {
    if (background_) background_->WaitIdle();
}

void DrawListRenderer::TakeBackgroundRasters() {
    if (!background_) return;
    for (RasterQueue::Done& d : background_->TakeDone()) {
        // A frame that could not wait made it already (unless only the bands it showed).
        if (CachedSprite* t = spriteTextures_.Peek(d.key); t != nullptr && !partialRasters_.Find(d.key, t->Identity())) continue;
        partialRasters_.Forget(d.key);
        const std::size_t cost = std::max<std::size_t>(1, d.image.argb.size());
        spriteTextures_.Insert(std::move(d.key), CachedSprite{MakeTexture(d.image), nullptr}, cost);
    }
}

void DrawListRenderer::WarmSprites(const DrawList& frame) {
    if (!background_) return;
    std::string key;
    for (const std::string& name : frame.warmSprites) {
        int w = 0, h = 0;
        const int step = RasterStep(box_.scale);
        if (!SpriteRasterAt(name, step, SpriteShader::None, &key, &w, &h) || spriteTextures_.Contains(key)) continue;
        background_->Push(key, [lib = &sprites_, name, w, h] { return lib->RasterizeKnown(name, w, h); });
    }
}

SDL_Texture* DrawListRenderer::StandIn(const std::string& name, int step, SpriteShader shader, int deg, bool flipX,
                                       bool flipY, int* rasterW, int* rasterH) {
    std::string key;
    // Nearest first, the sharper one first at equal distance.
    constexpr int kFarthest = 6;
    for (int d = 1; d <= kFarthest; ++d) {
        for (const int at : {step + d, step - d}) {
            const bool known = deg != 0 ? TurnedRasterAt(name, at, deg, flipX, flipY, &key, rasterW, rasterH)
                                        : SpriteRasterAt(name, at, shader, &key, rasterW, rasterH);
            if (!known) return nullptr;
            if (!spriteTextures_.Contains(key)) continue;
            // A raster with bands still missing could show holes where this draw needs rows.
            // Only a texture can be drawn scaled by the renderer.
            if (CachedSprite* t = spriteTextures_.Find(key); t != nullptr && t->texture && !partialRasters_.Find(key, t->Identity()))
                return t->texture.get();
        }
    }
    return nullptr;
}

bool DrawListRenderer::MadeInBackground(const std::string& key, const std::string& name, int step, SpriteShader shader,
                                        int deg, bool flipX, bool flipY, int rasterW, int rasterH) {
    if (!background_ || rasterW * rasterH < kBandedPixels) return false;
    int w = 0, h = 0;
    if (background_->Pending(key)) return StandIn(name, step, shader, deg, flipX, flipY, &w, &h) != nullptr;
    if (StandIn(name, step, shader, deg, flipX, flipY, &w, &h) == nullptr) return false;
    background_->Push(key, [lib = &sprites_, name, rasterW, rasterH, shader, deg, flipX, flipY] {
        PixelImage image = lib->RasterizeKnown(name, rasterW, rasterH);
        if (ConvertsPixels(shader)) ApplyShader(image, shader);
        if (deg != 0 && !image.Empty()) image = SpriteTurn(image, deg, flipX, flipY).Turned();
        return image;
    });
    return true;
}

SDL_Texture* DrawListRenderer::SpriteTexture(const std::string& name, float pixelW, float pixelH,
                                             SpriteShader shader, CachedSprite** soft) {
    std::string& key = key_;
    *soft = nullptr;
    int w = 0, h = 0, step = 0;
    if (!SpriteRaster(name, pixelW, pixelH, shader, &key, &w, &h, &step)) return nullptr;
    if (CachedSprite* cached = spriteTextures_.Find(key)) {
        if (cached->soft) *soft = cached;
        return cached->texture.get();
    }
    if (background_ && background_->Pending(key)) {
        int sw = 0, sh = 0;
        if (SDL_Texture* standIn = StandIn(name, step, shader, 0, false, false, &sw, &sh)) return standIn;
    }
    PixelImage image = sprites_.Rasterize(name, w, h);
    if (ConvertsPixels(shader)) ApplyShader(image, shader);
    partialRasters_.Forget(key);
    const std::size_t cost = std::max<std::size_t>(1, image.argb.size());
    // A raster that failed is remembered as null so it is not retried every frame.
    return spriteTextures_.Insert(key, CachedSprite{MakeTexture(image), nullptr}, cost).texture.get();
}

SDL_Texture* DrawListRenderer::TextureOf(CachedSprite& entry, const std::string& key) {
    if (!entry.soft) return entry.texture.get();
    const void* was = entry.Identity();
    entry.texture.reset(entry.soft->MakeTexture(renderer_));
    if (entry.texture && entry.soft->opaque) SDL_SetTextureUserData(entry.texture.get(), const_cast<char*>(&kOpaqueTexture));
    entry.soft.reset();
    // The bands still missing are made into the texture from now on.
    if (entry.texture)
        partialRasters_.Moved(key, was, entry.Identity());
    else
        partialRasters_.Forget(key);
    return entry.texture.get();
}

int DrawListRenderer::TurnDegrees(const DrawSprite& c) const {
    // Software renderers turn a surface on every turned draw; whole sprites turned by whole degrees
    // are turned once and kept, then drawn like any other sprite.
    if (!software_ || c.rotationDeg == 0 || c.fillDirection == FillDirection::Radial360 || ConvertsPixels(c.shader))
        return 0;
    const FillRegion region = LinearFillRegion(c.fillDirection, c.fill, c.fillInvert);
    if (region.u0 != 0 || region.v0 != 0 || region.u1 != 1 || region.v1 != 1) return 0;
    return static_cast<int>(std::lround(std::remainder(c.rotationDeg, 360.0f)));
}

bool DrawListRenderer::TurnedRaster(const std::string& name, float pixelW, float pixelH, int deg, bool flipX, bool flipY,
                                    std::string* key, int* rasterW, int* rasterH, int* step) {
    const std::optional<SvgSize> natural = sprites_.NaturalSize(name);
    if (!natural || !(natural->width > 0) || !(natural->height > 0)) return false;
    const int at = RasterStep(std::max(pixelW / natural->width, pixelH / natural->height));
    if (step) *step = at;
    return TurnedRasterAt(name, at, deg, flipX, flipY, key, rasterW, rasterH);
}

bool DrawListRenderer::TurnedRasterAt(const std::string& name, int step, int deg, bool flipX, bool flipY,
                                      std::string* key, int* rasterW, int* rasterH) {
    const std::optional<SvgSize> natural = sprites_.NaturalSize(name);
    if (!natural || !(natural->width > 0) || !(natural->height > 0)) return false;
    *rasterW = RasterSide(natural->width, step);
    *rasterH = RasterSide(natural->height, step);
    key->assign(name).append(1, '#');
    AppendInt(*key, step);
    key->append("#r");
    AppendInt(*key, deg);
    if (flipX) key->append("x");
    if (flipY) key->append("y");
    return true;
}

void DrawListRenderer::PrepareSprites(const DrawList& frame) {
    const unsigned threads = std::min(std::max(1u, std::thread::hardware_concurrency()), 8u);
    struct Job {
        std::string key;
        const DrawSprite* command = nullptr;
        int w = 0, h = 0;
        int deg = 0;  // turned by this many degrees (0: drawn straight)
        PixelImage image;
        // A big raster made in bands: the layout, the bands this frame shows, and the texture
        // that already holds some of them.
        int rasterW = 0, rasterH = 0, rowsPer = 0, first = 0, last = 0;
        CachedSprite* partial = nullptr;
        TexturePtr blank;  // or the texture made for it while its bands are rasterized
        std::unique_ptr<SoftRaster> soft;  // or, for a software target, pixels of our own
        std::vector<PixelImage> bands;
        // Whether each raster made has no see-through pixel, found on the threads (-1: not yet).
        std::vector<char> bandOpaque;  // char, not bool: threads write neighbouring entries
        std::vector<char> inPlace;  // the bands the threads put straight into the texture
        TexturePtr made;  // the whole raster's texture, when the frame thread had time to make it early
        int opaque = -1;
        bool failed = false;
        bool turned = false;  // turned on the thread that made it
        bool Banded() const { return rowsPer > 0; }
    };
    std::vector<Job> jobs;
    std::unordered_map<std::string, std::size_t> queued;
    std::string key;
    {
        std::vector<const std::string*> names;
        for (const DrawCommand& command : frame.commands)
            if (const auto* c = std::get_if<DrawSprite>(&command)) names.push_back(&c->sprite);
        sprites_.LoadAll(names, threads);
    }
    // The clip each command is drawn in, followed as the draw loop follows it.
    std::vector<ClipState> clips(1, clips_.front());
    for (const DrawCommand& command : frame.commands) {
        if (!Sane(command)) {
            if (std::holds_alternative<PushClip>(command)) clips.push_back(ClipState{{}, true});
            continue;
        }
        if (const auto* push = std::get_if<PushClip>(&command)) {
            clips.push_back(Clipped(clips.back(), push->rect));
            continue;
        }
        if (std::holds_alternative<PopClip>(command)) {
            if (clips.size() > 1) clips.pop_back();
            continue;
        }
        const auto* c = std::get_if<DrawSprite>(&command);
        if (c == nullptr || c->tint.a == 0 || clips.back().empty) continue;
        const SDL_FRect r = ToTarget(c->rect);
        if (!(r.w > 0) || !(r.h > 0) || OffClip(r, c->rotationDeg, clips.back().rect)) continue;
        // Other turned sprites are turned by the renderer as they are drawn, from the plain raster.
        const int deg = TurnDegrees(*c);
        int w = 0, h = 0, step = 0;
        const bool known = deg != 0 ? TurnedRaster(c->sprite, r.w, r.h, deg, c->flipX, c->flipY, &key, &w, &h, &step)
                                    : SpriteRaster(c->sprite, r.w, r.h, c->shader, &key, &w, &h, &step);
        if (!known) continue;
        // A big straight raster is made in bands of rows, only those this frame shows.
        std::pair<int, int> layout{0, 0};
        if (threads >= 2 && deg == 0 && w * h >= kBandedPixels)
            layout = sprites_.RowsLayout(c->sprite, w, h).value_or(std::pair<int, int>{0, 0});
        int rowsPer = layout.second >= 64 ? PartialRasters::RowsPer(layout.second, threads) : 0;
        // Art SDL_image would cut a row off is made whole at once instead of band by band in vain.
        if (rowsPer > 0 && !sprites_.CutsInBands(c->sprite, w, h, rowsPer)) rowsPer = 0;
        const bool banded = rowsPer > 0;
        int first = 0, last = 0;
        if (banded) {
            const auto [from, to] = RowsShown(*c, r, clips.back().rect, layout.second);
            std::tie(first, last) = PartialRasters::Covering(from, to, layout.second, rowsPer);
            if (first >= last) continue;
        }
        if (const auto it = queued.find(key); it != queued.end()) {
            Job& j = jobs[it->second];  // drawn twice: the bands both show
            if (j.Banded()) j.first = std::min(j.first, first), j.last = std::max(j.last, last);
            continue;
        }
        CachedSprite* partial = nullptr;
        if (CachedSprite* cached = spriteTextures_.Peek(key)) {
            const PartialRasters::Bands* made = banded ? partialRasters_.Find(key, cached->Identity()) : nullptr;
            if (made == nullptr || made->Made(first, last)) continue;
            partial = cached;
        } else if (MadeInBackground(key, c->sprite, step, c->shader, deg, c->flipX, c->flipY, w, h)) {
            continue;
        } else {
            spriteTextures_.CountMiss();  // the raster is made here; the draw below finds it
        }
        queued.emplace(key, jobs.size());
        Job j;
        j.key = key, j.command = c, j.w = w, j.h = h, j.deg = deg;
        if (banded) {
            j.rasterW = layout.first, j.rasterH = layout.second, j.rowsPer = rowsPer, j.first = first, j.last = last;
            j.partial = partial;
            j.bands.resize(static_cast<std::size_t>(PartialRasters::Count(j.rasterH, rowsPer)));
            j.bandOpaque.resize(j.bands.size(), 0);
        }
        jobs.push_back(std::move(j));
    }
    if (jobs.empty()) return;
    // Each task is a whole raster or one band of one.
    struct Task {
        std::size_t job;
        int band;  // -1: the whole raster; kTextsTask: the frame's new texts
        long work = 0;  // how costly it is, roughly
    };
    constexpr int kTextsTask = -2;
    std::vector<Task> tasks;
    // The frame's new texts are made on one of the threads, first, while this one makes textures.
    TextBatch texts(frame, box_.scale, [](const DrawCommand& c) { return Sane(c); },
                    [&](const std::string& key) { return threads < 2 || textTextures_.Contains(key); });
    if (!texts.Empty()) tasks.push_back({0, kTextsTask});
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        Job& j = jobs[i];
        if (!j.Banded()) {
            tasks.push_back({i, -1});
            continue;
        }
        const PartialRasters::Bands* made = j.partial ? partialRasters_.Find(j.key, j.partial->Identity()) : nullptr;
        for (int b = j.first; b < j.last; ++b)
            if (made == nullptr || !made->made[static_cast<std::size_t>(b)]) tasks.push_back({i, b});
    }
    // The costliest first, so no big one is left to the end while the other threads wait: a band
    // the plain rectangles paint alone costs a fraction of one of the same size full of shapes.
    for (Task& t : tasks) {
        const Job& j = jobs[t.job];
        t.work = t.band == kTextsTask ? std::numeric_limits<long>::max()
                 : t.band < 0         ? sprites_.RasterWork(j.command->sprite, j.w, j.h, 0, j.h)
                                      : sprites_.RasterWork(j.command->sprite, j.w, j.h, t.band * j.rowsPer, j.rowsPer);
    }
    std::stable_sort(tasks.begin(), tasks.end(), [](const Task& a, const Task& b) { return a.work > b.work; });
    std::vector<std::size_t> bandsPerJob;
    for (const Job& j : jobs) bandsPerJob.push_back(j.bands.size());
    BandHandoff handoff(bandsPerJob);
    // A cached raster's pixels can take its new bands at once, and so can a software target's new
    // big rasters: their memory is had at once, and its pages are first touched by the bands' threads.
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        Job& j = jobs[i];
        if (target_ == nullptr) continue;
        if (j.partial != nullptr)
            handoff.Open(i, j.partial->soft ? j.partial->soft->Pixels() : DirectPixels::Lock(j.partial->texture.get()));
        else if (j.Banded() && (j.soft = SoftRaster::Make(j.rasterW, j.rasterH)))
            handoff.Open(i, j.soft->Pixels());
    }
    const auto copyIn = [&](std::size_t job, int band) {
        handoff.CopyIn(job, band, jobs[job].rowsPer, jobs[job].bands[static_cast<std::size_t>(band)]);
    };
    std::atomic<bool> textsMade{false};
    const auto rasterize = [&](const Task& t) {
        if (t.band == kTextsTask) {
            texts.Render(fonts_);
            textsMade.store(true, std::memory_order_release);
            return;
        }
        Job& j = jobs[t.job];
        if (t.band < 0) {
            j.image = sprites_.RasterizeKnown(j.command->sprite, j.w, j.h);
            if (ConvertsPixels(j.command->shader)) ApplyShader(j.image, j.command->shader);
            if (j.deg == 0) j.opaque = Opaque(j.image);  // a turn adds see-through corners
            // A small turned raster is turned here at once, so its texture need not wait for the
            // others; big ones are turned in bands on all the threads below.
            if (j.deg != 0 && !j.image.Empty() && j.image.argb.size() < static_cast<std::size_t>(kBandedPixels)) {
                PixelImage turned = SpriteTurn(j.image, j.deg, j.command->flipX, j.command->flipY).Turned();
                j.image = std::move(turned);
                j.turned = true;
            }
            handoff.WholeMade(t.job);
            return;
        }
        const int from = t.band * j.rowsPer, rows = std::min(j.rowsPer, j.rasterH - from);
        PixelImage band = sprites_.RasterizeKnownRows(j.command->sprite, j.w, j.h, from, rows);
        if (band.width != j.rasterW || band.height != rows) return;  // left empty: the job fails below
        if (ConvertsPixels(j.command->shader)) ApplyShader(band, j.command->shader);
        j.bandOpaque[static_cast<std::size_t>(t.band)] = Opaque(band);
        j.bands[static_cast<std::size_t>(t.band)] = std::move(band);
        if (handoff.BandMade(t.job, t.band)) copyIn(t.job, t.band);
    };
    // Textures belong to the renderer, which is used on this thread only: it makes them for the
    // rasters and texts finished so far, between the rasters it makes itself.
    std::vector<char> textured(jobs.size(), 0);
    bool textsTextured = false;
    const auto makeTextures = [&] {
        for (const std::size_t i : handoff.WholesMade()) {
            if (textured[i] || jobs[i].Banded() || (jobs[i].deg != 0 && !jobs[i].turned)) continue;
            jobs[i].made = MakeTexture(jobs[i].image, jobs[i].opaque);
            textured[i] = 1;
        }
        if (!textsTextured && (texts.Empty() || textsMade.load(std::memory_order_acquire))) {
            for (TextBatch::Text& t : texts.Texts()) {
                textTextures_.CountMiss();  // made here, found by the draw below
                TextEntry made{MakeTexture(t.image), t.image.width, t.image.height};
                textTextures_.Insert(std::move(t.key), std::move(made), std::max<std::size_t>(1, t.image.argb.size()));
            }
            textsTextured = true;
        }
    };
    if (threads < 2) {
        for (const Task& t : tasks) rasterize(t);
    } else {
        // Meanwhile this thread makes the new big textures a window needs (a software target's
        // are in its own pixels already): the first touch of their memory is costly, and the
        // renderer is used on this thread only. Then it makes the textures of what the others
        // finish as they finish, rasterizing nothing itself, so no raster of its own holds them up.
        const auto blanks = [&] {
            for (std::size_t i = 0; i < jobs.size(); ++i) {
                Job& j = jobs[i];
                if (!j.Banded() || j.partial != nullptr || j.soft) continue;
                j.blank = BlankTexture(j.rasterW, j.rasterH);
                // The bands made meanwhile go in now; those still being made go in as they come.
                if (target_ == nullptr) continue;
                for (const int b : handoff.Open(i, DirectPixels::Lock(j.blank.get()))) copyIn(i, b);
            }
        };
        RunBeside(tasks.size(), threads, [&](std::size_t i) { rasterize(tasks[i]); }, blanks, makeTextures);
    }
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const Job& j = jobs[i];
        SDL_Texture* locked = j.partial != nullptr ? (j.partial->soft ? nullptr : j.partial->texture.get()) : j.blank.get();
        if (handoff.Pixels(i).pixels != nullptr && locked != nullptr) SDL_UnlockTexture(locked);
        jobs[i].inPlace = handoff.InPlace(i);
    }
    makeTextures();  // a frame made on this thread alone
    // A band that came out otherwise than asked makes its sprite rasterize whole instead.
    std::vector<std::size_t> failed;
    for (const Task& t : tasks)
        if (t.band >= 0 && jobs[t.job].bands[static_cast<std::size_t>(t.band)].Empty() && !jobs[t.job].failed) {
            jobs[t.job].failed = true;
            failed.push_back(t.job);
        }
    RunSpread(failed.size(), threads, [&](std::size_t i) { rasterize({failed[i], -1}); }, [] {});
    // Turned sprites (a tilted camera turns the whole room) are turned on the threads too.
    std::vector<SpriteTurn::Request> turns;
    for (Job& j : jobs)
        if (j.deg != 0 && !j.turned && !j.image.Empty()) turns.push_back({&j.image, j.deg, j.command->flipX, j.command->flipY});
    SpriteTurn::TurnAll(turns, threads);
    // Textures belong to the renderer, which is used on this thread only. Cached textures get
    // their new bands before any insertion could evict them.
    for (Job& j : jobs)
        if (j.partial != nullptr && !j.failed) StoreBands(j.key, *j.partial, j.rowsPer, j.bands, j.bandOpaque, j.inPlace);
    for (Job& j : jobs) {
        if (j.partial != nullptr && !j.failed) continue;
        partialRasters_.Forget(j.key);
        if (!j.Banded() || j.failed) {
            const std::size_t cost = std::max<std::size_t>(1, j.image.argb.size());
            spriteTextures_.Insert(std::move(j.key),
                                   CachedSprite{j.made ? std::move(j.made) : MakeTexture(j.image, j.opaque), nullptr}, cost);
        } else if (!j.blank && !j.soft) {
            spriteTextures_.Insert(std::move(j.key), CachedSprite{}, 1);
        } else {
            const std::size_t cost = static_cast<std::size_t>(j.rasterW) * static_cast<std::size_t>(j.rasterH);
            CachedSprite& made = spriteTextures_.Insert(j.key, CachedSprite{std::move(j.blank), std::move(j.soft)}, cost);
            StoreBands(j.key, made, j.rowsPer, j.bands, j.bandOpaque, j.inPlace);
        }
    }
}

void DrawListRenderer::StoreBands(const std::string& key, CachedSprite& raster, int rowsPer,
                                  const std::vector<PixelImage>& bands, const std::vector<char>& opaqueBands,
                                  const std::vector<char>& inPlace) {
    // Copying and blending opaque pixels come out alike, and frames sample only the bands made, so
    // the bands made so far decide.
    const bool opaque =
        partialRasters_.Store(key, raster.Identity(), raster.texture.get(), rowsPer, bands, opaqueBands, inPlace);
    if (raster.soft)
        raster.soft->opaque = opaque;
    else
        SDL_SetTextureUserData(raster.texture.get(), opaque ? const_cast<char*>(&kOpaqueTexture) : nullptr);
}

SDL_Texture* DrawListRenderer::RotatedSpriteTexture(const std::string& name, float pixelW, float pixelH, int deg,
                                                    bool flipX, bool flipY, float* rasterW, float* rasterH) {
    std::string& key = key_;
    int bw = 0, bh = 0, step = 0;
    if (!TurnedRaster(name, pixelW, pixelH, deg, flipX, flipY, &key, &bw, &bh, &step)) return nullptr;
    *rasterW = static_cast<float>(bw);
    *rasterH = static_cast<float>(bh);
    if (CachedSprite* cached = spriteTextures_.Find(key)) return TextureOf(*cached, key);
    if (background_ && background_->Pending(key)) {
        int sw = 0, sh = 0;
        if (SDL_Texture* standIn = StandIn(name, step, SpriteShader::None, deg, flipX, flipY, &sw, &sh)) {
            *rasterW = static_cast<float>(sw);
            *rasterH = static_cast<float>(sh);
            return standIn;
        }
    }
    const PixelImage image = sprites_.Rasterize(name, bw, bh);
    if (image.Empty()) return spriteTextures_.Insert(key, CachedSprite{}, 1).texture.get();
    *rasterW = static_cast<float>(image.width);
    *rasterH = static_cast<float>(image.height);
    PixelImage turned = SpriteTurn(image, deg, flipX, flipY).Turned();
    const std::size_t cost = std::max<std::size_t>(1, turned.argb.size());
    return spriteTextures_.Insert(key, CachedSprite{MakeTexture(turned), nullptr}, cost).texture.get();
}

void DrawListRenderer::DrawSpriteCommand(const DrawSprite& c) {
    const SDL_FRect r = ToTarget(c.rect);
    // Outside the clip a sprite shows no pixel, and its raster is not made for nothing.
    if (!(r.w > 0) || !(r.h > 0) || c.tint.a == 0 || OffClip(r, c.rotationDeg, clips_.back().rect)) {
        ++skipped_;
        return;
    }
    const bool radial = c.fillDirection == FillDirection::Radial360;
    std::vector<PointF> fan;
    FillRegion region;
    if (radial) {
        fan = RadialFillFan(c.fill, c.fillInvert);
        if (fan.empty()) {
            ++skipped_;
            return;
        }
    } else {
        region = LinearFillRegion(c.fillDirection, c.fill, c.fillInvert);
        if (region.Empty()) {
            ++skipped_;
            return;
        }
    }
    if (const int deg = TurnDegrees(c); deg != 0) {
        float rw = 0, rh = 0;
        if (SDL_Texture* turned = RotatedSpriteTexture(c.sprite, r.w, r.h, deg, c.flipX, c.flipY, &rw, &rh)) {
            int tw = 0, th = 0;
            SDL_QueryTexture(turned, nullptr, nullptr, &tw, &th);
            const float sx = r.w / rw, sy = r.h / rh;
            const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
            const SDL_FRect dst{cx - tw * sx * 0.5f, cy - th * sy * 0.5f, tw * sx, th * sy};
            SDL_SetTextureBlendMode(turned, c.shader == SpriteShader::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(turned, c.tint.r, c.tint.g, c.tint.b);
            SDL_SetTextureAlphaMod(turned, c.tint.a);
            ++drawn_;
            const SDL_BlendMode blend = c.shader == SpriteShader::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
            if (!StretchIntoTarget(turned, nullptr, tw, th, {0, 0, tw, th}, dst, blend, c.tint)) {
                SDL_RenderCopyF(renderer_, turned, nullptr, &dst);
            }
            return;
        }
    }
    CachedSprite* own = nullptr;  // the raster, when kept as pixels of our own
    SDL_Texture* texture = SpriteTexture(c.sprite, r.w, r.h, c.shader, &own);
    Color tint = c.tint;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    if (texture == nullptr && own == nullptr) {
        texture = Placeholder();
        tint = {255, 255, 255, c.tint.a};
    } else if (c.shader == SpriteShader::Grayscale) {
        // A coloured tint would colour the grey again; only its brightness is kept.
        const uint8_t y = Luma(tint.r, tint.g, tint.b);
        tint = {y, y, y, tint.a};
    } else if (c.shader == SpriteShader::Additive) {
        blend = SDL_BLENDMODE_ADD;
    } else if (tint.a == 255 && (own ? own->soft->opaque : SDL_GetTextureUserData(texture) == &kOpaqueTexture)) {
        // Software renderers copy far faster than they blend.
        blend = SDL_BLENDMODE_NONE;
    }
    if (texture == nullptr && own == nullptr) return;
    int tw = 0, th = 0;
    if (own) {
        tw = own->soft->Width();
        th = own->soft->Height();
    } else {
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    }
    // Not drawn straight into the target: SDL draws it, from a texture.
    const auto sdlTexture = [&] {
        if (own && (texture = TextureOf(*own, key_)) != nullptr) own = nullptr;
        // Plain and additive draws share one texture, so its blend mode is set for every draw.
        if (texture != nullptr) SDL_SetTextureBlendMode(texture, blend);
        return texture != nullptr;
    };
    ++drawn_;
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;

    if (!radial) {
        const int sx0 = static_cast<int>(std::lround(region.u0 * static_cast<float>(tw)));
        const int sx1 = static_cast<int>(std::lround(region.u1 * static_cast<float>(tw)));
        const int sy0 = static_cast<int>(std::lround(region.v0 * static_cast<float>(th)));
        const int sy1 = static_cast<int>(std::lround(region.v1 * static_cast<float>(th)));
        if (sx1 <= sx0 || sy1 <= sy0) return;
        const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
        // The revealed part keeps its place in the rect; a flip mirrors it with the art.
        float u0 = static_cast<float>(sx0) / static_cast<float>(tw), u1 = static_cast<float>(sx1) / static_cast<float>(tw);
        float v0 = static_cast<float>(sy0) / static_cast<float>(th), v1 = static_cast<float>(sy1) / static_cast<float>(th);
        if (c.flipX) std::tie(u0, u1) = std::pair{1 - u1, 1 - u0};
        if (c.flipY) std::tie(v0, v1) = std::pair{1 - v1, 1 - v0};
        const SDL_FRect dst{r.x + u0 * r.w, r.y + v0 * r.h, (u1 - u0) * r.w, (v1 - v0) * r.h};
        const SDL_FPoint centre{cx - dst.x, cy - dst.y};
        const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
        // A software renderer draws turns under half a degree straight (the turned cache's rounding).
        const bool straight = c.rotationDeg == 0 || (software_ && std::fabs(std::remainder(c.rotationDeg, 360.0f)) < 0.5f);
        if (straight && flip == 0 && StretchIntoTarget(texture, own ? own->soft.get() : nullptr, tw, th, src, dst, blend, tint))
            return;
        if (!sdlTexture()) return;
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        if (straight && flip == 0)
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        else
            SDL_RenderCopyExF(renderer_, texture, &src, &dst, c.rotationDeg, &centre, static_cast<SDL_RendererFlip>(flip));
        return;
    }

    // Radial fills are a textured fan; rotation is clockwise on screen, as y points down.
    const double a = static_cast<double>(c.rotationDeg) * std::numbers::pi / 180.0;
    const float cosA = static_cast<float>(std::cos(a)), sinA = static_cast<float>(std::sin(a));
    const SDL_Color color = ToSdl(tint);
    vertices_.clear();
    for (const PointF& p : fan) {
        const float du = c.flipX ? 1 - p.x : p.x, dv = c.flipY ? 1 - p.y : p.y;
        const float dx = r.x + du * r.w - cx, dy = r.y + dv * r.h - cy;
        vertices_.push_back({{cx + dx * cosA - dy * sinA, cy + dx * sinA + dy * cosA}, color, {p.x, p.y}});
    }
    if (!sdlTexture()) return;
    indices_.clear();
    for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

SDL_Texture* DrawListRenderer::TextTexture(const std::string& utf8, int pixelSize, bool bold, int* w, int* h) {
    std::string& key = key_;
    TextBatch::Key(utf8, pixelSize, bold, key);
    TextEntry* entry = textTextures_.Find(key);
    if (entry == nullptr) {
        const PixelImage image = fonts_.Render(utf8, pixelSize, bold);
        TextEntry made{MakeTexture(image), image.width, image.height};
        entry = &textTextures_.Insert(key, std::move(made), std::max<std::size_t>(1, image.argb.size()));
    }
    *w = entry->w;
    *h = entry->h;
    return entry->texture.get();
}

void DrawListRenderer::DrawTextCommand(const DrawText& c) {
    const long pixelSize = std::lround(c.size * box_.scale);
    if (c.utf8.empty() || c.color.a == 0 || pixelSize < 1) {
        ++skipped_;
        return;
    }
    int w = 0, h = 0;
    SDL_Texture* texture =
        TextTexture(c.utf8, static_cast<int>(std::min<long>(pixelSize, FontLibrary::kMaxPixelSize)), c.bold, &w, &h);
    if (texture == nullptr) {
        ++skipped_;
        return;
    }
    ++drawn_;
    SDL_SetTextureColorMod(texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(texture, c.color.a);
    // Whole pixels keep the glyphs sharp; a filtered half-pixel shift blurs them.
    const SDL_FRect dst{std::round(box_.x + c.x * box_.scale), std::round(box_.y + c.y * box_.scale), static_cast<float>(w),
                        static_cast<float>(h)};
    if (target_ != nullptr) {
        // SDL blends a tinted text one channel at a time; the same blend, several pixels at once.
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(texture, &blend);
        const int drawn = DirectPixels::Blit(renderer_, target_, clips_.back().rect, texture, static_cast<int>(dst.x),
                                             static_cast<int>(dst.y), blend, c.color);
        if (drawn > 0) ++blitted_;
        if (drawn >= 0) return;
    }
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

}  // namespace platform::sdl
