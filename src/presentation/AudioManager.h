// The game's three sound channels (one-shot effects, music, the environment loop) and its
// subtitles: maps the music, sound and subtitle options onto the mixer, fades music and
// plays timed subtitle sets through the UI manager's subtitle line.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "presentation/RoomSound.h"
#include "presentation/SubtitlesData.h"
#include "presentation/SubtitlesSet.h"

namespace quill {

class AudioManager : public platform::Behaviour {
public:
    static inline platform::Ref<AudioManager> instance;

    static constexpr float musicOnDecibels = -10.0f;
    static constexpr float soundOnDecibels = 0.0f;
    static constexpr float offDecibels = -80.0f;

    platform::Ref<platform::AudioSource> sfxSource;
    platform::Ref<platform::AudioSource> musicSource;
    platform::Ref<platform::AudioSource> envSource;
    bool showSubtitles = false;
    SubtitlesData subtitlesData;
    SubtitlesSet currentSubtitleSet;
    bool showSpeakerName = true;
    // One per level: its ambient bed, its floor's steps and its act's music.
    std::vector<RoomSound> roomSounds;
    // Seconds between an act's first room and its music, so the music before it dies away.
    float actMusicDelay = 12.0f;

    void UpdateOptions();
    void OnLevelStart();
    void PlaySound(const platform::AudioClip& clip);
    // By asset path, for scene bindings.
    void PlaySound(const std::string& clip);
    // No clip restarts the one already on the music source.
    void PlayMusic(const platform::AudioClip& musicClip);
    void PlayMusic(const std::string& musicClip);
    void FadeMusic(float volume, float duration);
    void PlayEnvironment();
    void StopEnvironment();
    void StopAllSounds();
    // Puts the level's bed on the environment source and its steps on the player; a new act
    // fades the music out and brings in its own.
    void ChooseRoomSound(int level);
    const RoomSound* FindRoomSound(int level) const;
    void LoadSubtitlteSet(const std::string& id);
    void StartSubs();
    void NextSubs();
    void HideSubtitles();

    // An option is on only at exactly 1.
    static float OptionDecibels(int option, float onDecibels);
    // A translated line as the subtitle panel shows it: the speaker before the first ":" in
    // yellow (with `showSpeakerName`), a described sound in grey; nothing stays nothing.
    static std::string FormatSubtitle(const std::string& line, bool closedCaption,
                                      bool showSpeakerName);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowLine(const std::string& line);
    platform::Routine StartActMusic(platform::AudioClip music, float delay);

    int currentSubsIndex = 0;
    int levelStartSubscription_ = 0;
    std::string actMusic_;  // path of the act music chosen last
    platform::RoutineHandle actMusicRoutine_{};
};

}  // namespace quill
