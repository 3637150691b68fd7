#pragma once
// Turns a DrawList into pixels on any SDL_Renderer: the window's off-screen target or a
// software renderer over a plain surface. The design space is letterboxed into the target
// (bars black, the box filled with the frame's clear colour, nothing drawn outside it).
// Sprite rasters and text runs are kept as textures in LRU caches, so a frame full of labels
// that did not change renders nothing anew. A sprite's shader picks how its pixels are turned
// into colour: grey and silhouette through a converted raster (cached per sprite, size and
// shader), additive through SDL's additive blending. Rasters a frame lacks are made on several
// threads before it is drawn. Internal to the SDL backend.
#include <SDL.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Letterbox.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/LruCache.h"
#include "platform/sdl/PartialRasters.h"
#include "platform/sdl/RasterQueue.h"
#include "platform/sdl/SoftRaster.h"
#include "platform/sdl/SpriteLibrary.h"

namespace platform::sdl {

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// A cached sprite raster: its texture, or a software target's big raster kept as pixels of our
// own, from which a texture is made only for a draw the direct stretch cannot make. Both empty: a
// raster that could not be made.
struct CachedSprite {
    TexturePtr texture;
    std::unique_ptr<SoftRaster> soft;

    // What the partial rasters know it by.
    const void* Identity() const { return soft ? static_cast<const void*>(soft.get()) : texture.get(); }
};

struct RenderStats {
    CacheStats sprites, texts;
    std::size_t commandsDrawn = 0, commandsSkipped = 0;
    std::size_t stretchedIntoTarget = 0;  // of the drawn: stretched straight into the target surface
    std::size_t blittedIntoTarget = 0;    // of the drawn: texts and sprites at their own size blended straight into it
};

class DrawListRenderer {
public:
    static constexpr std::size_t kMaxTextTextures = 1024;
    static constexpr std::size_t kMaxTextPixels = 16u << 20;
    // The pixel bound is what keeps memory in check: a streamer's turning arms alone keep a few
    // hundred small turned rasters, which must not push the room's big ones out.
    static constexpr std::size_t kMaxSpriteTextures = 4096;
    static constexpr std::size_t kMaxSpritePixels = 32u << 20;
    // Rasters of at least this many pixels are made in bands of rows on several threads.
    static constexpr int kBandedPixels = 128 * 1024;

    // The renderer, sprites and fonts must outlive this object.
    DrawListRenderer(SDL_Renderer* renderer, SpriteLibrary& sprites, const FontLibrary& fonts);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Draws into the renderer's current target, which is targetWidth x targetHeight pixels.
    void Draw(const DrawList& frame, int targetWidth, int targetHeight);

    // Forgets every texture (after the GPU device was reset).
    void DropTextures();

    // A window's drawing: a big sprite whose raster size step changed (a camera move or zoom)
    // is drawn from the raster of the same art at the nearest step it has, scaled, while the
    // raster of the new step is made on a background thread; the frame after it is ready draws
    // it. Off (the default), every frame draws from the raster of its own size, as screenshots
    // and tests need.
    void SetBackgroundRasters(bool on);
    // Waits for the background rasters being made (tests).
    void WaitForBackgroundRasters();

    // The surface a software renderer draws into (its renderer must be the one given above). Straight
    // scaled sprites and texts are then drawn straight into it, only where they show, instead of SDL
    // stretching them into a fresh picture first and blending one channel at a time; the pixels
    // come out the same. Null (the default) leaves every draw to SDL.
    void SetTargetSurface(SDL_Surface* target);

    RenderStats Stats() const;

private:
    // Makes a frame's missing rasters into these caches before the frame is drawn.
    friend class SpritePreparer;

