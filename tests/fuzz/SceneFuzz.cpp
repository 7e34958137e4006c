// A scene file loaded with the game's full type registry, as if it stood in the bundled
// content folder (its includes and assets resolve there), and run for two frames headless.
#include "FuzzSupport.h"
#include "JsonMutator.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/render/Screen.h"

using namespace quill::fuzz;
using namespace quill::platform;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseGameContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FreshApp();
    Screen::SetResolution(1920, 1080);
    Scene& scene = Engine::NewScene();
    if (SceneLoader::LoadText(scene, AsText(data, size), "fuzz.json")) {
        Engine::Frame(1.0f / 60.0f);
        Engine::Frame(1.0f / 60.0f);
    }
    EndInput();
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
    return quill::fuzz::JsonMutator::Mutate(data, size, maxSize, seed);
}
