#include "core/Puzzle1.h"

#include "core/PuzzleManager.h"
#include "exploration/MovePoint.h"
#include "phone/AppMessenger.h"
#include "phone/PhoneOS.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTween.h"
#include "presentation/UIManager.h"

namespace quill {

using namespace platform;

QUILL_TYPE(Puzzle1, Puzzle) {
    type.Field("boxMovePoint", &Puzzle1::boxMovePoint)
        .Field("introScreen", &Puzzle1::introScreen)
        .Method("ChargeBattery", &Puzzle1::ChargeBattery)
        .Method("ShowMovePoint", &Puzzle1::ShowMovePoint);
}

void Puzzle1::InitPuzzle() {
    Puzzle::InitPuzzle();
    PlayIntro();
    SetBattery(0.09f, 1.0f);
}

void Puzzle1::ChargeBattery() {
    SetBattery(0.82f, 3.0f);
    if (UIManager::instance) UIManager::instance->ShowAlert("/u0100");
}

void Puzzle1::SetBattery(float charge, float duration) {
    if (!PhoneOS::instance) return;
    PhoneOS::instance->battery = charge;
    PhoneOS::instance->UpdateBattery(duration);
}

// The label fades in over 3 s after 1 s, holds 2 s, fades out over 1 s; then the screen goes.
void Puzzle1::PlayIntro() {
    if (!introScreen) return;
    introScreen->gameObject()->SetActive(true);
    Ref<Text> label(introScreen->GetComponentInChildren<Text>());
    if (!label) return;
    const float shown = label->color.a;
    label->color.a = 0.0f;
    Ref<CanvasGroup> screen = introScreen;
    UiTween::Fade(label.get(), shown, 3.0f)
        .SetDelay(1.0f)
        .SetEase(Ease::Linear)
        .OnComplete([label, screen] {
            UiTween::Fade(label.get(), 0.0f, 1.0f).SetDelay(2.0f).OnComplete([screen] {
                if (screen) screen->gameObject()->SetActive(false);
                if (AppMessenger::instance) AppMessenger::instance->LoadDialog("intro");
            });
        });
}

// The scene may hold the point back under a hidden parent, so that arrivals can list it before
// it is revealed; either way the level did not collect it when it was entered.
void Puzzle1::ShowMovePoint() {
    if (!boxMovePoint) return;
    if (auto* manager = GetComponent<PuzzleManager>()) {
        for (MovePoint* point :
             boxMovePoint->gameObject()->GetComponentsInChildren<MovePoint>(true))
            manager->AddMovePoint(point);
    }
    boxMovePoint->gameObject()->SetActive(true);
}

}  // namespace quill
