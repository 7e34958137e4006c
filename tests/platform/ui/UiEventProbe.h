// A behaviour that writes down every UI event it gets, for the event system tests.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/IScrollHandler.h"

namespace quill::platform::testing {

// Attach it to an object under test and read the list afterwards. The handlers share one list and
// each adds a fixed word, so a test can compare the order across kinds of event as well as their
// presence.
class UiEventProbe : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
public:
    // Words in order of arrival, repeats included. No handler clears it, so a test that checks in
    // steps has to clear it itself.
    std::vector<std::string> events;
    // Sum of the deltas from OnDrag; it runs on across separate drags.
    Vector2 dragged;

    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("beginDrag"); }
    // Deltas of (3, 0) and (2, 1) leave two "drag" words and add (5, 1) to the sum.
    void OnDrag(PointerEventData& data) override {
        events.push_back("drag");
        dragged += data.delta;
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("endDrag"); }
    void OnScroll(PointerEventData&) override { events.push_back("scroll"); }
};

}  // namespace quill::platform::testing
