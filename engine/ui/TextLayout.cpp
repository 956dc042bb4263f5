/*
 * Breaks text into lines, splits each line into runs that share a font face and a direction, and
 * places the runs in a box. LayOutText drives it: BreakLines cuts at newlines and, when wrapping,
 * has a Wrapper fill lines word by word, then SplitRuns and RunWidth give the pieces to position.
 * Wrapping measures through MeasureText, which uses the same split and widths as the placing, so
 * both agree on how wide a line is. Direction and script are settings on the font itself, so
 * PrepareFace has to run before a run is measured.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Utf8.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace kl {

namespace {

// A little room for rounding, so a line exactly as wide as its box is not wrapped.
constexpr float kFitSlack = 0.5f;

bool IsRightToLeft(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// The no-break space 0xA0 is left out on purpose of wrapping: it stays inside its word and holds
// the two sides together.
bool IsBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Characters that take the face and direction of the run around them.
bool IsNeutral(char32_t c) {
    // ASCII letters and digits are not neutral, so in a right-to-left line they start a
    // left-to-right run of their own, while the punctuation and spaces stay with the run before
    // them.
    if (c < 0x80) return !((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'));
    return c == 0xA0 || (c >= 0x2000 && c <= 0x206F) || c == 0x3000;
}

// Chinese, Japanese and Korean text may break between any two characters.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Null for digits, punctuation and other characters outside the table, which tells SplitRuns to
// leave the run's script as it is.
const char* ScriptOf(char32_t c) {
    struct Range {
        char32_t first, last;
        const char* script;
    };
    static constexpr Range kRanges[] = {
        {U'A', U'Z', "Latn"},     {U'a', U'z', "Latn"},     {0xC0, 0x24F, "Latn"},     {0x1E00, 0x1EFF, "Latn"},
        {0x370, 0x3FF, "Grek"},   {0x1F00, 0x1FFF, "Grek"}, {0x400, 0x52F, "Cyrl"},    {0x590, 0x5FF, "Hebr"},
        {0xFB1D, 0xFB4F, "Hebr"}, {0x600, 0x8FF, "Arab"},   {0xFB50, 0xFDFF, "Arab"},  {0xFE70, 0xFEFF, "Arab"},
        {0x3040, 0x309F, "Hira"}, {0x30A0, 0x30FF, "Kana"}, {0x1100, 0x11FF, "Hang"},  {0xAC00, 0xD7AF, "Hang"},
        {0x2E80, 0x2FFF, "Hani"}, {0x3400, 0x9FFF, "Hani"}, {0xF900, 0xFAFF, "Hani"},  {0x20000, 0x3FFFF, "Hani"},
    };
    for (const Range& r : kRanges)
        if (c >= r.first && c <= r.last) return r.script;
    return nullptr;
}

std::vector<GlyphRun> SplitRuns(FontSet& fonts, std::u32string_view line) {
    std::vector<GlyphRun> runs;
    for (char32_t c : line) {
        GlyphRun* current = runs.empty() ? nullptr : &runs.back();
        // Keeps a space or comma in the current run even if FaceFor would choose another face, so
        // that "a, b" does not fall into several runs. It holds only while the current face has
        // the character.
        if (current != nullptr && IsNeutral(c) && fonts.Provides(current->face, c)) {
            utf8::Append(current->text, c);
            continue;
        }
        std::size_t face = fonts.FaceFor(c);
        // Reached by a neutral character only when it opens the line or the current face lacks it;
        // in the second case it changes face but keeps the direction.
        bool rightToLeft = IsRightToLeft(c) || (IsNeutral(c) && current != nullptr && current->rightToLeft);
        const char* script = ScriptOf(c);
        if (current == nullptr || current->face != face || current->rightToLeft != rightToLeft) {
            runs.push_back({face, {}, rightToLeft});
            current = &runs.back();
        }
        // "Zyyy" marks a run with no script yet. The first character with a known script names it,
        // so in "12 km" the digits wait and the k makes the run "Latn"; later characters do not
        // change it.
        if (script != nullptr && current->script == "Zyyy") current->script = script;
        utf8::Append(current->text, c);
    }
    return runs;
}

// A missing font or a failed measurement counts as width 0 and leaves `height` untouched, so the
// rest of the line is still laid out.
int RunWidth(FontSet& fonts, const GlyphRun& run, int pixelSize, int* height = nullptr) {
    TTF_Font* font = fonts.Font(run.face, pixelSize);
    if (font == nullptr) return 0;
    PrepareFace(font, run);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, run.text.c_str(), &w, &h) != 0) return 0;
    if (height != nullptr) *height = h;
    return w;
}

std::u32string_view TrimEnd(std::u32string_view s) {
    while (!s.empty() && IsBreakingSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Both are views into the paragraph, which must outlive the token.
struct Token {
    std::u32string_view word;
    std::u32string_view spaces;
};

// Words with the spaces after them; a CJK character is a word of its own.
std::vector<Token> Tokens(std::u32string_view paragraph) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        std::size_t start = i;
        if (IsCjk(paragraph[i])) {
            ++i;
        } else {
            while (i < paragraph.size() && !IsBreakingSpace(paragraph[i]) && !IsCjk(paragraph[i])) ++i;
        }
        std::size_t spaces = i;
        while (i < paragraph.size() && IsBreakingSpace(paragraph[i])) ++i;
        // "ab  cd" gives "ab" with two spaces, then "cd" with none. A paragraph that starts with
        // spaces gives a first token with an empty word, so each turn of the loop still moves on.
        tokens.push_back({paragraph.substr(start, spaces - start), paragraph.substr(spaces, i - spaces)});
    }
    return tokens;
}

// Fills lines greedily for one paragraph. `line_` is the line still open, `lines_` the finished
// ones; Wrap moves `lines_` out, so each paragraph needs a new Wrapper.
class Wrapper {
public:
    Wrapper(FontSet& fonts, int pixelSize, float width) : fonts_(fonts), pixelSize_(pixelSize), width_(width) {}

    std::vector<std::u32string> Wrap(std::u32string_view paragraph) {
        for (const Token& token : Tokens(paragraph)) Add(token);
        // Runs for an empty paragraph too, so a blank line in the text stays as an empty line and
        // keeps its height.
        lines_.push_back(std::u32string(TrimEnd(line_)));
        return std::move(lines_);
    }

private:
    bool Fits(std::u32string_view text) { return MeasureText(fonts_, text, pixelSize_) <= width_ + kFitSlack; }

    void Add(Token token) {
        // Only the word has to fit; the spaces after it may hang past the edge, as they are
        // trimmed if the line ends there. The whole line is measured again because shaping can
        // make it differ from the sum of its words.
        if (Fits(line_ + std::u32string(token.word))) {
            line_ += token.word;
            line_ += token.spaces;
            return;
        }
        if (!TrimEnd(line_).empty()) {
            lines_.push_back(std::u32string(TrimEnd(line_)));
            line_.clear();
            // The line is empty now, so the second attempt either fits or goes on to cut the word.
            return Add(token);
        }
        // A word wider than the box on a line of its own: as many characters as fit, at least one.
        std::size_t taken = 1;
        while (taken < token.word.size() && Fits(token.word.substr(0, taken + 1))) ++taken;
        // Also the way out for a single character wider than the box, which is kept and left to
        // stick out.
        if (taken == token.word.size()) {
            line_ = std::u32string(token.word) + std::u32string(token.spaces);
            return;
        }
        lines_.push_back(std::u32string(token.word.substr(0, taken)));
        // The rest is handled as a new word: where four characters fit, "abcdefghij" becomes
        // "abcd" and "efgh", and "ij" stays open for the words that follow.
        Add({token.word.substr(taken), token.spaces});
    }

    FontSet& fonts_;
    int pixelSize_;
    float width_;
    std::u32string line_;
    std::vector<std::u32string> lines_;
};

std::vector<std::u32string> BreakLines(FontSet& fonts, std::u32string_view text, int pixelSize, const TextBox& box) {
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    // `<=` lets a newline at the end yield a last empty line: "a\n" gives "a" and "".
    while (start <= text.size()) {
        // The search returns npos when no newline is left, and the minimum turns that into the end
        // of the text.
        std::size_t end = std::min(text.find(U'\n', start), text.size());
        std::u32string_view paragraph = text.substr(start, end - start);
        // Drops the carriage return of a Windows line ending, which would otherwise be measured as
        // a character.
        if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.remove_suffix(1);
        if (box.wrap && box.width > 0) {
            for (auto& line : Wrapper(fonts, pixelSize, box.width).Wrap(paragraph)) lines.push_back(std::move(line));
        } else {
            lines.emplace_back(paragraph);
        }
        start = end + 1;
    }
    return lines;
}

// Rounded so that text starts on a whole pixel. Text larger than its room gives a negative offset:
// 140 in 100, centred, starts at -20 and sticks out equally on both sides.
float Offset(float room, float used, int alignment) {
    // alignment 0, 1, 2: start, middle, end
    return std::round(alignment == 0 ? 0 : alignment == 1 ? (room - used) / 2 : room - used);
}

}  // namespace

// The settings stay on the font until the next call, and runs of one face and size may differ in
// them, so call this for each run before using its font.
void PrepareFace(TTF_Font* font, const GlyphRun& run) {
    TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, run.script.c_str());
}

float MeasureText(FontSet& fonts, std::u32string_view text, int pixelSize) {
    float width = 0;
    for (const GlyphRun& run : SplitRuns(fonts, text)) width += static_cast<float>(RunWidth(fonts, run, pixelSize));
    return width;
}

TextLayout LayOutText(FontSet& fonts, std::u32string_view text, int pixelSize, const TextBox& box) {
    TextLayout layout;
    TTF_Font* first = fonts.Font(0, pixelSize);
    if (first == nullptr || text.empty()) return layout;
    // The first face sets the baseline and line spacing for the whole text, whichever faces the
    // lines use.
    int ascent = TTF_FontAscent(first);
    int lineSkip = TTF_FontLineSkip(first);
    std::vector<std::u32string> lines = BreakLines(fonts, text, pixelSize, box);
    if (box.overflow == TextOverflow::Truncate) {
        // Whole lines only: a height of 100 with a line skip of 30 keeps 3. The maximum with 0
        // matters because converting a negative float to an unsigned type is undefined.
        auto fit = static_cast<std::size_t>(std::max(0.0f, std::floor((box.height + kFitSlack) / static_cast<float>(lineSkip))));
        if (lines.size() > fit) lines.resize(fit);
    }
    // Counted after truncation, so vertical alignment centres or bottom-aligns only the lines that
    // remain.
    layout.lines = static_cast<int>(lines.size());
    layout.height = static_cast<float>(lineSkip * layout.lines);
    float top = Offset(box.height, layout.height, static_cast<int>(box.alignVertical));
    for (const std::u32string& line : lines) {
        std::vector<PlacedRun> placed;
        float lineWidth = 0;
        for (GlyphRun& run : SplitRuns(fonts, line)) {
            PlacedRun p;
            p.width = RunWidth(fonts, run, pixelSize, &p.height);
            TTF_Font* font = fonts.Font(run.face, pixelSize);
            p.x = lineWidth;
            // Puts all faces on one baseline: with a first ascent of 20, a run whose face has 24
            // starts 4 pixels higher.
            p.top = top + static_cast<float>(ascent - (font != nullptr ? TTF_FontAscent(font) : ascent));
            // Moved last, as the measuring and the font lookup above still read `run`.
            p.run = std::move(run);
            lineWidth += static_cast<float>(p.width);
            placed.push_back(std::move(p));
        }
        // The line's width is known only once all its runs are measured, so they are first placed
        // from 0 and then shifted together.
        float left = Offset(box.width, lineWidth, static_cast<int>(box.align));
        for (PlacedRun& p : placed) {
            p.x += left;
            layout.runs.push_back(std::move(p));
        }
        layout.width = std::max(layout.width, lineWidth);
        top += static_cast<float>(lineSkip);
    }
    return layout;
}

}  // namespace kl