    struct ClipState {
        SDL_Rect rect{};
        bool empty = false;
    };
    // Whether a command's coordinates can be drawn at all (a broken layout's are skipped).
    static bool Sane(const DrawCommand& command);
    void ApplyClip();
    void DrawRectCommand(const DrawRect& c);
    void DrawSpriteCommand(const DrawSprite& c);
    void DrawTextCommand(const DrawText& c);
    ClipState Clipped(const ClipState& outer, const Rect& r) const;
    void PushClipCommand(const Rect& r);
    void PopClipCommand();
    SDL_FRect ToTarget(const Rect& r) const;
    // The raster for the shader: grey and silhouette pixels are derived from the plain raster
    // once and cached beside it; the other shaders use the plain raster.
    // A raster kept as pixels of our own comes back as null, with its entry in *soft.
    SDL_Texture* SpriteTexture(const std::string& name, float pixelW, float pixelH, SpriteShader shader,
                               CachedSprite** soft);
    // The entry's texture, made from its own pixels when it has them (cached under key).
    SDL_Texture* TextureOf(CachedSprite& entry, const std::string& key);
    // The cache key of a sprite drawn at that size and the raster size it gets; false for a
    // missing sprite.
    bool SpriteRaster(const std::string& name, float pixelW, float pixelH, SpriteShader shader, std::string* key,
                      int* rasterW, int* rasterH, int* step = nullptr);
    // The same for a given raster step.
    bool SpriteRasterAt(const std::string& name, int step, SpriteShader shader, std::string* key, int* rasterW,
                        int* rasterH);
    // A cached raster of the same art, shader and turn at the step nearest to `step`, for a big
    // raster being made in the background; null when there is none. Its unturned raster size
    // comes back in rasterW / rasterH.
    SDL_Texture* StandIn(const std::string& name, int step, SpriteShader shader, int deg, bool flipX, bool flipY,
                         int* rasterW, int* rasterH);
    // Queues the raster in the background when background rasters are on, the raster is big and a
    // stand-in exists (or it is queued already); false when it must be made now.
    bool MadeInBackground(const std::string& key, const std::string& name, int step, SpriteShader shader, int deg,
                          bool flipX, bool flipY, int rasterW, int rasterH);
    // Turns the finished background rasters into textures.
    void TakeBackgroundRasters();
    // Queues the frame's warm sprites at their natural size (background rasters only).
    void WarmSprites(const DrawList& frame);
    // Puts the bands made (the empty ones were not) into the key's cached texture and records
    // which bands it holds.
    void StoreBands(const std::string& key, CachedSprite& raster, int rowsPer, const std::vector<PixelImage>& bands,
                    const std::vector<char>& opaqueBands, const std::vector<char>& inPlace);
    // The whole degrees a software renderer turns the sprite's raster by once and keeps (0: it
    // draws the plain raster, turned by the renderer if at all).
    int TurnDegrees(const DrawSprite& c) const;
    // The cache key and unturned raster size of the sprite turned by deg and mirrored; false for a
    // missing sprite.
    bool TurnedRaster(const std::string& name, float pixelW, float pixelH, int deg, bool flipX, bool flipY,
                      std::string* key, int* rasterW, int* rasterH, int* step = nullptr);
    bool TurnedRasterAt(const std::string& name, int step, int deg, bool flipX, bool flipY, std::string* key,
                        int* rasterW, int* rasterH);
    // The sprite turned by whole degrees (clockwise on screen) and mirrored, cached; its unturned
    // raster's size comes back in rasterW / rasterH.
    SDL_Texture* RotatedSpriteTexture(const std::string& name, float pixelW, float pixelH, int deg, bool flipX, bool flipY,
                                      float* rasterW, float* rasterH);
    // Draws a straight scaled sprite (the part src of its raster) into the target surface, only
    // where it shows; false (nothing done) when the draw is not such a one. The source is the
    // texture, or the soft raster's own pixels when it has them.
    bool StretchIntoTarget(SDL_Texture* texture, const SoftRaster* soft, int tw, int th, const SDL_Rect& src,
                           const SDL_FRect& dst, SDL_BlendMode blend, Color tint);
    SDL_Texture* Placeholder();
    SDL_Texture* TextTexture(const std::string& utf8, int pixelSize, bool bold, int* w, int* h);
    // knownOpaque: whether the image has no see-through pixel, when already known (else -1).
    TexturePtr MakeTexture(const PixelImage& image, int knownOpaque = -1) const;
    // A texture of that size for sprites, its pixels still to be put in.
    TexturePtr BlankTexture(int width, int height) const;

    SDL_Renderer* renderer_;
    SpriteLibrary& sprites_;
    const FontLibrary& fonts_;
    Letterbox box_;
    std::vector<ClipState> clips_;
    struct TextEntry {
        TexturePtr texture;
        int w = 0, h = 0;
    };
    LruCache<std::string, CachedSprite> spriteTextures_{kMaxSpriteTextures, kMaxSpritePixels};
    PartialRasters partialRasters_;
    LruCache<std::string, TextEntry> textTextures_{kMaxTextTextures, kMaxTextPixels};
    TexturePtr placeholder_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // Cache keys are built here, so a frame of cache hits allocates no key strings.
    std::string key_;
    std::size_t drawn_ = 0, skipped_ = 0, stretched_ = 0, blitted_ = 0;
    bool software_ = false;
    SDL_Surface* target_ = nullptr;
    std::vector<uint32_t> scratch_;  // a stretched part to blend, kept so frames reuse its memory
    // Last, so its threads stop before anything they could reach goes.
    std::unique_ptr<RasterQueue> background_;
};

}  // namespace platform::sdl
