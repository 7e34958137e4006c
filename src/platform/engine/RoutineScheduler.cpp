/*
 * Keeps the list of started routines and resumes those whose wait is over. Starting one takes over
 * its coroutine frame and runs it at once up to its first wait; later passes ask Due and then
 * resume. A routine may be cancelled from inside its own code, so cancelling a running one sets a
 * flag and the frame is destroyed when control comes back. An entry with an empty handle is spent
 * and is removed after the outermost pass.
 */
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace quill::platform {

namespace {

struct Entry {
    std::uint64_t id = 0;
    LifeToken owner;
    // Compared by address in StopAll and handed on to child routines; whether the owner still
    // lives is asked of the token.
    const Behaviour* ownerPointer = nullptr;
    Routine::Handle handle;
    bool running = false;  // inside resume(): destroying the frame must wait
    bool cancelled = false;
    bool finished = false;
};

struct State {
    std::vector<std::unique_ptr<Entry>> entries;
    std::uint64_t nextId = 1;
    int depth = 0;  // nested Tick calls are not allowed to compact
};

State& state() {
    static State s;
    return s;
}

Entry* FindEntry(std::uint64_t id) {
    for (auto& e : state().entries) {
        if (e->id == id) return e.get();
    }
    return nullptr;
}

void DestroyFrame(Entry& e) {
    if (e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void Cancel(Entry& e) {
    e.cancelled = true;
    if (!e.running) DestroyFrame(e);
}

void Resume(Entry& e) {
    if (!e.handle || e.cancelled || e.finished) return;
    e.running = true;
    // Drops the old wait, its condition included, before the routine records its next one during
    // resume().
    e.handle.promise().wait = RoutineWait{};
    e.handle.resume();
    e.running = false;
    if (e.handle.done()) e.finished = true;
    if (e.cancelled || e.finished) DestroyFrame(e);
}

bool Due(const Entry& e, bool endOfFrame) {
    const RoutineWait& wait = e.handle.promise().wait;
    const int frame = Time::frameCount();
    // Absorbs rounding: a clock at 10.4999995 already meets an end time of 10.5.
    constexpr double slack = 1e-6;
    switch (wait.kind) {
        case RoutineWait::Kind::None:
            return !endOfFrame && frame > wait.frame;
        case RoutineWait::Kind::Seconds:
            return !endOfFrame && frame > wait.frame && Time::timeAsDouble() + slack >= wait.until;
        case RoutineWait::Kind::RealSeconds:
            return !endOfFrame && frame > wait.frame &&
                   Time::unscaledTimeAsDouble() + slack >= wait.until;
        case RoutineWait::Kind::Frames:
            return !endOfFrame && frame >= wait.frame + wait.frames;
        case RoutineWait::Kind::EndOfFrame:
            // A wait begun during this end-of-frame pass belongs to the next frame's.
            return endOfFrame && !(wait.inEndOfFrame && wait.frame == frame);
        case RoutineWait::Kind::Until:
            return !endOfFrame && frame > wait.frame && wait.condition && wait.condition();
        case RoutineWait::Kind::Child: {
            const Entry* child = FindEntry(wait.child);
            // A child that is gone from the list has ended too. This wait has no frame test and is
            // checked in both passes. The child sits behind its parent in the list, so when it
            // ends in its own turn the parent notices in the next pass, which may be the
            // end-of-frame pass of the same frame.
            return !child || child->finished || child->cancelled;
        }
    }
    return false;
}

bool inEndOfFramePass = false;

void Pass(bool endOfFrame) {
    State& s = state();
    ++s.depth;
    inEndOfFramePass = endOfFrame;
    // The size is read anew each round, since a resumed routine may start others, which are
    // appended and reached in this same pass.
    for (size_t i = 0; i < s.entries.size(); ++i) {
        Entry& e = *s.entries[i];
        if (!e.handle || e.cancelled || e.finished || e.running) continue;
        if (!e.owner.Alive()) {
            Cancel(e);
            continue;
        }
        if (Due(e, endOfFrame)) Resume(*s.entries[i]);
    }
    inEndOfFramePass = false;
    --s.depth;
    // Removing entries shifts the indexes an outer pass is using, so the outermost pass does it.
    if (s.depth == 0) {
        std::erase_if(s.entries, [](const std::unique_ptr<Entry>& e) { return !e->handle; });
    }
}

RoutineHandle Register(const Behaviour* owner, Routine::Handle handle) {
    State& s = state();
    auto entry = std::make_unique<Entry>();
    entry->id = s.nextId++;
    entry->owner = LifeToken(owner);
    entry->ownerPointer = owner;
    entry->handle = handle;
    // Needed before the first run: StartChild finds the parent's entry by this id if the routine
    // awaits another at once.
    handle.promise().id = entry->id;
    // Entries are owned by pointer, so this one stays put while its first run starts others.
    Entry& e = *entry;
    s.entries.push_back(std::move(entry));
    e.running = true;
    ++s.depth;  // nothing compacts the list under a running routine
    e.handle.resume();
    --s.depth;
    e.running = false;
    if (e.handle.done()) e.finished = true;
    // The pass under way will still reach this new entry. With the mark, an end-of-frame wait
    // begun here in frame 50 comes due in frame 51.
    if (inEndOfFramePass) e.handle.promise().wait.inEndOfFrame = true;
    if (e.cancelled || e.finished) DestroyFrame(e);
    return RoutineHandle{e.id};
}

}  // namespace

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    // The frame now belongs to this function, so each refusal below has to destroy it.
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        Log::Info("Routine not started: {} is inactive",
                  owner && owner->gameObject() ? owner->gameObject()->name : "its owner");
        handle.destroy();
        return {};
    }
    return Register(owner, handle);
}

RoutineHandle RoutineScheduler::StartChild(Routine::Handle parent, Routine::Handle child) {
    Entry* parentEntry = FindEntry(parent.promise().id);
    if (!parentEntry) {
        child.destroy();
        return {};
    }
    // The child gets its parent's owner, so StopAll on that owner ends both.
    return Register(parentEntry->ownerPointer, child);
}

// Stopping a routine does not stop the child it awaits, while a parent awaiting a stopped child
// goes on.
void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Entry* e = FindEntry(handle.id)) Cancel(*e);
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (auto& e : state().entries) {
        if (e->ownerPointer == owner && !e->cancelled) Cancel(*e);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) {
    const Entry* e = FindEntry(handle.id);
    return e && e->handle && !e->cancelled && !e->finished;
}

void RoutineScheduler::Tick() {
    Pass(false);
}
void RoutineScheduler::TickEndOfFrame() {
    Pass(true);
}

void RoutineScheduler::Clear() {
    State& s = state();
    for (auto& e : s.entries) Cancel(*e);
    // When called from within a routine the list must stay in place for the pass or start still on
    // the stack; a later pass removes the emptied entries.
    if (s.depth == 0) s.entries.clear();
}

std::size_t RoutineScheduler::Count() {
    std::size_t n = 0;
    for (auto& e : state().entries) n += e->handle && !e->cancelled && !e->finished ? 1 : 0;
    return n;
}

}  // namespace quill::platform
