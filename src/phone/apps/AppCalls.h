// The dial pad: digits typed on its keys are called, and a number the level lists connects
// once and for all; any other gets a busy tone and clears itself after a while. A level can
// also ring the phone: the caller's name waits on the display, ringing a few times, and the
// call key answers it.
#pragma once

#include <string>
#include <vector>

#include "phone/App.h"
#include "phone/apps/PhoneCallEvent.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace quill {

class AppCalls : public App {
public:
    static constexpr int kMaxDigits = 12;
    static constexpr int kMinDigits = 3;
    static constexpr float kResetDelay = 3.0f;
    static constexpr int kRings = 6;
    static constexpr float kRingInterval = 3.0f;

    static inline platform::Ref<AppCalls> instance;

    platform::Ref<platform::Text> phoneText;
    platform::AudioClip buttonSound;
    platform::AudioClip callBusySound;
    std::vector<PhoneCallEvent> phoneCallEvents;
    bool lockNumpad = false;
    // Calls that come in: `phoneNumber` names the caller as the display shows them (a
    // translation key), and answering sets off `callEvent`.
    std::vector<PhoneCallEvent> incomingCalls;
    platform::AudioClip ringSound;
    std::string incomingCall;  // the caller waiting to be answered, empty when nobody is
    int ringsLeft = 0;

    void RunApp() override;
    void ButtonPress(int button);
    void Call();
    void ResetCall();
    void Ring(const std::string& caller);
    void RingTone();

    // What the display shows on a call: the translated status inside its colour, or the
    // plain words when there is no translation for the key.
    static std::string CallingText();
    static std::string NoSignalText();
    // The display while `caller` waits: their name, translated when it is a key.
    static std::string IncomingText(const std::string& caller);
    // A number that can be typed and called: 3 to 12 digits.
    static bool Dialable(const std::string& number);

    platform::AudioSource* audio() const { return thisAudio.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string Display() const;
    void Show(const std::string& text);
    void Connect(PhoneCallEvent& entry);
    void Answer();
    void FreePad();
    const PhoneCallEvent* IncomingFrom(const std::string& caller) const;

    platform::Ref<platform::AudioSource> thisAudio;
};

}  // namespace quill
