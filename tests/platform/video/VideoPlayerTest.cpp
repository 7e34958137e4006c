/*
 * Runs a video player on simulated frames of 0.1 s and checks its clock and its end signal; no
 * picture is looked at. Player() builds one and subscribes a recorder that stores the frame number
 * of each signal, so a test can compare when the end came and how often. Play, Pause and Stop
 * change the state at once, while time moves on and ends are signalled as frames run.
 */
#include "../engine/EngineTestSupport.h"
#include "platform/engine/SceneLoader.h"
#include "platform/video/VideoPlayer.h"

namespace quill::platform::testing {

namespace {

class VideoPlayerTest : public EngineTest {
protected:
    // The recorder is subscribed here, ahead of anything a test adds, so it notes an end before a
    // later subscriber acts on it.
    VideoPlayer* Player(float length, bool looping = false) {
        VideoPlayer* player = Make<VideoPlayer>("Screen");
        player->clip = "media/intro.mp4";
        player->length = length;
        player->isLooping = looping;
        player->loopPointReached.Subscribe(
            player, [this](VideoPlayer*) { ends.push_back(Time::frameCount()); });
        return player;
    }
    std::vector<int> ends;  // frames at which the end was signalled
};

}  // namespace

TEST_F(VideoPlayerTest, SignalsTheEndAfterItsLengthOfGameTime) {
    VideoPlayer* player = Player(1.0f);
    player->Play();
    Frames(9);
    EXPECT_TRUE(ends.empty());
    EXPECT_NEAR(player->time(), 0.9, 1e-5);
    // Frame 10 reaches 1.0 s and signals; the two frames after it must not signal again.
    Frames(3);
    EXPECT_EQ(ends, std::vector<int>{10});
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(player->time(), 1.0, 1e-9);  // holds its last picture
    player->Play();                          // from the start again
    EXPECT_EQ(player->time(), 0.0);
}

TEST_F(VideoPlayerTest, LoopingSignalsEveryWrap) {
    VideoPlayer* player = Player(0.27f, true);
    player->Play();
    Frames(10);
    // Wraps fall in the first frame past 0.27, 0.54 and 0.81 s. The remainder is carried over, so
    // after 1.0 s the clock shows 1.0 - 0.81 = 0.19.
    EXPECT_EQ(ends, (std::vector<int>{3, 6, 9}));
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 0.19, 1e-5);
    EXPECT_EQ(player->frame(), 5);

    ends.clear();
    player->length = 0.04f;
    player->SetTime(0.0);
    Frames(1);  // a clip shorter than the frame wraps more than once in it
    // A frame of 0.1 s holds 0.04 s two and a half times, which makes two whole wraps.
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(VideoPlayerTest, PauseHoldsAndStopRewinds) {
    VideoPlayer* player = Player(1.0f);
    // At half speed a frame adds 0.05 s, so four frames give 0.2 and two more after the pause give
    // 0.3.
    Time::SetTimeScale(0.5f);
    player->Play();
    Frames(4);
    EXPECT_NEAR(player->time(), 0.2, 1e-5);
    player->Pause();
    Frames(4);
    EXPECT_TRUE(player->isPaused());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(player->time(), 0.2, 1e-5);
    player->Play();  // resumes
    Frames(2);
    EXPECT_NEAR(player->time(), 0.3, 1e-5);
    player->Stop();
    EXPECT_EQ(player->time(), 0.0);
    EXPECT_FALSE(player->isPlaying());
    // Long enough for the full second even at half speed, so a player still running would have
    // signalled.
    Frames(30);
    EXPECT_TRUE(ends.empty());
}

TEST_F(VideoPlayerTest, ASubscriberMayStopTheLoop) {
    VideoPlayer* player = Player(0.04f, true);
    player->loopPointReached.Subscribe(player, [](VideoPlayer* ended) { ended->Stop(); });
    player->Play();
    Frames(1);  // 2.5 wraps, but the first one stops it
    // The player has to look at its state again after each signal; otherwise the second wrap of
    // the frame would be reported too.
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(VideoPlayerTest, AVideoWithoutLengthEndsAtOnce) {
    VideoPlayer* player = Player(0.0f, true);
    player->Play();
    EXPECT_TRUE(Logged("VideoPlayer /Screen: media/intro.mp4 has no length and ends at once"));
    Frames(3);
    // Looping is on, yet there is one signal, in the first frame: with no length, wrapping would
    // never use up the frame's time.
    EXPECT_EQ(ends, std::vector<int>{1});
}

TEST_F(VideoPlayerTest, SceneVideosPlayOnAwake) {
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadText(*scene, R"({ "format": "quillmire-scene/1", "objects": [
        { "name": "TV", "components": [ { "type": "VideoPlayer", "clip": "media/tv.mp4",
          "length": 2.5, "playOnAwake": true, "isLooping": true } ] } ] })",
                                      "test.json", &error))
        << error;
    auto* player = scene->Find("/TV")->GetComponent<VideoPlayer>();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->clip, "media/tv.mp4");
    EXPECT_EQ(player->length, 2.5f);
    EXPECT_EQ(VideoPlayer::All().size(), 1u);
    // Deactivating the object both stops playback and takes the player out of All().
    player->gameObject()->SetActive(false);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(VideoPlayer::All().empty());
}

}  // namespace quill::platform::testing
