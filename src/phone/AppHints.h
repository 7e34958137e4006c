// The phone's hints app: for the level being played it reveals the level's hints one at a time
// in one growing text, then says there are no more. Counts the hints used on the level and
// over the whole game.
#pragma once

#include <string>

#include "phone/App.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace quill {

class AppHints : public App {
public:
    static inline platform::Ref<AppHints> instance;

    platform::Ref<platform::Text> hintsText;
    std::string defaultText;
    int hintsUsedPuzzle = 0;
    int hintsUsedTotal = 0;

    void RunApp() override;
    void OnLevelStart();
    void RequestHint();
    int CurrentHintIndex() const { return currentHintIndex; }

    // "/h" + level + index, each with at least two digits: (3, 0) gives "/h0300".
    static std::string HintKey(int level, int index);
    static constexpr const char* kNoMoreHints = "/h0002";
    static constexpr const char* kMarker = "/h0003";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static int Level();
    // The index at or after `index` that may hold a hint: on level 0 the fixed keys of the
    // family are texts of their own.
    static int HintIndexFrom(int level, int index);
    std::string Marker() const;
    void Append(const std::string& line);

    int currentHintIndex = 0;
    mutable bool markerMissingLogged_ = false;
};

}  // namespace quill
