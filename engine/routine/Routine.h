#pragma once
// Routine: a C++20 coroutine run by the runtime's scheduler and owned by a component.
//
//   eng::Routine IE_Blink() {
//       co_await eng::WaitForSeconds(0.5f);        // scaled game time
//       co_await eng::WaitForSecondsRealtime(1);   // ignores the time scale
//       co_await eng::NextFrame();
//       co_await eng::WaitForFixedUpdate();
//       co_await eng::WaitForEndOfFrame();
//       co_await eng::WaitUntil([&] { return ready; });
//       co_await IE_Other();                       // runs a nested routine to its end
//       co_await operation;                        // an AsyncOperationPtr
//   }
//   StartRoutine(IE_Blink());
//
// A routine runs synchronously up to its first wait when started. It never resumes after its owner
// was disabled or destroyed.
#include "engine/core/AsyncOperation.h"
#include "engine/routine/Coroutine.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

struct RoutineWait {
    enum class Kind : uint8_t { None, Frame, Seconds, Realtime, Fixed, EndOfFrame, Until, Child };
    Kind kind = Kind::None;
    double until = 0.0;               // Seconds, Realtime: the clock reading to reach
    uint64_t frame = 0;               // frame number when the wait began
    uint64_t fixedStep = 0;           // Fixed: fixed step count when the wait began
    std::function<bool()> predicate;  // Until
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        coro::coroutine_handle<promise_type> parent;
        coro::coroutine_handle<promise_type> child;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
                if (auto parent = h.promise().parent) {
                    parent.promise().child = nullptr;
                    parent.promise().wait = RoutineWait{};
                    return parent;
                }
                return coro::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, nullptr); }

    // Awaiting a routine runs it as a child of the awaiting one.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        coro::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().parent = parent;
            parent.promise().child = child;
            parent.promise().wait = RoutineWait{};
            parent.promise().wait.kind = RoutineWait::Kind::Child;
            return child;
        }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() & { return ChildAwaiter{_handle}; }
    ChildAwaiter operator co_await() && { return ChildAwaiter{_handle}; }

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = nullptr;
    }
    Handle _handle;
};

// Sets the awaiting routine's wait; the scheduler reads it to decide when to resume.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

WaitAwaiter WaitForSeconds(float seconds);
WaitAwaiter WaitForSecondsRealtime(float seconds);
WaitAwaiter NextFrame();
WaitAwaiter WaitForFixedUpdate();
WaitAwaiter WaitForEndOfFrame();
WaitAwaiter WaitUntil(std::function<bool()> predicate);
WaitAwaiter WaitWhile(std::function<bool()> predicate);
// Lets a routine `co_await` a scene operation until it completes.
WaitAwaiter operator co_await(const AsyncOperationPtr& operation);

}  // namespace eng
