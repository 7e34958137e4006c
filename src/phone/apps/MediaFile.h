// One picture of the gallery: a record of the media content, and the app's own copy of it
// once received.
#pragma once

#include <string>

namespace quill {

struct MediaFile {
    std::string fileName = "Media";  // shown in the viewer, names the thumbnail, kept in the save
    std::string id = "0000";         // a copy received later replaces one with the same id
    std::string image;               // sprite asset
    bool draw = false;
    bool zoom = false;
    std::string sendMessageOnView;  // puzzle event of the first view after arrival
    bool viewed = false;
};

}  // namespace quill
