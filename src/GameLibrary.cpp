// The game library: behaviours register themselves from their own files.
namespace quill {
const char* GameName() {
    return "Quillmire";
}
}  // namespace quill
