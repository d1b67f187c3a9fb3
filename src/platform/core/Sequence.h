/*
 * Wraps a coroutine so that outside code decides when it goes on. Each co_await stores the kind
 * and length of the wait in the promise, then returns control to whoever resumed the coroutine.
 * The Sequence owns the coroutine frame until release() hands it over.
 */
#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace rp {

// A timed sequence: a coroutine of a behaviour that waits between its steps with
// co_await wait_scaled(s), wait_real(s) or next_frame(). A wait of zero or less
// lasts one frame.
class Sequence {
public:
    enum class Wait { Frame, Scaled, Real };

    struct promise_type {
        Wait wait = Wait::Frame;
        double seconds = 0.0;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // None of the body runs until the first resume().
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Staying suspended at the end keeps the frame, so the stored error can still be read; the
        // frame then needs an explicit destroy().
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    // Leaves this object empty, so its destructor frees nothing and the caller must destroy the
    // frame.
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

struct SequenceWait {
    Sequence::Wait kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

inline SequenceWait wait_scaled(double s) {
    return {Sequence::Wait::Scaled, s};
}
inline SequenceWait wait_real(double s) {
    return {Sequence::Wait::Real, s};
}
inline SequenceWait next_frame() {
    return {Sequence::Wait::Frame, 0.0};
}

}  // namespace rp
