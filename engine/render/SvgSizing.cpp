/*
 * Measures and resizes SVG documents by editing only the text of the root's start tag, without
 * parsing the rest. RootTag finds the attribute text as offsets into the document, the attribute
 * helpers read or cut entries in it, and WithRoot splices the result back between the untouched
 * head and tail. SvgNaturalSize only reads, while ResizeSvg and ResizeSvgBand strip the old sizing
 * attributes from a copy and put new ones in front. Failures come back as an empty optional, with
 * nothing logged.
 */
#include "engine/render/SvgSizing.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace kl {

namespace {

struct Span {
    std::size_t begin = 0, end = 0;  // [begin, end)
};

// The root element's start tag, "<svg ... >", skipping the prolog, comments and doctype.
std::optional<Span> RootTag(std::string_view text) {
    std::size_t at = 0;
    while ((at = text.find("<svg", at)) != std::string_view::npos) {
        std::size_t after = at + 4;
        // The character after the name must end it, so a longer element name starting with "<svg"
        // is passed over.
        if (after < text.size() && (std::isspace(static_cast<unsigned char>(text[after])) || text[after] == '>'))
            break;
        at = after;
    }
    if (at == std::string_view::npos) return std::nullopt;
    // Holds the open quote character, or 0 outside quotes, so a '>' inside an attribute value does
    // not end the tag.
    char quote = 0;
    for (std::size_t i = at + 4; i < text.size(); ++i) {
        char c = text[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            // A self-closing tag ends before its '/', so rewritten attributes land ahead of "/>"
            // and the tail keeps the slash.
            std::size_t end = (i > 0 && text[i - 1] == '/') ? i - 1 : i;
            return Span{at + 4, end};
        }
    }
    return std::nullopt;
}

// The attribute `name="..."` inside a tag's attribute text, its leading space included.
std::optional<Span> FindAttribute(std::string_view attributes, std::string_view name) {
    std::size_t at = 0;
    while ((at = attributes.find(name, at)) != std::string_view::npos) {
        // Whitespace must come before the name, otherwise "width" would be found inside
        // "stroke-width".
        bool startsName = at > 0 && std::isspace(static_cast<unsigned char>(attributes[at - 1]));
        std::size_t i = at + name.size();
        while (i < attributes.size() && std::isspace(static_cast<unsigned char>(attributes[i]))) ++i;
        if (startsName && i < attributes.size() && attributes[i] == '=') {
            ++i;
            while (i < attributes.size() && std::isspace(static_cast<unsigned char>(attributes[i]))) ++i;
            if (i >= attributes.size()) return std::nullopt;
            char quote = attributes[i];
            std::size_t close = attributes.find(quote, i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            // Taking the leading space along lets the span be erased whole: in ` width="5"
            // height="7"`, "width" gives [0, 10) and leaves ` height="7"`.
            return Span{at - 1, close + 1};
        }
        at += name.size();
    }
    return std::nullopt;
}

std::string WithoutAttribute(std::string attributes, std::string_view name) {
    if (auto span = FindAttribute(attributes, name)) attributes.erase(span->begin, span->end - span->begin);
    return attributes;
}

// The text between the quotes of `name="..."`.
std::optional<std::string_view> AttributeValue(std::string_view attributes, std::string_view name) {
    auto span = FindAttribute(attributes, name);
    if (!span) return std::nullopt;
    std::string_view whole = attributes.substr(span->begin, span->end - span->begin);
    std::size_t open = whole.find_first_of("\"'", whole.find('='));
    // The 2 drops both quotes: ` width="12px"` is 13 long with its quote at 7, so 4 characters
    // remain. The view points into the caller's text and lasts only as long as that does.
    return whole.substr(open + 1, whole.size() - open - 2);
}

// A number as the SVG reader reads one ("12", "+5", "10.5", "1e1") at the front of `text`;
// `text` is left holding what follows it.
std::optional<double> TakeNumber(std::string_view& text) {
    // from_chars refuses a leading '+', so it is stepped over by hand.
    std::size_t skip = !text.empty() && text.front() == '+' ? 1 : 0;
    double value = 0;
    auto [end, error] = std::from_chars(text.data() + skip, text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", which are no use as lengths. On failure `text` is
    // left as it was.
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// A root width or height in pixels: a plain number or one in "px". Empty for anything the
// reader would have to resolve against something else.
std::optional<double> PixelLength(std::string_view text) {
    auto value = TakeNumber(text);
    // What follows the number decides: "12" and "12px" pass, while "50%" leaves "%" and "10em"
    // leaves "em", and both come back empty.
    if (!value || !(text.empty() || text == "px")) return std::nullopt;
    return value;
}

struct Box {
    double x = 0, y = 0, width = 0, height = 0;
};

// The viewBox's four numbers, apart by spaces or commas.
std::optional<Box> ViewBox(std::string_view text) {
    double numbers[4] = {};
    for (double& number : numbers) {
        while (!text.empty() && (std::isspace(static_cast<unsigned char>(text.front())) || text.front() == ','))
            text.remove_prefix(1);
        auto value = TakeNumber(text);
        if (!value) return std::nullopt;
        number = *value;
    }
    return Box{numbers[0], numbers[1], numbers[2], numbers[3]};
}

// The document with its root's attributes replaced: `sized` first, then `attributes`.
std::string WithRoot(std::string_view svg, Span tag, std::string_view sized, std::string_view attributes) {
    // `tag` must hold offsets into this same `svg`, not into an edited copy of its attributes.
    std::string out(svg.substr(0, tag.begin));
    out += sized;
    out += attributes;
    out += svg.substr(tag.end);
    return out;
}

std::string SizeAttributes(int width, int height) {
    // Each attribute brings its own leading space, since the text goes directly after "<svg". With
    // "none" the viewBox stretches on each axis separately instead of keeping its proportions.
    return " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" preserveAspectRatio=\"none\"";
}

// A number written so the reader gets it back exactly.
std::string Exact(double value) {
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // at most 24 characters, so the buffer cannot run out.
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// The reader sizes its picture in floats and rounds each side up.
constexpr double kLargestNaturalSide = 16384;
std::optional<int> WholePixels(double length) {
    // Written as a negation so that NaN is refused too; the upper limit also keeps the cast to int
    // in range.
    if (!(length > 0) || length > kLargestNaturalSide) return std::nullopt;
    // Narrowing to float before rounding up matters: 10.2 becomes 11, but 100.00000001 is 100 as a
    // float and stays 100 rather than becoming 101.
    return static_cast<int>(std::ceil(static_cast<float>(length)));
}

// One side: its own attribute, or the viewBox's when the attribute is absent or zero.
std::optional<int> NaturalSide(std::optional<std::string_view> attribute, std::optional<double> viewBoxSide) {
    // A negative length or one in another unit gives up at once and does not fall back to the
    // viewBox; only an absent or zero attribute does.
    if (attribute) {
        auto length = PixelLength(*attribute);
        if (!length || *length < 0) return std::nullopt;
        if (*length > 0) return WholePixels(*length);
    }
    return viewBoxSide ? WholePixels(*viewBoxSide) : std::nullopt;
}

}  // namespace

std::optional<std::pair<int, int>> SvgNaturalSize(std::string_view svg) {
    auto tag = RootTag(svg);
    if (!tag) return std::nullopt;
    std::string_view attributes = svg.substr(tag->begin, tag->end - tag->begin);
    std::optional<Box> viewBox;
    // An unreadable viewBox counts as none here, which matters only if a side has to fall back on
    // it.
    if (auto text = AttributeValue(attributes, "viewBox")) viewBox = ViewBox(*text);
    // The sides are settled independently: width="200" with no height and a viewBox of "0 0 100
    // 50" gives 200 x 50.
    auto width = NaturalSide(AttributeValue(attributes, "width"),
                             viewBox ? std::optional(viewBox->width) : std::nullopt);
    auto height = NaturalSide(AttributeValue(attributes, "height"),
                              viewBox ? std::optional(viewBox->height) : std::nullopt);
    if (!width || !height) return std::nullopt;
    return std::pair{*width, *height};
}

std::optional<std::string> ResizeSvg(std::string_view svg, int width, int height, int naturalWidth,
                                     int naturalHeight) {
    auto tag = RootTag(svg);
    if (!tag) return std::nullopt;
    std::string attributes(svg.substr(tag->begin, tag->end - tag->begin));
    bool hasViewBox = FindAttribute(attributes, "viewBox").has_value();
    // The old entries have to go before new ones are written, because XML does not allow an
    // attribute twice in one tag.
    for (std::string_view name : {"width", "height", "preserveAspectRatio"})
        attributes = WithoutAttribute(std::move(attributes), name);
    std::string sized = SizeAttributes(width, height);
    // A 200 x 100 root without a viewBox, asked for at 400 x 200, gets "0 0 200 100" and so draws
    // at twice the scale.
    if (!hasViewBox)
        sized += " viewBox=\"0 0 " + std::to_string(naturalWidth) + " " + std::to_string(naturalHeight) + "\"";
    return WithRoot(svg, *tag, sized, attributes);
}

std::optional<std::string> ResizeSvgBand(std::string_view svg, int width, int height, int top, int rows,
                                         int naturalWidth, int naturalHeight) {
    auto tag = RootTag(svg);
    // The height is a divisor below, so zero must be turned away here.
    if (!tag || height <= 0) return std::nullopt;
    std::string attributes(svg.substr(tag->begin, tag->end - tag->begin));
    Box box{0, 0, static_cast<double>(naturalWidth), static_cast<double>(naturalHeight)};
    // `text` views `attributes`, so the numbers are read out before the loop below changes that
    // string.
    if (auto text = AttributeValue(attributes, "viewBox")) {
        auto read = ViewBox(*text);
        if (!read) return std::nullopt;
        box = *read;
    }
    for (std::string_view name : {"width", "height", "preserveAspectRatio", "viewBox"})
        attributes = WithoutAttribute(std::move(attributes), name);
    // With a viewBox of "0 0 100 50" and a height of 200, a row covers 0.25 units, so 100 rows
    // from top 50 get the viewBox "0 12.5 100 25". Exact keeps such fractions from being rounded,
    // which would shift neighbouring bands against each other.
    double unitsPerRow = box.height / height;
    std::string sized = SizeAttributes(width, rows) + " viewBox=\"" + Exact(box.x) + " " +
                        Exact(box.y + unitsPerRow * top) + " " + Exact(box.width) + " " + Exact(unitsPerRow * rows) +
                        "\"";
    return WithRoot(svg, *tag, sized, attributes);
}

}  // namespace kl
