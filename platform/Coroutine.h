#pragma once
// Timed sequences as C++20 coroutines. A sequence is a function returning Co that
// co_awaits the waits below; start it with Component::StartCoroutine.
//
//   Co Blink(Sprite* s) {
//       for (int i = 0; i < 3; ++i) {
//           s->alpha = 0;
//           co_await YieldInstructionCache::WaitForSeconds(0.2f);   // scaled time
//           s->alpha = 1;
//           co_await NextFrame{};                                    // one frame
//       }
//       co_await WaitUntil{[s] { return s->alpha > 0.5f; }};
//       co_await FadeOut(s);                  // a nested sequence, resumed when it ends
//       co_await YieldInstructionCache::WaitForEndOfFrame();        // after drawing
//   }
//
// Every wait suspends at least until the next sequence step. A routine resumes once per
// frame at most in the sequence phase (end-of-frame waits in their own phase after
// drawing). A nested Co starts at once and hands back to its caller in the same step.
// An exception that escapes a sequence is logged and ends the whole routine.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/YieldInstructionCache.h"

namespace platform {

class Component;
class CoroutineScheduler;

// Names a started routine. Empty (id 0) when nothing was started.
struct CoroutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const CoroutineHandle&, const CoroutineHandle&) = default;
};

// Waits. WaitForSeconds, WaitForEndOfFrame and WaitForFixedUpdate (one frame: the engine
// has no fixed step) come from YieldInstructionCache.h.
struct NextFrame {};
struct WaitForSecondsRealtime {
    float seconds = 0;
};
struct WaitUntil {
    std::function<bool()> predicate;  // resume at the first step where it is true
};
struct WaitWhile {
    std::function<bool()> predicate;  // resume at the first step where it is false
};

namespace detail {
struct Routine;
enum class WaitKind : uint8_t { None, NextFrame, ScaledTime, RealTime, Until, While, EndOfFrame, Routine };

struct WaitAwaiter {
    WaitAwaiter(Routine* r, WaitKind k, double s = 0, std::function<bool()> p = {}, uint64_t t = 0)
        : routine(r), kind(k), seconds(s), predicate(std::move(p)), target(t) {}
    Routine* routine;
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;
    uint64_t target = 0;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};
}  // namespace detail

class [[nodiscard]] Co {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    // A nested sequence: runs inside the caller's routine, resumes the caller when done.
    // Owns the nested frame; it is freed when the caller resumes (or is itself freed).
    struct ChildAwaiter {
        Handle child;
        explicit ChildAwaiter(Handle h) : child(h) {}
        ChildAwaiter(ChildAwaiter&& o) noexcept : child(o.child) { o.child = {}; }
        ChildAwaiter& operator=(ChildAwaiter&&) = delete;
        ~ChildAwaiter() {
            if (child) child.destroy();
        }
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::Routine* routine = nullptr;
        std::coroutine_handle<> continuation;  // the sequence that awaits this one

        Co get_return_object() { return Co(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception();

        detail::WaitAwaiter await_transform(NextFrame) { return {routine, detail::WaitKind::NextFrame}; }
        detail::WaitAwaiter await_transform(const WaitForFixedUpdate&) {
            return {routine, detail::WaitKind::NextFrame};
        }
        detail::WaitAwaiter await_transform(const WaitForSeconds& w) {
            return {routine, detail::WaitKind::ScaledTime, w.seconds};
        }
        detail::WaitAwaiter await_transform(const WaitForSecondsRealtime& w) {
            return {routine, detail::WaitKind::RealTime, w.seconds};
        }
        detail::WaitAwaiter await_transform(const WaitForEndOfFrame&) {
            return {routine, detail::WaitKind::EndOfFrame};
        }
        detail::WaitAwaiter await_transform(WaitUntil w) {
            return {routine, detail::WaitKind::Until, 0, std::move(w.predicate)};
        }
        detail::WaitAwaiter await_transform(WaitWhile w) {
            return {routine, detail::WaitKind::While, 0, std::move(w.predicate)};
        }
        // Waits until another started routine has ended (or was stopped).
        detail::WaitAwaiter await_transform(CoroutineHandle h) {
            return {routine, detail::WaitKind::Routine, 0, {}, h.id};
        }
        ChildAwaiter await_transform(Co&& child) {
            Handle h = child.handle_;
            child.handle_ = {};
            return ChildAwaiter(h);
        }
    };

    Co() = default;
    Co(Co&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Co& operator=(Co&& o) noexcept;
    ~Co() { Reset(); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    friend class CoroutineScheduler;
    explicit Co(Handle h) : handle_(h) {}
    void Reset();
    Handle handle_;
};

}  // namespace platform
