/*
 * Drives the sound channels from options, level starts and calls by name, and steps through
 * subtitle sets on timers. A level start picks the room's clips first and then restarts the
 * environment source; a new act's music waits in a routine before it reaches PlayMusic. Music
 * fades are tweens on the music source, so code that starts or fades music has to reckon with one
 * already running. A subtitle set is copied in, StartSubs resets the index, and NextSubs shows one
 * line and rearms itself until the set runs out.
 */
#include "presentation/AudioManager.h"

#include "core/Comfort.h"
#include "core/GameManager.h"
#include "exploration/Player.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioTween.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "presentation/LocalizationManager.h"
#include "presentation/UIManager.h"

namespace quill {

using namespace platform;

QUILL_TYPE(AudioManager, Behaviour) {
    type.Field("sfxSource", &AudioManager::sfxSource)
        .Field("musicSource", &AudioManager::musicSource)
        .Field("envSource", &AudioManager::envSource)
        .Field("showSubtitles", &AudioManager::showSubtitles)
        .Field("subtitlesData", &AudioManager::subtitlesData)
        .Field("currentSubtitleSet", &AudioManager::currentSubtitleSet)
        .Field("showSpeakerName", &AudioManager::showSpeakerName)
        .Field("roomSounds", &AudioManager::roomSounds)
        .Field("actMusicDelay", &AudioManager::actMusicDelay)
        .Method("UpdateOptions", &AudioManager::UpdateOptions)
        .Method("OnLevelStart", &AudioManager::OnLevelStart)
        .Method("PlaySound",
                static_cast<void (AudioManager::*)(const std::string&)>(&AudioManager::PlaySound))
        .Method("PlayMusic",
                static_cast<void (AudioManager::*)(const std::string&)>(&AudioManager::PlayMusic))
        .Method("PlayEnvironment", &AudioManager::PlayEnvironment)
        .Method("StopEnvironment", &AudioManager::StopEnvironment)
        .Method("StopAllSounds", &AudioManager::StopAllSounds)
        .Method("ChooseRoomSound", &AudioManager::ChooseRoomSound)
        .Method("LoadSubtitlteSet", &AudioManager::LoadSubtitlteSet)
        .Method("StartSubs", &AudioManager::StartSubs)
        .Method("NextSubs", &AudioManager::NextSubs)
        .Method("HideSubtitles", &AudioManager::HideSubtitles);
}

void AudioManager::Awake() {
    instance = this;
}

void AudioManager::Start() {
    UpdateOptions();
    // The subscription id stays 0 when there is no game manager, and OnDestroy reads that 0 as
    // nothing to undo.
    if (GameManager::instance) {
        levelStartSubscription_ =
            GameManager::instance->onLevelStart.Subscribe(this, &AudioManager::OnLevelStart);
    }
}

void AudioManager::OnDestroy() {
    if (GameManager::instance && levelStartSubscription_ != 0)
        GameManager::instance->onLevelStart.Unsubscribe(levelStartSubscription_);
}

float AudioManager::OptionDecibels(int option, float onDecibels) {
    return option == 1 ? onDecibels : offDecibels;
}

// Start calls this once; later option changes need another call to reach the mixer. The sound
// option drives both effects and environment: at 1 both go to 0 dB, at any other value to -80 dB.
// Turning subtitles off here does not stop a set already running, because only StartSubs looks at
// the flag.
void AudioManager::UpdateOptions() {
    if (!GameManager::instance) return;
    const GameOptions& options = GameManager::instance->options;
    AudioMixer::SetFloat("musicVol", OptionDecibels(options.music, musicOnDecibels));
    AudioMixer::SetFloat("sfxVol", OptionDecibels(options.sound, soundOnDecibels));
    AudioMixer::SetFloat("envVol", OptionDecibels(options.sound, soundOnDecibels));
    showSubtitles = options.subs == 1 || Comfort::options().subtitlesAlways;
}

void AudioManager::OnLevelStart() {
    // The room's clip has to be on the environment source before PlayEnvironment restarts it, or
    // the bed of the room before would play on.
    if (GameManager::instance) ChooseRoomSound(GameManager::instance->level);
    PlayEnvironment();
}

// The first entry for a level wins. The pointer leads into roomSounds, so it holds only until that
// list changes.
const RoomSound* AudioManager::FindRoomSound(int level) const {
    for (const RoomSound& room : roomSounds) {
        if (room.level == level) return &room;
    }
    return nullptr;
}

// Each part of the entry applies on its own: an empty ambience, footstep list or music path leaves
// what is there. The footsteps replace the player's list as a whole.
void AudioManager::ChooseRoomSound(int level) {
    const RoomSound* room = FindRoomSound(level);
    if (!room) {
        // A scene without a table keeps the sources as it wired them; a gap in one is a fault.
        if (roomSounds.empty()) return;
        Log::Info("AudioManager: roomSounds has no entry for level {}; its sound stays as it was",
                  level);
        return;
    }
    if (envSource && !room->ambience.empty()) envSource->clip = AudioClip::Load(room->ambience);
    if (Player::instance && !room->footsteps.empty()) {
        Player::instance->footstepSounds.clear();
        for (const std::string& step : room->footsteps)
            Player::instance->footstepSounds.push_back(AudioClip::Load(step));
    }
    // Rooms of one act name the same music path, so walking between them neither restarts nor
    // fades it. A room without music leaves actMusic_ alone, so coming back from it to the same
    // act changes nothing either.
    if (room->music.empty() || room->music == actMusic_ || !musicSource) return;
    // Noted before the music has started, so that a second room of the act entered during the
    // delay does not begin the wait again.
    actMusic_ = room->music;
    // The level start fades the music before it already; a room reached by walking on does not.
    if (musicSource->isPlaying() && !TweenManager::IsTweening(musicSource.get()))
        FadeMusic(0.0f, 3.0f);
    // Only one act's music may be waiting: without this, the act left behind would still start its
    // music when its delay ran out.
    StopRoutine(actMusicRoutine_);
    actMusicRoutine_ = StartRoutine(StartActMusic(AudioClip::Load(room->music), actMusicDelay));
}

// A routine rather than a timer: hiding the subtitles cancels every timer of the manager.
Routine AudioManager::StartActMusic(AudioClip music, float delay) {
    co_await WaitSeconds(delay);
    PlayMusic(music);
}

void AudioManager::PlaySound(const AudioClip& clip) {
    if (!sfxSource || !clip) return;
    sfxSource->PlayOneShot(clip, 1.0f);
}

void AudioManager::PlaySound(const std::string& clip) {
    PlaySound(AudioClip::Load(clip));
}

// Fades in over three seconds from silence, whatever the volume was before. An empty clip keeps
// the source's own, which then plays again.
void AudioManager::PlayMusic(const AudioClip& musicClip) {
    if (!musicSource) return;
    if (musicClip) musicSource->clip = musicClip;
    // A fade-out under way must not stop the music it is now fading in.
    TweenManager::Kill(musicSource.get());
    // The volume is zeroed before Play so that the music does not sound at its old level for a
    // moment.
    musicSource->volume = 0.0f;
    FadeMusic(1.0f, 3.0f);
    musicSource->Play();
}

void AudioManager::PlayMusic(const std::string& musicClip) {
    PlayMusic(AudioClip::Load(musicClip));
}

// Fading to exactly 0 also stops the source when the tween completes; any other target leaves it
// playing. The callback holds its own reference to the source and checks it, since the source may
// be gone by then.
void AudioManager::FadeMusic(float volume, float duration) {
    if (!musicSource) return;
    Ref<AudioSource> source = musicSource;
    AudioTween::Volume(source.get(), volume, duration)
        .SetEase(Ease::InSine)
        .OnComplete([source, volume] {
            if (source && volume == 0.0f) source->Stop();
        });
}

void AudioManager::PlayEnvironment() {
    Log::Write("Play env");
    if (!envSource) return;
    // Stopping first makes the loop start again from its beginning, with the clip now on the
    // source.
    envSource->Stop();
    envSource->Play();
}

void AudioManager::StopEnvironment() {
    Log::Write("Stop env");
    if (envSource) envSource->Stop();
}

void AudioManager::StopAllSounds() {
    if (sfxSource) sfxSource->Stop();
    if (musicSource) musicSource->Stop();
    if (envSource) envSource->Stop();
}

// An unknown id leaves the current set and its lines running. The set is copied, so the running
// lines do not depend on subtitlesData afterwards.
void AudioManager::LoadSubtitlteSet(const std::string& id) {
    const SubtitlesSet* set = subtitlesData.Find(id);
    if (!set) return;
    currentSubtitleSet = *set;
    StartSubs();
}

// A new set replaces the one before outright: its pending lines would otherwise interleave.
void AudioManager::StartSubs() {
    if (!showSubtitles && !currentSubtitleSet.forced) return;
    CancelInvoke("NextSubs");
    currentSubsIndex = 0;
    // An empty set clears the panel at once; this check also guards the call to front() below.
    if (currentSubtitleSet.subtitles.empty()) {
        ShowLine("");
        return;
    }
    Invoke("NextSubs", currentSubtitleSet.subtitles.front().delay);
}

// Runs once more than there are lines: with two lines the index is 0, then 1, then 2, and that
// third call clears the panel and sets no further timer.
void AudioManager::NextSubs() {
    const auto& lines = currentSubtitleSet.subtitles;
    if (currentSubsIndex < 0 || currentSubsIndex >= static_cast<int>(lines.size())) {
        ShowLine("");
        return;
    }
    const Subtitle& line = lines[static_cast<std::size_t>(currentSubsIndex)];
    // The text is translated when its line comes up, so a language switch in the middle of a set
    // shows from the next line on. Translation comes before formatting because the speaker's name
    // is part of the translated text.
    ShowLine(FormatSubtitle(LocalizationManager::Translate(line.text), line.closedCaption,
                            showSpeakerName));
    Invoke("NextSubs", line.delay + line.duration);
    ++currentSubsIndex;
}

void AudioManager::HideSubtitles() {
    ShowLine("");
    CancelInvoke();
}

void AudioManager::ShowLine(const std::string& line) {
    if (UIManager::instance) UIManager::instance->ToggleSubtitlte(line, false);
}

std::string AudioManager::FormatSubtitle(const std::string& line, bool closedCaption,
                                         bool showSpeakerName) {
    if (line.empty()) return line;
    std::string shown = line;
    // Only the first ":" ends the speaker's name; the words after it stay whole ("It is 2:14").
    if (const std::size_t colon = line.find(':'); showSpeakerName && colon != std::string::npos) {
        shown = "<color=yellow>" + line.substr(0, colon) + ": </color>" + line.substr(colon + 1);
    }
    // The grey goes around the finished string, so a yellow speaker name sits nested inside it.
    if (closedCaption) shown = "<color=#aaaaaa>" + shown + "</color>";
    return shown;
}

}  // namespace quill
