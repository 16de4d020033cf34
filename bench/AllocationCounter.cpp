// A counting global operator new for the bench program, so the level benchmarks can report how
// many heap allocations a steady-state frame makes. Every replaceable form is covered (plain,
// array, nothrow, aligned), and Bullet's own allocator, which goes to malloc and not to new.
#include "AllocationCounter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace {

std::atomic<uint64_t> gAllocations{0};
std::atomic<uint64_t> gBulletAllocations{0};

// Bullet aligns on top of this itself and frees with std::free, so only the count is added.
void* bulletAllocate(size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    gBulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

// Installed before main, ahead of any Bullet object; blocks from before it were malloc'd too.
[[maybe_unused]] const bool kBulletCounted =
    (btAlignedAllocSetCustom(bulletAllocate, std::free), true);

void* allocate(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace

namespace snoozle::bench {
uint64_t allocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}
uint64_t bulletAllocationCount() {
    return gBulletAllocations.load(std::memory_order_relaxed);
}
}  // namespace snoozle::bench

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
    return operator new(size, t);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
