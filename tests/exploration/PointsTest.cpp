/*
 * Builds a small level out of JSON text and checks how its walking and interaction markers behave
 * when tapped, left, hidden or destroyed. A test calls Start(), which loads the level and switches
 * the interactions on, then taps markers through their mouse handlers and steps frames until
 * delayed effects have landed. Results are read from the markers, the player, the camera rig and
 * the list of messages the Listener on /Target has received. Leaving an interaction goes through
 * the static EventManager signal, which reaches the rig and the points subscribed at that moment.
 * Frame counts are part of the expectations, since they pin when an event or a camera return
 * happens.
 */
#include "ExplorationTestSupport.h"

#include <functional>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/PuzzleManager.h"
#include "exploration/InteractionPoint.h"
#include "exploration/MovePoint.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace quill::testing {

using namespace platform;

namespace {
// The trailing slash lets a bare marker name be appended to give an absolute path.
const std::string kLevel = "/Gameplay/Puzzles/Ward/Interactions/";

// An event value that calls Listener.Say on /Target. Say("P") shows up in Heard() as "Target.P",
// which is what HeardCount looks for. The text is pasted in unescaped, so it must not contain
// quotes or backslashes.
std::string Say(const std::string& what) {
    return R"([ { "target": { "ref": "/Target" }, "component": "Listener", "method": "Say", "arg": ")" +
           what + R"(" } ])";
}

// The position and both lists are JSON text pasted in as they are, so an empty list is passed as
// "[]". With active false the point is in the scene but held back, as "Held" is.
std::string Move(const std::string& name, const std::string& at, const std::string& moves,
                 const std::string& interactions, bool active = true) {
    return R"({ "name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "transform": { "position": )" + at + R"( },
        "components": [ { "type": "SphereCollider", "radius": 0.3 },
                        { "type": "MovePoint", "connectedMovePoints": )" +
           moves + R"(, "connectedInteractionPoints": )" + interactions + R"( } ] })";
}

// The fields follow a comma in the component, so they must hold at least one member and no
// trailing comma. The child must be called "icon", because IconShown finds it by that path.
std::string Interaction(const std::string& name, const std::string& fields) {
    return R"({ "name": ")" + name + R"(", "transform": { "position": [0, 1, 5] },
        "components": [ { "type": "SphereCollider", "radius": 0.2 },
                        { "type": "InteractionPoint", "cameraPreset": "Examine", )" +
           fields + R"( } ],
        "children": [ { "name": "icon", "components": [ { "type": "SpriteRenderer", "sprite": "sprites/i.png" } ] } ] })";
}

// Refs({"A", "B"}) gives a JSON array of two absolute references under kLevel; no names give "[]".
std::string Refs(std::initializer_list<const char*> names) {
    std::string list = "[";
    for (const char* name : names) {
        // The list starts as "[", of size 1, so a larger size means an entry is already there and
        // needs a separator.
        if (list.size() > 1) list += ", ";
        list += R"({ "ref": ")" + kLevel + name + R"(" })";
    }
    return list + "]";
}

