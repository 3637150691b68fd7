#include "platform/sdl/DrawListRenderer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>
#include <numbers>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "platform/sdl/DirectPixels.h"
#include "platform/sdl/PixelBlend.h"
#include "platform/sdl/RoundedCorners.h"
#include "platform/sdl/ShaderPixels.h"
#include "platform/sdl/SpriteClip.h"
#include "platform/sdl/SpriteFill.h"
#include "platform/sdl/SpritePreparer.h"
#include "platform/sdl/SpriteTurn.h"
#include "platform/sdl/TextBatch.h"

namespace platform::sdl {

namespace {

// Marks textures whose every pixel is opaque.
constexpr char kOpaqueTexture = 0;

// Coordinates past this many design units are garbage from a broken layout; SDL would turn
// them into out-of-range integers.
constexpr float kMaxCoordinate = 1e6f;

bool SaneNumber(float v) { return std::isfinite(v) && std::fabs(v) < kMaxCoordinate; }
bool SaneRect(const Rect& r) { return SaneNumber(r.x) && SaneNumber(r.y) && SaneNumber(r.w) && SaneNumber(r.h); }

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

bool DrawListRenderer::Sane(const DrawCommand& command) {
    if (auto* c = std::get_if<DrawRect>(&command)) return SaneRect(c->rect) && SaneNumber(c->cornerRadius);
    if (auto* c = std::get_if<DrawSprite>(&command)) return SaneRect(c->rect) && SaneNumber(c->rotationDeg);
    if (auto* c = std::get_if<DrawText>(&command)) return SaneNumber(c->x) && SaneNumber(c->y) && SaneNumber(c->size);
    if (auto* c = std::get_if<PushClip>(&command)) return SaneRect(c->rect);
    return true;
}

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
    SpritePreparer(*this).Prepare(frame);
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
