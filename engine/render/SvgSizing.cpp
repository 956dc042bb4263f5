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
        if (after < text.size() && (std::isspace(static_cast<unsigned char>(text[after])) || text[after] == '>'))
            break;
        at = after;
    }
    if (at == std::string_view::npos) return std::nullopt;
    char quote = 0;
    for (std::size_t i = at + 4; i < text.size(); ++i) {
        char c = text[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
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
    return whole.substr(open + 1, whole.size() - open - 2);
}

// A number as the SVG reader reads one ("12", "+5", "10.5", "1e1") at the front of `text`;
// `text` is left holding what follows it.
std::optional<double> TakeNumber(std::string_view& text) {
    std::size_t skip = !text.empty() && text.front() == '+' ? 1 : 0;
    double value = 0;
    auto [end, error] = std::from_chars(text.data() + skip, text.data() + text.size(), value);
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// A root width or height in pixels: a plain number or one in "px". Empty for anything the
// reader would have to resolve against something else.
std::optional<double> PixelLength(std::string_view text) {
    auto value = TakeNumber(text);
    if (!value || !(text.empty() || text == "px")) return std::nullopt;
    return value;
}

// The viewBox's width and height, its four numbers apart by spaces or commas.
std::optional<std::pair<double, double>> ViewBoxSize(std::string_view text) {
    double numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        while (!text.empty() && (std::isspace(static_cast<unsigned char>(text.front())) || text.front() == ','))
            text.remove_prefix(1);
        auto value = TakeNumber(text);
        if (!value) return std::nullopt;
        numbers[i] = *value;
    }
    return std::pair{numbers[2], numbers[3]};
}

// The reader sizes its picture in floats and rounds each side up.
constexpr double kLargestNaturalSide = 16384;
std::optional<int> WholePixels(double length) {
    if (!(length > 0) || length > kLargestNaturalSide) return std::nullopt;
    return static_cast<int>(std::ceil(static_cast<float>(length)));
}

// One side: its own attribute, or the viewBox's when the attribute is absent or zero.
std::optional<int> NaturalSide(std::optional<std::string_view> attribute, std::optional<double> viewBoxSide) {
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
    std::optional<std::pair<double, double>> viewBox;
    if (auto text = AttributeValue(attributes, "viewBox")) viewBox = ViewBoxSize(*text);
    auto width = NaturalSide(AttributeValue(attributes, "width"),
                             viewBox ? std::optional(viewBox->first) : std::nullopt);
    auto height = NaturalSide(AttributeValue(attributes, "height"),
                              viewBox ? std::optional(viewBox->second) : std::nullopt);
    if (!width || !height) return std::nullopt;
    return std::pair{*width, *height};
}

std::optional<std::string> ResizeSvg(std::string_view svg, int width, int height, int naturalWidth,
                                     int naturalHeight) {
    auto tag = RootTag(svg);
    if (!tag) return std::nullopt;
    std::string attributes(svg.substr(tag->begin, tag->end - tag->begin));
    bool hasViewBox = FindAttribute(attributes, "viewBox").has_value();
    for (std::string_view name : {"width", "height", "preserveAspectRatio"})
        attributes = WithoutAttribute(std::move(attributes), name);
    std::string sized = " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
                        "\" preserveAspectRatio=\"none\"";
    if (!hasViewBox)
        sized += " viewBox=\"0 0 " + std::to_string(naturalWidth) + " " + std::to_string(naturalHeight) + "\"";
    std::string out(svg.substr(0, tag->begin));
    out += sized;
    out += attributes;
    out += svg.substr(tag->end);
    return out;
}

}  // namespace kl
