// A fall's steady frames allocate nothing. Its own program: it replaces operator new to count
// the main thread's allocations, which no other test may do.
#include "bench/Happenings.h"
#include "fixtures/BootedGame.h"

#include "app/AutoPlayer.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/npc/NpcController.h"
#include "game/npc/NpcEventManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

// The replaced operators pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Counted on the main thread only: the services' worker threads are not the frame.
thread_local bool t_counting = false;
long long g_allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (t_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The no-throw forms too (a stable sort's buffer): the sanitizer would otherwise pair its own.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (t_counting) ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

bool Falling() {
    GamePlayController* round = GamePlayController::I();
    PlayerController* player = round ? round->PlayerController() : nullptr;
    return player && player->PlayerMovement() && player->PlayerMovement()->IsFall() &&
           GameMaster::I()->TypeStateGame() == TypeStateGame::Playing;
}

struct Case {
    const char* name;
    int versusEvery;  // 0: the first normal level; 1: the first versus level, six opponents falling too
};

TEST(SteadyFallAllocationTest, FramesInWhichNothingHappensButTheFallAllocateNothing) {
    const Case cases[] = {{"a normal fall", 0}, {"a versus fall", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The house ads too: their overlay and timers run beside the fall as in the game.
        BootedGame game("", "house");
        eng::Runtime& runtime = game.runtime();
        auto* bot = runtime.GetWorld()
                        .CreateObject("AutoPlayer", &runtime.Scenes().Survivors())
                        ->AddComponent<AutoPlayer>();
        bot->rounds = 1;
        bot->versusEvery = c.versusEvery;
        int breaks = 0;
        NpcEventManager::OnNpcBoneBroken.Add(&breaks, [&breaks](NpcController&, TypeBone) { ++breaks; });
        ASSERT_TRUE(runtime.RunUntil(Falling, 120.0));
        int steadyFrames = 0;
        long long steadyAllocations = 0;
        for (int frame = 0; Falling() && frame < 60 * 120; ++frame) {
            Happenings was = Happenings::Now(runtime, breaks, Falling());
            long long before = g_allocations;
            t_counting = true;
            runtime.Frame(1.0 / 60.0);
            t_counting = false;
            if (was.ended || !(Happenings::Now(runtime, breaks, Falling()) == was)) continue;
            ++steadyFrames;
            steadyAllocations += g_allocations - before;
        }
        NpcEventManager::OnNpcBoneBroken.Remove(&breaks);
        // A fall of a few seconds at least, most of it steady.
        EXPECT_GT(steadyFrames, 120);
        EXPECT_EQ(steadyAllocations, 0);
    }
}

}  // namespace
