/*
 * Turns tagged text into styled runs, and wraps typed text so that its tags show literally. Parse
 * makes a one-use Parser that walks the text once: a bracketed piece goes to ApplyTag, which
 * changes the current Style or adds a sprite run, and whatever is refused goes to AddText. A run
 * copies the Style in force when it is added, so later tags leave earlier runs alone. Escape
 * depends on how the parser treats noparse, so those two must change together.
 */
#include "platform/ui/RichText.h"

#include <charconv>
#include <optional>

namespace quill::platform {

namespace {

constexpr std::string_view kNoParseEnd = "</noparse>";

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

std::size_t FindIgnoringCase(std::string_view text, std::string_view part, std::size_t from) {
    for (std::size_t i = from; i + part.size() <= text.size(); ++i) {
        if (EqualsIgnoringCase(text.substr(i, part.size()), part)) return i;
    }
    return std::string_view::npos;
}

std::string_view Unquote(std::string_view value) {
    // The size check keeps a lone quote from counting as both ends; mismatched quotes stay in the
    // value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<float> ParseSize(std::string_view value) {
    value = Unquote(value);
    float size = 0.0f;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The number must fill the whole value, so 12px is refused, and the negated comparison turns
    // away NaN as well as zero and negatives.
    if (error != std::errc{} || end != value.data() + value.size() || !(size > 0.0f))
        return std::nullopt;
    return size;
}

// The style in force at a point of the text: one stack per tag kind, so that an end tag
// closes the innermost tag of its own kind.
struct Style {
    // Depths rather than flags: after two opening b tags and one closing, text is still bold.
    int bold = 0;
    int italic = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
    bool noParse = false;

    TextRun Run() const {
        TextRun run;
        run.bold = bold > 0;
        run.italic = italic > 0;
        if (!colors.empty()) run.color = colors.back();
        if (!sizes.empty()) run.size = sizes.back();
        return run;
    }
};

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::vector<TextRun> Run() {
        std::size_t i = 0;
        while (i < text_.size()) {
            if (style_.noParse) {
                i = InsideNoParse(i);
                continue;
            }
            if (text_[i] == '<') {
                const std::size_t close = text_.find('>', i + 1);
                const std::size_t nextOpen = text_.find('<', i + 1);
                // A tag must close before the next '<', so a bare '<' ahead of a real tag stays
                // text. With no further '<', nextOpen is npos, the largest value, and the test
                // still works.
                if (close != std::string_view::npos && close < nextOpen &&
                    ApplyTag(text_.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            AddText(text_.substr(i, 1));
            ++i;
        }
        // Moves the runs out, which leaves the parser spent.
        return std::move(runs_);
    }

private:
    // Takes everything up to the end tag, or the whole rest when there is none, as one piece of
    // text. Styles opened outside the block still apply to it.
    std::size_t InsideNoParse(std::size_t from) {
        const std::size_t end = FindIgnoringCase(text_, kNoParseEnd, from);
        if (end == std::string_view::npos) {
            AddText(text_.substr(from));
            return text_.size();
        }
        AddText(text_.substr(from, end - from));
        style_.noParse = false;
        return end + kNoParseEnd.size();
    }

    // True when `tag` (between the brackets) is one we understand and it was applied.
    bool ApplyTag(std::string_view tag) {
        if (EqualsIgnoringCase(tag, "b")) return ++style_.bold, true;
        // Close and Pop return false when nothing of that kind is open, so a stray end tag is
        // shown as text.
        if (EqualsIgnoringCase(tag, "/b")) return Close(style_.bold);
        if (EqualsIgnoringCase(tag, "i")) return ++style_.italic, true;
        if (EqualsIgnoringCase(tag, "/i")) return Close(style_.italic);
        if (EqualsIgnoringCase(tag, "noparse")) return style_.noParse = true;
        if (EqualsIgnoringCase(tag, "/color")) return Pop(style_.colors);
        if (EqualsIgnoringCase(tag, "/size")) return Pop(style_.sizes);
        const std::size_t equals = tag.find('=');
        if (equals == std::string_view::npos) return false;
        const std::string_view name = tag.substr(0, equals);
        const std::string_view value = tag.substr(equals + 1);
        if (EqualsIgnoringCase(name, "color")) {
            Color color;
            if (!Color::TryParseHtml(Unquote(value), color)) return false;
            style_.colors.push_back(color);
            return true;
        }
        if (EqualsIgnoringCase(name, "size")) {
            const auto size = ParseSize(value);
            if (!size) return false;
            style_.sizes.push_back(*size);
            return true;
        }
        if (EqualsIgnoringCase(name, "sprite name")) {
            const std::string_view sprite = Unquote(value);
            // A space or quote left after unquoting refuses the tag, so sprite name="coin" tint=1
            // is shown as written rather than half understood.
            if (sprite.empty() || sprite.find_first_of(" \"'") != std::string_view::npos)
                return false;
            TextRun run = style_.Run();
            run.sprite = std::string(sprite);
            runs_.push_back(std::move(run));
            return true;
        }
        return false;
    }

    static bool Close(int& depth) {
        if (depth == 0) return false;
        --depth;
        return true;
    }
    template <class T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    void AddText(std::string_view text) {
        if (text.empty()) return;
        TextRun run = style_.Run();
        // Run passes ordinary text one character at a time, and merging here joins it into whole
        // runs. A sprite run is not extended, so text after it starts a new run.
        if (!runs_.empty() && !runs_.back().isSprite() && runs_.back().SameStyle(run)) {
            runs_.back().text += text;
            return;
        }
        run.text = std::string(text);
        runs_.push_back(std::move(run));
    }

    std::string_view text_;
    Style style_;
    std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text) {
    return Parser(text).Run();
}

std::string RichText::PlainText(std::string_view text) {
    std::string plain;
    for (const TextRun& run : Parse(text)) plain += run.text;
    return plain;
}

std::string RichText::Escape(std::string_view text) {
    if (text.find('<') == std::string_view::npos) return std::string(text);
    // Inside <noparse> only its own end tag means anything; a typed one is split so that its
    // "<" ends the block and the rest starts a new one.
    std::string out = "<noparse>";
    std::size_t from = 0;
    for (std::size_t at = FindIgnoringCase(text, kNoParseEnd, 0); at != std::string_view::npos;
         at = FindIgnoringCase(text, kNoParseEnd, from)) {
        // For typed text of a, the end tag and b, the first block shows a and '<', the second
        // shows /noparse> and b, which together read as typed. The nine characters after the '<'
        // are copied from the text itself, so its letter case survives.
        out += text.substr(from, at - from);
        out += "<</noparse><noparse>";
        out += text.substr(at + 1, kNoParseEnd.size() - 1);
        from = at + kNoParseEnd.size();
    }
    out += text.substr(from);
    out += "</noparse>";
    return out;
}

}  // namespace quill::platform
