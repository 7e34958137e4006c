/*
 * Handles calls in both directions over one display text, which also serves as the store of the
 * typed number. Outgoing digits gather there through ButtonPress until Call looks them up: a
 * listed number goes to Connect, any other shows the no-signal text and is wiped by a delayed
 * ResetCall. Ring puts a caller in `incomingCall`, and while that is set the digit keys are dead
 * and Call answers instead of dialling. `lockNumpad` bars typing and dialling once a call has been
 * placed; ResetCall or a new Ring lifts it.
 */
#include "phone/apps/AppCalls.h"

#include <algorithm>
#include <cctype>

#include "core/GameManager.h"
#include "core/PuzzleManager.h"
#include "phone/PhoneOS.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/AudioManager.h"
#include "presentation/LocalizationManager.h"
#include "presentation/UIManager.h"

namespace quill {

using namespace platform;

QUILL_RECORD(PhoneCallEvent) {
    type.Field("phoneNumber", &PhoneCallEvent::phoneNumber)
        .Field("callEvent", &PhoneCallEvent::callEvent);
}

// "ResetCall" and "RingTone" are also the names handed to Invoke, InvokeRepeating and CancelInvoke
// below, so a rename has to reach both places.
QUILL_TYPE(AppCalls, App) {
    type.Field("phoneText", &AppCalls::phoneText)
        .Field("buttonSound", &AppCalls::buttonSound)
        .Field("callBusySound", &AppCalls::callBusySound)
        .Field("phoneCallEvents", &AppCalls::phoneCallEvents)
        .Field("lockNumpad", &AppCalls::lockNumpad)
        .Field("incomingCalls", &AppCalls::incomingCalls)
        .Field("ringSound", &AppCalls::ringSound)
        .Field("incomingCall", &AppCalls::incomingCall)
        .Field("ringsLeft", &AppCalls::ringsLeft)
        .Property<Ref<AudioSource>>("thisAudio", &AppCalls::audio, nullptr, true)
        .Method("ButtonPress", &AppCalls::ButtonPress)
        .Method("Call", &AppCalls::Call)
        .Method("ResetCall", &AppCalls::ResetCall)
        .Method("Ring", &AppCalls::Ring)
        .Method("RingTone", &AppCalls::RingTone);
}

namespace {
std::string Status(const char* key, const char* words, const char* colour) {
    std::string shown = LocalizationManager::Translate(key);
    // Without a table the key comes back as it is.
    if (shown.empty() || shown == key) shown = words;
    return std::string("<color=") + colour + ">" + shown + "</color>";
}
}  // namespace

std::string AppCalls::CallingText() {
    return Status("/ui_calling", "CALLING", "green");
}

std::string AppCalls::NoSignalText() {
    return Status("/ui_nosignal", "NO SIGNAL", "red");
}

std::string AppCalls::IncomingText(const std::string& caller) {
    return "<color=yellow>" + LocalizationManager::Translate(caller) + "</color>";
}

// The cast to unsigned char matters: isdigit is undefined for negative values, which a plain char
// can hold for non-ASCII bytes. "12" fails on length and "555-123" on the dash.
bool AppCalls::Dialable(const std::string& number) {
    const int length = static_cast<int>(number.size());
    return length >= kMinDigits && length <= kMaxDigits &&
           std::all_of(number.begin(), number.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

void AppCalls::Awake() {
    instance = this;
    thisAudio = GetComponent<AudioSource>();
    const std::string path = Scene::PathOf(gameObject());
    if (!phoneText) Log::Info("{}: no phoneText; the dial pad shows nothing", path);
    for (const PhoneCallEvent& entry : phoneCallEvents) {
        // Only reported, not removed: the entry stays in the list, but Call compares it with typed
        // digits and so cannot reach it.
        if (!Dialable(entry.phoneNumber))
            Log::Info("{}: phone number \"{}\" is not 3 to 12 digits and can never connect", path,
                      entry.phoneNumber);
    }
}

void AppCalls::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string AppCalls::Display() const {
    return phoneText ? phoneText->text : std::string();
}

void AppCalls::Show(const std::string& text) {
    if (phoneText) phoneText->text = text;
}

// Opening the app drops a half-typed number, or brings back the name of a caller still waiting.
void AppCalls::RunApp() {
    App::RunApp();
    Show(incomingCall.empty() ? std::string() : IncomingText(incomingCall));
}

void AppCalls::ButtonPress(int button) {
    // A waiting call holds the display: digits typed over it would dial nobody.
    if (!incomingCall.empty()) return;
    if (lockNumpad || !phoneText || button < 0 || button > 9) return;
    // The limit is tested before the digit is added, so the twelfth is accepted and a thirteenth
    // ignored.
    if (static_cast<int>(Display().size()) >= kMaxDigits) return;
    Show(Display() + std::to_string(button));
    if (!thisAudio) return;
    // Each key sounds a little higher than the one before: 0 plays at 0.8, 5 at 1.05 and 9 at
    // 1.25.
    thisAudio->pitch = 0.8f + 0.05f * static_cast<float>(button);
    thisAudio->PlayOneShot(buttonSound);
}

// A call while the pad is locked would start a second reset, which could wipe digits typed
// after the first one.
void AppCalls::Call() {
    if (!incomingCall.empty()) {
        Answer();
        return;
    }
    // Under three digits nothing happens at all: no tone, no lock, and the digits stay for more
    // typing.
    if (lockNumpad || static_cast<int>(Display().size()) < kMinDigits) return;
    lockNumpad = true;
    const std::string number = Display();
    for (PhoneCallEvent& entry : phoneCallEvents) {
        // The first entry with this number wins; a second one with the same number is not reached.
        if (entry.phoneNumber != number) continue;
        Connect(entry);
        return;
    }
    if (AudioManager::instance && AudioManager::instance->sfxSource)
        AudioManager::instance->sfxSource->PlayOneShot(callBusySound);
    Show(NoSignalText());
    // The lock taken above holds for these 3 seconds, so the status text cannot be typed onto or
    // dialled.
    Invoke("ResetCall", kResetDelay);
}

// Shared by dialled and answered calls. Both callers set `lockNumpad` first, and no reset is
// scheduled here, so the pad stays locked and switched off until Ring frees it.
void AppCalls::Connect(PhoneCallEvent& entry) {
    entry.callEvent.Invoke();
    Show(CallingText());
    if (PuzzleManager::currentPuzzle) {
        MethodArg arg;
        // The current puzzle hears the same "CallEvent" for whichever number connected; what
        // differs between numbers belongs in the entry's own `callEvent`.
        arg.value = std::string("CallEvent");
        PuzzleManager::currentPuzzle->gameObject()->SendMessage("TriggerEvent", arg);
    }
    if (auto* pad = GetComponentInChildren<CanvasGroup>(true)) {
        pad->interactable = false;
        pad->blocksRaycasts = false;
    }
    if (Transform* key = transform()->Find("content/call_btn")) {
        if (auto* button = key->gameObject()->GetComponent<Button>()) button->interactable = false;
    }
}

void AppCalls::ResetCall() {
    lockNumpad = false;
    Show("");
}

// The pointer leads into `incomingCalls` and lasts only as long as that list is unchanged. An
// empty result makes Ring refuse the caller.
const PhoneCallEvent* AppCalls::IncomingFrom(const std::string& caller) const {
    for (const PhoneCallEvent& entry : incomingCalls) {
        if (entry.phoneNumber == caller) return &entry;
    }
    return nullptr;
}

// The phone rings wherever the player is: a badge on the app, an alert with the caller's name,
// and a ring every few seconds until the call is answered or has rung out. A call that has rung
// out still waits on the display, so the call key answers it later.
void AppCalls::Ring(const std::string& caller) {
    if (!IncomingFrom(caller)) {
        Log::Info("{}: no incoming call from \"{}\"; the phone does not ring",
                  Scene::PathOf(gameObject()), caller);
        return;
    }
    // A reset still pending from a failed call would wipe the caller's name, and a ring cycle from
    // an earlier caller would use up this one's rings.
    CancelInvoke("ResetCall");
    CancelInvoke("RingTone");
    incomingCall = caller;
    ringsLeft = kRings;
    lockNumpad = false;
    FreePad();
    // With the app closed the display is left alone; RunApp shows the name when it opens.
    if (isRunning) Show(IncomingText(caller));
    notification = true;
    if (PhoneOS::instance) PhoneOS::instance->UpdateNotifications();
    if (UIManager::instance)
        UIManager::instance->ShowAlert(LocalizationManager::Translate("/ui_incoming"),
                                       LocalizationManager::Translate(caller));
    // The first ring is immediate and the rest follow every 3 seconds. With 6 rings they fall at
    // 0, 3, 6, 9, 12 and 15 seconds, and the tick at 18 finds none left and cancels the repeat.
    RingTone();
    InvokeRepeating("RingTone", kRingInterval, kRingInterval);
}

void AppCalls::RingTone() {
    if (incomingCall.empty() || ringsLeft <= 0) {
        CancelInvoke("RingTone");
        return;
    }
    // Counted even when there is no sound to play, so a silent phone still stops vibrating after
    // the last ring.
    --ringsLeft;
    // Through the shared source: the app's own object is asleep while another app is shown.
    if (AudioManager::instance && AudioManager::instance->sfxSource && ringSound)
        AudioManager::instance->sfxSource->PlayOneShot(ringSound);
    if (GameManager::instance) GameManager::instance->Vibration("Light");
}

void AppCalls::Answer() {
    // Looked up before the name is cleared, as the name is the key.
    const PhoneCallEvent* waiting = IncomingFrom(incomingCall);
    incomingCall.clear();
    ringsLeft = 0;
    CancelInvoke("RingTone");
    notification = false;
    if (PhoneOS::instance) PhoneOS::instance->UpdateNotifications();
    // The banner announced this call; answered, it has nothing more to say.
    if (UIManager::instance) UIManager::instance->HideAlert();
    if (!waiting) return;
    // A copy, because `callEvent` runs inside Connect and may change `incomingCalls`, which would
    // leave the pointer dangling.
    PhoneCallEvent entry = *waiting;
    lockNumpad = true;
    Connect(entry);
}

// An earlier call left the pad switched off; a new one must be answerable.
void AppCalls::FreePad() {
    if (auto* pad = GetComponentInChildren<CanvasGroup>(true)) {
        pad->interactable = true;
        pad->blocksRaycasts = true;
    }
    if (Transform* key = transform()->Find("content/call_btn")) {
        if (auto* button = key->gameObject()->GetComponent<Button>()) button->interactable = true;
    }
}

}  // namespace quill