// A run of scene objects separated by commas, without enclosing brackets. Here leads to A and B
// and to P, Q and R, while A leads back and B leads nowhere. P has a camera target and all three
// events, Q repeats and has no camera target, and R starts out triggered. Ward itself starts
// inactive, so its points appear only once the interactions are switched on.
std::string Level() {
    return R"({ "name": "Target", "components": [ { "type": "Listener" } ] },
      { "name": "Box", "transform": { "position": [0, 0.5, 6] } },
      { "name": "Gameplay", "children": [ { "name": "Puzzles", "children": [
        { "name": "Zero", "active": false },
        { "name": "Ward", "active": false,
          "components": [ { "type": "PuzzleManager", "startingPoints": [ { "ref": "Interactions/Here" }, { "ref": "Interactions/P" } ] },
                          { "type": "Puzzle" } ],
          "children": [ { "name": "Player Start" }, { "name": "Interactions", "children": [
            )" +
           Move("Here", "[0, 0, 3]", Refs({"A", "B"}), Refs({"P", "Q", "R"})) + ",\n" +
           Move("A", "[2, 0, 3]", Refs({"Here"}), "[]") + ",\n" +
           Move("B", "[-2, 0, 3]", "[]", "[]") + ",\n" +
           Move("Held", "[0, 0, 1]", "[]", "[]", false) + ",\n" +
           Interaction("P", R"("cameraTarget": { "ref": "/Box" }, "triggerEvent": { "cueEvent": )" +
                                Say("P") + R"( }, "exitInteractionEvent": )" + Say("P left") +
                                R"(, "completeInteractionEvent": )" + Say("P done")) +
           ",\n" +
           Interaction("Q", R"("repeating": true, "triggerEvent": { "cueEvent": )" + Say("Q") +
                                R"( }, "exitInteractionEvent": )" + Say("Q left")) +
           ",\n" +
           Interaction("R",
                       R"("triggered": true, "triggerEvent": { "cueEvent": )" + Say("R") + " }") +
           R"( ] } ] } ] } ] })";
}

// Calls the handlers directly, with no hit test, so a tap gets through even where the collider is
// disabled; Tappable checks that separately. All components get the press before the first one
// gets the release.
void Tap(GameObject* object) {
    for (Behaviour* behaviour : object->GetComponents<Behaviour>()) behaviour->OnMouseDown();
    for (Behaviour* behaviour : object->GetComponents<Behaviour>()) behaviour->OnMouseUp();
}
}  // namespace

class Points : public ExplorationTest {
protected:
    // Called by each test rather than run as a SetUp, so a test can reset the app and start over,
    // as the loop over camera cases does.
    void Start() {
        // "Examine" must match the cameraPreset that Interaction() writes. The tests see it as
        // preset index 1, with index 0 in force outside an interaction.
        Load(World(
            Level(), R"("canLook": true)",
            R"("presets": [ { "name": "Examine", "followOffset": [0, 1, -1], "lookOffset": [0, 0.1, 0] } ])"));
        Frames(1);
        GameManager::instance->ToggleInteractions(true);
        Frames(1);
    }
    GameObject* Point(const std::string& name) { return Find(kLevel + name); }
    // Takes the parents into account, so a point under a hidden level counts as not shown.
    bool Shown(const std::string& name) { return Point(name)->activeInHierarchy(); }
    InteractionPoint* Use(const std::string& name) {
        return Point(name)->GetComponent<InteractionPoint>();
    }
    // Reads the icon's own flag, so the answer does not depend on whether the point above it is
    // hidden.
    bool IconShown(const std::string& name) { return Find(kLevel + name + "/icon")->activeSelf(); }
    bool Tappable(const std::string& name) {
        return Point(name)->GetComponent<Collider>()->enabled();
    }
    // Compares whole entries, so counting "P" does not pick up "P left" or "P done".
    int HeardCount(const std::string& what) {
        return static_cast<int>(std::count(Heard().begin(), Heard().end(), "Target." + what));
    }
};

TEST_F(Points, TheLevelCollectsItsActivePointsAndShowsItsStartingPoints) {
    Start();
    PuzzleManager* level = PuzzleManager::currentPuzzle.get();
    EXPECT_EQ(level->movePoints.size(), 3u) << "a point held back by the scene is not collected";
    EXPECT_EQ(level->interactionPoints.size(), 3u);
    EXPECT_TRUE(Shown("Here"));
    EXPECT_TRUE(Shown("P"));
    for (const char* hidden : {"A", "B", "Q", "R", "Held"}) EXPECT_FALSE(Shown(hidden)) << hidden;
    // Activating Held later does not add it to the collected list: HideMovePoints hides Here and
    // passes Held by.
    Point("Held")->SetActive(true);
    level->HideMovePoints();
    EXPECT_TRUE(Shown("Held"));
    EXPECT_FALSE(Shown("Here"));
}

TEST_F(Points, MarkersPopUpFromNothing) {
    Start();
    // Set before the point is activated, so the pop-up runs from 0 to 2. It is still 0 right after
    // activation, past 1 after one frame and at 2 after three; Q ends at 1.
    Point("A")->GetComponent<MovePoint>()->scale = 2.0f;
    Point("A")->SetActive(true);
    Point("Q")->SetActive(true);
    EXPECT_EQ(Point("A")->transform()->localScale().x, 0.0f);
    EXPECT_EQ(Point("Q")->transform()->localScale().x, 0.0f);
    Frames(1);
    EXPECT_GT(Point("A")->transform()->localScale().x, 1.0f);
    Frames(2);
    EXPECT_NEAR(Point("A")->transform()->localScale().x, 2.0f, 1e-5f);
    EXPECT_NEAR(Point("Q")->transform()->localScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(Find(kLevel + "P/icon")->GetComponent<SpriteRenderer>()->material()->renderQueue,
              4000);
}

TEST_F(Points, InteractionPointsTurnTheirFaceToThePlayersHead) {
    Start();
    // P stands at (0, 1, 5), so the direction from the player to the point is (-5, 0, 0), which
    // normalised is the expected (-1, 0, 0).
    Find("/Player")->transform()->SetPosition({5, 1, 5});
    Frames(1);
    const Vector3 forward = Point("P")->transform()->forward();
    EXPECT_TRUE(forward == Vector3(-1, 0, 0)) << "looking away, so the sprite's face is seen";
}

TEST_F(Points, ArrivingShowsTheNeighboursThatAreNotUsedUp) {
    Start();
    Tap(Point("Here"));
    EXPECT_FALSE(Shown("Here"));
    EXPECT_FALSE(Shown("P"));
    EXPECT_TRUE(player()->isMoving);
    // The walk ends between frame 29 and frame 31: the neighbours are still hidden at the first
    // check and shown at the second. The player arrives over the marker but keeps a height of 1.6.
    Frames(29);
    EXPECT_FALSE(Shown("A"));
    Frames(2);
    EXPECT_TRUE(Find("/Player")->transform()->position() == Vector3(0, 1.6f, 3));
    for (const char* shown : {"A", "B", "P", "Q"}) EXPECT_TRUE(Shown(shown)) << shown;
    EXPECT_FALSE(Shown("R")) << "triggered";
    EXPECT_FALSE(Shown("Here")) << "the point stood on lists not itself";
    // No subscriber may remain after arrival, or a later walk to another place would show this
    // point's neighbours as well.
    EXPECT_EQ(player()->onMoved.Count(), 0u);
}

// Leaving the marker between press and release cancels the tap, for both kinds of point.
TEST_F(Points, APressThatSlidesOffDoesNothing) {
    Start();
    Behaviour* here = Point("Here")->GetComponent<MovePoint>();
    here->OnMouseDown();
    here->OnMouseExit();
    here->OnMouseUp();
    EXPECT_TRUE(Shown("Here"));
    EXPECT_FALSE(player()->isMoving);
    Behaviour* p = Use("P");
    p->OnMouseDown();
    p->OnMouseExit();
    p->OnMouseUp();
    EXPECT_FALSE(Use("P")->active);
}

TEST_F(Points, AMoveRefusedBecauseMovingIsLockedLeavesTheMarkersShown) {
    Start();
    player()->ToggleMove(false);
    Tap(Point("Here"));
    EXPECT_TRUE(Shown("Here"));
    EXPECT_TRUE(Shown("P"));
    EXPECT_FALSE(player()->isMoving);
    // A refused move must not leave an arrival handler behind, since it would then fire at the end
    // of some unrelated walk.
    EXPECT_EQ(player()->onMoved.Count(), 0u);
    player()->ToggleMove(true);
    Tap(Point("Here"));
    EXPECT_TRUE(player()->isMoving) << "the same marker walks once moving is allowed";
    Frames(40);
    EXPECT_TRUE(Shown("A"));
}

// Unlike a locked player, a player who is already walking lets the tap hide the markers. The first
// walk still runs to its own goal, x 1 and z 0, and its end is what shows Here's neighbours.
TEST_F(Points, AMoveRefusedDuringAnotherWaitsForItsEnd) {
    Start();
    player()->MoveAt({1, 0, 0}, 1);
    Tap(Point("Here"));
    EXPECT_FALSE(Shown("P"));
    Frames(40);
    EXPECT_TRUE(Find("/Player")->transform()->position() == Vector3(1, 1.6f, 0));
    EXPECT_TRUE(Shown("A"));
    EXPECT_TRUE(Shown("B"));
}

TEST_F(Points, ALockingPointZoomsInAndFiresItsEventOnce) {
    Start();
    Tap(Point("P"));
    InteractionPoint* p = Use("P");
    EXPECT_TRUE(p->active);
    EXPECT_TRUE(p->triggered);
    EXPECT_TRUE(EventManager::inInteraction);
    EXPECT_TRUE(player()->inInteraction);
    EXPECT_FALSE(player()->canLook);
    EXPECT_EQ(rig()->currentPresetIndex(), 1);
    EXPECT_EQ(rig()->followTarget.get(), Find("/Box")->transform());
    EXPECT_EQ(rig()->lookTarget.get(), Find("/Box")->transform());
    EXPECT_FALSE(IconShown("P"));
    EXPECT_FALSE(Tappable("P"));
    EXPECT_EQ(HeardCount("P"), 0) << "the event never runs inside the tap";
    // The event is delivered on the frame after the tap, which is why tests step one frame before
    // counting it.
    Frames(1);
    EXPECT_EQ(HeardCount("P"), 1);

    EventManager::Interaction(false);
    EXPECT_FALSE(p->active);
    EXPECT_TRUE(IconShown("P"));
    EXPECT_TRUE(Tappable("P"));
    EXPECT_EQ(HeardCount("P left"), 1);
    // Leaving happens in two stages. The preset, the follow target and the slower speeds 6 and 1.5
    // are set within the signal; the look target, the follow speed of 12 and the player's freedom
    // to look come back between the fourth and sixth frame after it.
    EXPECT_EQ(rig()->currentPresetIndex(), 0);
    EXPECT_EQ(rig()->followSpeed, 6.0f);
    EXPECT_EQ(rig()->lookSpeed, 1.5f);
    EXPECT_EQ(rig()->followTarget.get(), Find("/Player/POV")->transform());
    Frames(4);
    EXPECT_FALSE(player()->canLook);
    Frames(2);
    EXPECT_TRUE(player()->canLook);
    EXPECT_EQ(rig()->lookTarget.get(), Find("/Player/POV")->transform());
    EXPECT_EQ(rig()->followSpeed, 12.0f);

    // A second use zooms in again, but P is already triggered and does not repeat, so its count
    // stays at 1.
    Tap(Point("P"));
    EXPECT_TRUE(p->active);
    EXPECT_EQ(rig()->currentPresetIndex(), 1);
    Frames(2);
    EXPECT_EQ(HeardCount("P"), 1);
}

TEST_F(Points, ARepeatingPointFiresOnEveryUse) {
    Start();
    Point("Q")->SetActive(true);
    for (int use = 1; use <= 3; ++use) {
        Tap(Point("Q"));
        Frames(1);
        EXPECT_EQ(HeardCount("Q"), use);
        EventManager::Interaction(false);
        // Six frames let the camera return finish before the next tap. Q never becomes triggered,
        // so each use adds one message.
        Frames(6);
    }
    EXPECT_FALSE(Use("Q")->triggered);
}

// Completing while in use changes what the exit does: the icon and collider stay off, "P left" is
// not sent, and "P done" comes at the end of the return, between the fourth and sixth frame.
TEST_F(Points, ACompletedPointStaysOffAndReportsAtTheEndOfTheExit) {
    Start();
    Tap(Point("P"));
    Use("P")->CompleteInteraction();
    EventManager::Interaction(false);
    EXPECT_FALSE(IconShown("P"));
    EXPECT_FALSE(Tappable("P"));
    EXPECT_EQ(HeardCount("P left"), 0);
    Frames(4);
    EXPECT_EQ(HeardCount("P done"), 0);
    Frames(2);
    EXPECT_EQ(HeardCount("P done"), 1);
}

TEST_F(Points, EveryVisiblePointHearsTheExitButOnlyTheOneInUseRestores) {
    Start();
    Point("Q")->SetActive(true);
    Tap(Point("P"));
    // A speed the camera code does not set in these tests, so finding 42 again shows that Q's exit
    // left the rig alone. The signal then makes P, the point in use, bring it to 6.
    rig()->followSpeed = 42.0f;
    Use("Q")->ExitInteraction();
    EXPECT_EQ(rig()->followSpeed, 42.0f) << "a point not in use leaves the camera";
    // Drops what the direct call to Q's exit produced, so the counts below belong to the signal
    // alone.
    Heard().clear();
    EventManager::Interaction(false);
    EXPECT_EQ(HeardCount("P left"), 1);
    EXPECT_EQ(HeardCount("Q left"), 1);
    EXPECT_EQ(rig()->followSpeed, 6.0f);
}

// A zero vector means the preset's offset is kept. The follow offset stays at the preset's (0, 1,
// -1), while the look offset goes from 0.1 to 0.2 in height.
TEST_F(Points, OnlyNonZeroCameraSettingsReplaceTheOffsets) {
    Start();
    InteractionPoint* p = Use("P");
    p->cameraSettings.followOffset = Vector3::zero;
    p->cameraSettings.lookOffset = {0, 0.2f, 0};
    Tap(Point("P"));
    EXPECT_TRUE(rig()->followOffset == Vector3(0, 1, -1));
    EXPECT_TRUE(rig()->lookOffset == Vector3(0, 0.2f, 0));
}

TEST_F(Points, WithoutACameraTargetTheCameraKeepsItsTargets) {
    Start();
    Point("Q")->SetActive(true);
    Tap(Point("Q"));
    EXPECT_EQ(rig()->followTarget.get(), Find("/Player/POV")->transform());
    // The preset is applied even without a target; only the follow target stays on the player's
    // POV.
    EXPECT_EQ(rig()->currentPresetIndex(), 1);
}

// Hiding or destroying the point, or hiding the whole level, must not strand the camera or the
// player's look. The end state is the same in each case, so the return cannot depend on the point
// staying active.
TEST_F(Points, TheCameraComesBackHoweverTheInteractionEnds) {
    struct Case {
        const char* how;
        std::function<void()> during;  // between the zoom and the exit signal
        std::function<void()> after;   // just after the exit signal
    };
    auto hideInteractions = [] { GameManager::instance->ToggleInteractions(false); };
    const Case cases[] = {
        {"the interactions hidden during the exit", nullptr, hideInteractions},
        {"the level's interactions hidden while zoomed", hideInteractions, nullptr},
        {"the point hidden while zoomed", [this] { Point("P")->SetActive(false); }, nullptr},
        {"the point removed while zoomed",
         [this] {
             // The frame after Destroy lets the removal take effect before the exit signal is
             // sent.
             Destroy(Point("P"));
             Frames(1);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case needs a fresh app, or the subscriptions and camera state of the previous one
        // would carry over.
        Engine::ResetApp();
        Start();
        Tap(Point("P"));
        Frames(2);
        // An empty std::function tests false, and calling one would throw, so a case passes
        // nullptr for a step it does not need.
        if (c.during) c.during();
        EventManager::Interaction(false);
        if (c.after) c.after();
        // Ten frames are more than the six a return needs, so the final state is checked.
        Frames(10);
        EXPECT_TRUE(player()->canLook);
        EXPECT_EQ(rig()->lookTarget.get(), Find("/Player/POV")->transform());
        EXPECT_EQ(rig()->followTarget.get(), Find("/Player/POV")->transform());
        EXPECT_EQ(rig()->currentPresetIndex(), 0);
        EXPECT_EQ(rig()->followSpeed, 12.0f);
        EXPECT_FALSE(rig()->zoomedIn());
    }
}

TEST_F(Points, APointHiddenWhileInUseIsTappableWhenShownAgain) {
    Start();
    Tap(Point("P"));
    Point("P")->SetActive(false);
    EventManager::Interaction(false);
    EXPECT_FALSE(Use("P")->active);
    EXPECT_EQ(HeardCount("P left"), 1) << "the point in use hears its exit while hidden";
    // Q is shown as a live listener: its "Q left" proves the second signal was sent, so P's
    // silence means that P no longer listens.
    Point("Q")->SetActive(true);
    Heard().clear();
    EventManager::Interaction(false);
    EXPECT_EQ(HeardCount("P left"), 0) << "but only the end of its own use";
    EXPECT_EQ(HeardCount("Q left"), 1);
    Frames(10);
    Point("P")->SetActive(true);
    Tap(Point("P"));
    EXPECT_TRUE(Use("P")->active);
    EXPECT_TRUE(rig()->zoomedIn());
}

// The report is due several frames after the signal, so it must survive the point being hidden in
// between.
TEST_F(Points, ACompletedPointHiddenDuringTheExitStillReports) {
    Start();
    Tap(Point("P"));
    Use("P")->CompleteInteraction();
    EventManager::Interaction(false);
    GameManager::instance->ToggleInteractions(false);
    Frames(10);
    EXPECT_EQ(HeardCount("P done"), 1);
}

TEST_F(Points, WalkingAwayEndsTheInteraction) {
    Start();
    Tap(Point("P"));
    // The walk itself ends the interaction, as no exit signal is sent here. The camera return and
    // the walk then overlap, and both must finish.
    Tap(Point("Here"));
    EXPECT_FALSE(EventManager::inInteraction);
    EXPECT_FALSE(player()->inInteraction);
    EXPECT_FALSE(Use("P")->active);
    EXPECT_EQ(HeardCount("P left"), 1);
    EXPECT_TRUE(player()->isMoving);
    Frames(40);
    EXPECT_EQ(rig()->lookTarget.get(), Find("/Player/POV")->transform());
    EXPECT_TRUE(player()->canLook);
    EXPECT_TRUE(Find("/Player")->transform()->position() == Vector3(0, 1.6f, 3));
}

TEST_F(Points, ANewZoomDuringTheReturnKeepsItsFraming) {
    Start();
    Point("Q")->SetActive(true);
    Tap(Point("P"));
    EventManager::Interaction(false);
    // Two frames is less than the return takes, so its last stage is still pending when Q zooms
    // in. That stage must not run later, or it would free the player's look during Q's use.
    Frames(2);
    Tap(Point("Q"));
    Frames(10);
    EXPECT_EQ(rig()->currentPresetIndex(), 1);
    EXPECT_FALSE(player()->canLook);
    EXPECT_TRUE(rig()->zoomedIn());
}

TEST_F(Points, APointThatDoesNotLockOnlyFiresAndWaitsForTheExit) {
    Start();
    InteractionPoint* p = Use("P");
    p->lockInteraction = false;
    Tap(Point("P"));
    EXPECT_FALSE(EventManager::inInteraction);
    EXPECT_TRUE(player()->canLook);
    EXPECT_EQ(rig()->currentPresetIndex(), 0);
    Frames(1);
    EXPECT_EQ(HeardCount("P"), 1);
    // With triggered set, the second tap would be silent anyway. Clearing it leaves active as the
    // one thing that can hold the event back.
    p->triggered = false;
    Tap(Point("P"));
    Frames(1);
    EXPECT_EQ(HeardCount("P"), 1) << "still in use";
    EventManager::Interaction(false);
    EXPECT_FALSE(p->active);
}

// The tap hides the point but does not destroy it, so its active flag can still be read. Its
// event, its exit message and the camera return must all work while it is hidden.
TEST_F(Points, AUseOncePointGoesButItsInteractionStillEnds) {
    Start();
    Use("P")->triggerOnce = true;
    Tap(Point("P"));
    EXPECT_FALSE(Shown("P"));
    Frames(1);
    EXPECT_EQ(HeardCount("P"), 1) << "the event outlives the point";
    EventManager::Interaction(false);
    EXPECT_EQ(HeardCount("P left"), 1);
    EXPECT_FALSE(Use("P")->active);
    Frames(10);
    EXPECT_EQ(rig()->lookTarget.get(), Find("/Player/POV")->transform());
    EXPECT_TRUE(player()->canLook);
    EXPECT_EQ(EventManager::OnExitInteraction.Count(), 1u) << "the rig's own";
}

TEST_F(Points, StaticSubscriptionsLastOnlyWhilePointsAreShownAndAlive) {
    Start();
    // The camera rig listens for as long as it lives; each point while it is shown.
    EXPECT_EQ(EventManager::OnExitInteraction.Count(), 2u);
    Point("Q")->SetActive(true);
    EXPECT_EQ(EventManager::OnExitInteraction.Count(), 3u);
    Destroy(Point("Q"));
    Frames(1);
    EXPECT_EQ(EventManager::OnExitInteraction.Count(), 2u);
    // The count goes from 2 to 1 as P is hidden, leaving the rig, and to 0 once the rig is
    // destroyed.
    GameManager::instance->ToggleInteractions(false);
    EXPECT_EQ(EventManager::OnExitInteraction.Count(), 1u);
    Destroy(Find("/Camera Rig"));
    Frames(1);
    EXPECT_EQ(EventManager::OnExitInteraction.Count(), 0u);
    // With no subscribers left, the signal must simply return; a handler left over from a
    // destroyed object would run here.
    EventManager::Interaction(false);
}

}  // namespace quill::testing
