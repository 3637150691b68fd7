#include "platform/sdl/SpritePreparer.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/sdl/BandHandoff.h"
#include "platform/sdl/DirectPixels.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/PixelBlend.h"
#include "platform/sdl/RunSpread.h"
#include "platform/sdl/ShaderPixels.h"
#include "platform/sdl/SpriteClip.h"
#include "platform/sdl/SpriteTurn.h"
#include "platform/sdl/TextBatch.h"

namespace platform::sdl {

struct SpritePreparer::Job {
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

namespace {

// Asked once: the system answers by reading a file, and a preparer is made every frame.
unsigned RasterThreads() {
    static const unsigned threads = std::min(std::max(1u, std::thread::hardware_concurrency()), 8u);
    return threads;
}

}  // namespace

SpritePreparer::SpritePreparer(DrawListRenderer& renderer) : r_(renderer), threads_(RasterThreads()) {}

SpritePreparer::~SpritePreparer() = default;

void SpritePreparer::Prepare(const DrawList& frame) {
    jobs_.clear();
    Collect(frame);
    if (jobs_.empty()) return;
    Make(frame);
    Store();
}

void SpritePreparer::Collect(const DrawList& frame) {
    const unsigned threads = threads_;
    std::vector<Job>& jobs = jobs_;
    std::unordered_map<std::string, std::size_t> queued;
    std::string key;
    {
        std::vector<const std::string*> names;
        for (const DrawCommand& command : frame.commands)
            if (const auto* c = std::get_if<DrawSprite>(&command)) names.push_back(&c->sprite);
        r_.sprites_.LoadAll(names, threads);
    }
    // The clip each command is drawn in, followed as the draw loop follows it.
    using ClipState = DrawListRenderer::ClipState;
    std::vector<ClipState> clips(1, r_.clips_.front());
    for (const DrawCommand& command : frame.commands) {
        if (!DrawListRenderer::Sane(command)) {
            if (std::holds_alternative<PushClip>(command)) clips.push_back(ClipState{{}, true});
            continue;
        }
        if (const auto* push = std::get_if<PushClip>(&command)) {
            clips.push_back(r_.Clipped(clips.back(), push->rect));
            continue;
        }
        if (std::holds_alternative<PopClip>(command)) {
            if (clips.size() > 1) clips.pop_back();
            continue;
        }
        const auto* c = std::get_if<DrawSprite>(&command);
        if (c == nullptr || c->tint.a == 0 || clips.back().empty) continue;
        const SDL_FRect r = r_.ToTarget(c->rect);
        if (!(r.w > 0) || !(r.h > 0) || OffClip(r, c->rotationDeg, clips.back().rect)) continue;
        // Other turned sprites are turned by the renderer as they are drawn, from the plain raster.
        const int deg = r_.TurnDegrees(*c);
        int w = 0, h = 0, step = 0;
        const bool known = deg != 0
                               ? r_.TurnedRaster(c->sprite, r.w, r.h, deg, c->flipX, c->flipY, &key, &w, &h, &step)
                               : r_.SpriteRaster(c->sprite, r.w, r.h, c->shader, &key, &w, &h, &step);
        if (!known) continue;
        // A big straight raster is made in bands of rows, only those this frame shows.
        std::pair<int, int> layout{0, 0};
        if (threads >= 2 && deg == 0 && w * h >= DrawListRenderer::kBandedPixels)
            layout = r_.sprites_.RowsLayout(c->sprite, w, h).value_or(std::pair<int, int>{0, 0});
        int rowsPer = layout.second >= 64 ? PartialRasters::RowsPer(layout.second, threads) : 0;
        // Art SDL_image would cut a row off is made whole at once instead of band by band in vain.
        if (rowsPer > 0 && !r_.sprites_.CutsInBands(c->sprite, w, h, rowsPer)) rowsPer = 0;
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
        if (CachedSprite* cached = r_.spriteTextures_.Peek(key)) {
            const PartialRasters::Bands* made = banded ? r_.partialRasters_.Find(key, cached->Identity()) : nullptr;
            if (made == nullptr || made->Made(first, last)) continue;
            partial = cached;
        } else if (r_.MadeInBackground(key, c->sprite, step, c->shader, deg, c->flipX, c->flipY, w, h)) {
            continue;
        } else {
            r_.spriteTextures_.CountMiss();  // the raster is made here; the draw below finds it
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
}

void SpritePreparer::Make(const DrawList& frame) {
    const unsigned threads = threads_;
    std::vector<Job>& jobs = jobs_;
    SpriteLibrary& sprites = r_.sprites_;
    // Each task is a whole raster or one band of one.
    struct Task {
        std::size_t job;
        int band;  // -1: the whole raster; kTextsTask: the frame's new texts
        long work = 0;  // how costly it is, roughly
    };
    constexpr int kTextsTask = -2;
    std::vector<Task> tasks;
    // The frame's new texts are made on one of the threads, first, while this one makes textures.
    TextBatch texts(frame, r_.box_.scale, [](const DrawCommand& c) { return DrawListRenderer::Sane(c); },
                    [&](const std::string& key) { return threads < 2 || r_.textTextures_.Contains(key); });
    if (!texts.Empty()) tasks.push_back({0, kTextsTask});
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        Job& j = jobs[i];
        if (!j.Banded()) {
            tasks.push_back({i, -1});
            continue;
        }
        const PartialRasters::Bands* made = j.partial ? r_.partialRasters_.Find(j.key, j.partial->Identity()) : nullptr;
        for (int b = j.first; b < j.last; ++b)
            if (made == nullptr || !made->made[static_cast<std::size_t>(b)]) tasks.push_back({i, b});
    }
    // The costliest first, so no big one is left to the end while the other threads wait: a band
    // the plain rectangles paint alone costs a fraction of one of the same size full of shapes.
    for (Task& t : tasks) {
        const Job& j = jobs[t.job];
        t.work = t.band == kTextsTask ? std::numeric_limits<long>::max()
                 : t.band < 0         ? sprites.RasterWork(j.command->sprite, j.w, j.h, 0, j.h)
                                      : sprites.RasterWork(j.command->sprite, j.w, j.h, t.band * j.rowsPer, j.rowsPer);
    }
    std::stable_sort(tasks.begin(), tasks.end(), [](const Task& a, const Task& b) { return a.work > b.work; });
    std::vector<std::size_t> bandsPerJob;
    for (const Job& j : jobs) bandsPerJob.push_back(j.bands.size());
    BandHandoff handoff(bandsPerJob);
    // A cached raster's pixels can take its new bands at once, and so can a software target's new
    // big rasters: their memory is had at once, and its pages are first touched by the bands' threads.
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        Job& j = jobs[i];
        if (r_.target_ == nullptr) continue;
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
            texts.Render(r_.fonts_);
            textsMade.store(true, std::memory_order_release);
            return;
        }
        Job& j = jobs[t.job];
        if (t.band < 0) {
            j.image = sprites.RasterizeKnown(j.command->sprite, j.w, j.h);
            if (ConvertsPixels(j.command->shader)) ApplyShader(j.image, j.command->shader);
            if (j.deg == 0) j.opaque = Opaque(j.image);  // a turn adds see-through corners
            // A small turned raster is turned here at once, so its texture need not wait for the
            // others; big ones are turned in bands on all the threads below.
            if (j.deg != 0 && !j.image.Empty() &&
                j.image.argb.size() < static_cast<std::size_t>(DrawListRenderer::kBandedPixels)) {
                PixelImage turned = SpriteTurn(j.image, j.deg, j.command->flipX, j.command->flipY).Turned();
                j.image = std::move(turned);
                j.turned = true;
            }
            handoff.WholeMade(t.job);
            return;
        }
        const int from = t.band * j.rowsPer, rows = std::min(j.rowsPer, j.rasterH - from);
        PixelImage band = sprites.RasterizeKnownRows(j.command->sprite, j.w, j.h, from, rows);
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
            jobs[i].made = r_.MakeTexture(jobs[i].image, jobs[i].opaque);
            textured[i] = 1;
        }
        if (!textsTextured && (texts.Empty() || textsMade.load(std::memory_order_acquire))) {
            for (TextBatch::Text& t : texts.Texts()) {
                r_.textTextures_.CountMiss();  // made here, found by the draw below
                DrawListRenderer::TextEntry made{r_.MakeTexture(t.image), t.image.width, t.image.height};
                r_.textTextures_.Insert(std::move(t.key), std::move(made), std::max<std::size_t>(1, t.image.argb.size()));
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
                j.blank = r_.BlankTexture(j.rasterW, j.rasterH);
                // The bands made meanwhile go in now; those still being made go in as they come.
                if (r_.target_ == nullptr) continue;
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
}

void SpritePreparer::Store() {
    // Textures belong to the renderer, which is used on this thread only. Cached textures get
    // their new bands before any insertion could evict them.
    for (Job& j : jobs_)
        if (j.partial != nullptr && !j.failed) r_.StoreBands(j.key, *j.partial, j.rowsPer, j.bands, j.bandOpaque, j.inPlace);
    for (Job& j : jobs_) {
        if (j.partial != nullptr && !j.failed) continue;
        r_.partialRasters_.Forget(j.key);
        if (!j.Banded() || j.failed) {
            const std::size_t cost = std::max<std::size_t>(1, j.image.argb.size());
            r_.spriteTextures_.Insert(std::move(j.key),
                                      CachedSprite{j.made ? std::move(j.made) : r_.MakeTexture(j.image, j.opaque), nullptr},
                                      cost);
        } else if (!j.blank && !j.soft) {
            r_.spriteTextures_.Insert(std::move(j.key), CachedSprite{}, 1);
        } else {
            const std::size_t cost = static_cast<std::size_t>(j.rasterW) * static_cast<std::size_t>(j.rasterH);
            CachedSprite& made = r_.spriteTextures_.Insert(j.key, CachedSprite{std::move(j.blank), std::move(j.soft)}, cost);
            r_.StoreBands(j.key, made, j.rowsPer, j.bands, j.bandOpaque, j.inPlace);
        }
    }
}

}  // namespace platform::sdl
