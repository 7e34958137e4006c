/*
 * Simulates playback by moving a clock: enabled players join a shared list, which the render stage
 * advances by game time. Pausing leaves playing_ set and adds paused_, so the position is kept and
 * Play only has to lift the pause. At the end of the clip, position and state are settled before
 * subscribers are called, so they can stop or restart the player.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"

namespace quill::platform {

QUILL_TYPE(VideoPlayer, Behaviour) {
    type.Field("clip", &VideoPlayer::clip)
        .Field("length", &VideoPlayer::length)
        .Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("isLooping", &VideoPlayer::isLooping)
        .Property<double>("time", &VideoPlayer::time, &VideoPlayer::SetTime, true)
        .Property<bool>("isPlaying", &VideoPlayer::isPlaying, nullptr, true)
        .Method("Play", &VideoPlayer::Play)
        .Method("Pause", &VideoPlayer::Pause)
        .Method("Stop", &VideoPlayer::Stop);
}

namespace {

// The list is built on first use, so it is ready whatever the order of static initialization.
std::vector<Ref<VideoPlayer>>& players() {
    static std::vector<Ref<VideoPlayer>> list;
    return list;
}

[[maybe_unused]] const bool registered = [] {
    Engine::AddStage(FrameStage::Render, [] { VideoPlayer::AdvanceAll(Time::deltaTime()); });
    Engine::AddSceneEndHook([] { players().clear(); });
    return true;
}();

}  // namespace

void VideoPlayer::OnEnable() {
    players().emplace_back(this);
    if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
    // Handles of players that no longer exist are dropped along the way.
    std::erase_if(players(), [this](const Ref<VideoPlayer>& player) {
        return !player || player.get() == this;
    });
}

void VideoPlayer::Play() {
    if (!isActiveAndEnabled()) {
        Log::Info("VideoPlayer {}: cannot play {} while disabled", Scene::PathOf(gameObject()),
                  clip);
        return;
    }
    // Must come before the playing_ test: a paused player still has playing_ set and would
    // otherwise stay paused.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    if (length <= 0.0f)
        Log::Info("VideoPlayer {}: {} has no length and ends at once", Scene::PathOf(gameObject()),
                  clip);
    if (position_ >= length) position_ = 0.0;
    playing_ = true;
}

void VideoPlayer::Pause() {
    if (playing_) paused_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0.0;
}

void VideoPlayer::SetTime(double seconds) {
    // A negative length counts as 0, since std::clamp needs an upper bound no lower than the lower
    // one.
    position_ = std::clamp(seconds, 0.0, std::max(0.0, static_cast<double>(length)));
}

long VideoPlayer::frame() const {
    return static_cast<long>(std::floor(position_ * frameRate));
}

void VideoPlayer::Advance(double deltaTime) {
    if (!isPlaying() || deltaTime <= 0.0) return;
    position_ += deltaTime;
    if (position_ < length) return;
    if (!isLooping || length <= 0.0f) {
        playing_ = false;
        // The position rests at the end, not at 0, until Play rewinds it.
        position_ = std::max(0.0, static_cast<double>(length));
        ReachEnd(1);
        return;
    }
    // One long step can pass the end several times: with length 2, position 5 counts 2 wraps and
    // leaves 1.
    const double wraps = std::floor(position_ / length);
    position_ -= wraps * length;
    // A clip far shorter than a frame would otherwise call its subscribers without bound.
    ReachEnd(static_cast<int>(std::min(wraps, 100.0)));
}

// Subscribers may stop, disable or destroy the player, so each call checks it is still wanted.
void VideoPlayer::ReachEnd(int wraps) {
    const LifeToken alive(this);
    for (int i = 0; i < wraps; ++i) {
        loopPointReached.Invoke(this);
        // Alive() is tested first because playing_ cannot be read once the player is destroyed. A
        // Stop by a subscriber ends the remaining calls, a Pause does not.
        if (!alive.Alive() || (i + 1 < wraps && !playing_)) return;
    }
}

std::vector<VideoPlayer*> VideoPlayer::All() {
    std::vector<VideoPlayer*> live;
    for (const auto& player : players()) {
        if (player) live.push_back(player.get());
    }
    return live;
}

void VideoPlayer::AdvanceAll(float deltaTime) {
    // A subscriber may destroy another player, so the list is walked as handles.
    const auto snapshot = players();
    // Players enabled during the walk are not in this copy and first move in the next call. One
    // disabled during it has been stopped, so its Advance returns at once.
    for (const auto& player : snapshot) {
        if (player) player->Advance(deltaTime);
    }
}

}  // namespace quill::platform
