/*
 * Types on the keypad by tapping its key objects and checks the display, the sounds and the
 * opening of the box. Press taps one key and waits for it to come back up, and Type does this for
 * a row of digits. The display holds at most four digits; enter compares them, clears them when
 * they are wrong, and switches the keypad off when they are right. The fixture loads the scene for
 * each test, and the tables reload it for each row.
 */
#include "PuzzleTestSupport.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "puzzles/Keypad.h"

namespace quill::testing {

using namespace platform;

namespace {
const std::string kKeys = "/Keypad/key_";
}  // namespace

class KeypadTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        Fresh();
    }
    void Fresh() {
        Reload("keypad.json");
        Zoom();
    }
    Keypad* keypad() { return Find("/Keypad")->GetComponent<Keypad>(); }
    std::string display() { return Find("/Keypad/Display")->GetComponent<TextMesh>()->text; }
    // One key after another, each after the last one's press has come back up.
    void Press(const std::string& label) {
        Tap(kKeys + label);
        // Without this wait a repeated digit, as in 1111, would be lost, because a key still
        // moving ignores a second tap.
        Wait(0.35f);
    }
    void Type(const std::string& digits) {
        for (char digit : digits) Press(std::string(1, digit));
    }
};

// The label is what stands between the first underscore and the second, so "key_0_left" gives "0".
// A name without a second field gives an empty label, which marks the object as no key.
TEST(KeypadLabel, IsTheSecondFieldOfTheName) {
    const std::pair<const char*, const char*> cases[] = {
        {"key_1", "1"}, {"key_Enter", "Enter"}, {"key_0_left", "0"},
        {"key", ""},    {"key_", ""},           {"Blank", ""}};
    for (auto& [name, label] : cases) EXPECT_EQ(Keypad::KeyLabel(name), label) << name;
}

TEST_F(KeypadTest, KeySequences) {
    struct Case {
        const char* keys;  // digits, "E" for enter
        const char* shown;
        bool opened;
        int keySounds, wrongSounds;
    };
    const Case cases[] = {
        {"0214E", "0214", true, 4, 0},  {"1234E", "", false, 4, 1},
        {"02145", "0214", false, 5, 0},  // a fifth digit sounds but is not added
        {"02145E", "0214", true, 5, 0},  // and enter compares the four
        {"E", "", false, 0, 1},          // enter on an empty display is wrong
        {"021E", "", false, 3, 1},      {"1111E0214E", "0214", true, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Fresh();
        // Enter is a key object like the digits, but it makes no click: "0214E" expects four key
        // sounds. In "1111E0214E" the wrong code is cleared by enter, so the next four digits
        // start on an empty display.
        for (const char* k = c.keys; *k; ++k) Press(*k == 'E' ? "Enter" : std::string(1, *k));
        EXPECT_EQ(display(), c.shown);
        EXPECT_EQ(keypad()->success, c.opened);
        EXPECT_EQ(Said("opened"), c.opened ? 1 : 0);
        EXPECT_EQ(Sounds("audio/key_click.wav"), c.keySounds);
        EXPECT_EQ(Sounds("audio/code_wrong.wav"), c.wrongSounds);
        EXPECT_EQ(Sounds("audio/code_correct.wav"), c.opened ? 1 : 0);
    }
}

TEST_F(KeypadTest, TheRightCodeOpensTheBoxOnceAndTheKeypadStopsListening) {
    Type("0214");
    Press("Enter");
    EXPECT_FALSE(keypad()->enabled());
    EXPECT_EQ(Find("/Keypad")->GetComponent<MeshRenderer>()->material()->GetInt("_DoorIsOpen"), 1);
    // Input after the opening must change nothing: the display keeps the code, and the click count
    // stays at the four digits typed before.
    Type("1");
    Press("Enter");
    EXPECT_EQ(display(), "0214");
    EXPECT_EQ(Said("opened"), 1);
    EXPECT_EQ(Sounds("audio/key_click.wav"), 4);
}

TEST_F(KeypadTest, AKeyStillGoingDownIgnoresASecondPress) {
    Tap(kKeys + "7");
    Tap(kKeys + "7");
    EXPECT_EQ(display(), "7");
    EXPECT_EQ(Sounds("audio/key_click.wav"), 1);
    Wait(0.35f);
    Tap(kKeys + "7");
    EXPECT_EQ(display(), "77");
}

TEST_F(KeypadTest, AKeySinksAndComesBack) {
    Tap(kKeys + "5");
    Wait(0.1f);
    // The key is caught on its way, displaced along its local z; after 0.4 seconds in all it is
    // back at 0.
    EXPECT_GT(Find("/Keypad/key_5")->transform()->localPosition().z, 0.005f);
    Wait(0.3f);
    EXPECT_NEAR(Find("/Keypad/key_5")->transform()->localPosition().z, 0.0f, 1e-4f);
}

TEST_F(KeypadTest, APartOfThePadWithoutALabelIsNoKey) {
    Tap("/Keypad/Blank");
    EXPECT_EQ(display(), "");
    EXPECT_EQ(Sounds("audio/key_click.wav"), 0);
}

TEST_F(KeypadTest, GateTable) {
    struct Case {
        bool inInteraction, cameraOn, typed;
    };
    const Case cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.inInteraction << c.cameraOn);
        Fresh();
        // The key's screen point is found before the gate is set, so each row taps the same spot
        // whatever its gate.
        const Vector2 key = ScreenOf(kKeys + "3");
        EventManager::inInteraction = c.inInteraction;
        CameraOn(c.cameraOn);
        Tap(key);
        EXPECT_EQ(display(), c.typed ? "3" : "");
        EXPECT_EQ(Sounds("audio/key_click.wav"), c.typed ? 1 : 0);
    }
}

TEST_F(KeypadTest, NoDisplayIsLoggedAndTheKeysDoNothing) {
    Reload("keypad.json");
    // The display is taken away between loading and Zoom, so the start-up check finds it gone.
    // Afterwards not even enter may sound, although an empty display would normally count as
    // wrong.
    Find("/Keypad")->GetComponent<Keypad>()->textOutput = nullptr;
    Zoom();
    EXPECT_TRUE(Logged("/Keypad: Keypad has no textOutput; its keys do nothing"));
    Press("1");
    Press("Enter");
    EXPECT_EQ(Sounds("audio/key_click.wav"), 0);
    EXPECT_EQ(Sounds("audio/code_wrong.wav"), 0);
}

}  // namespace quill::testing
