#pragma once
// Counts the heap allocations of the benchmark's main thread, the one that runs the frames (include
// in exactly one source per program). Worker threads (sounds still being made, service requests)
// are not the frame's cost.
#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

// The replaced operators pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline std::atomic<long long> g_allocations{0};

// The first thread to allocate: before main there is no other.
inline std::thread::id AllocationMainThread() {
    static const std::thread::id id = std::this_thread::get_id();
    return id;
}

void* operator new(std::size_t size) {
    if (std::this_thread::get_id() == AllocationMainThread())
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
