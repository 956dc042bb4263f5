/*
 * Rewrites the start tag of an SVG's root as plain text, without building an XML tree. ResizeSvg
 * takes the tag's attribute text, cuts the old sizing attributes out, puts new ones in front and
 * copies the rest of the document unchanged. Spans are offsets into the text that was searched:
 * RootTag's count from the start of the document, FindAttribute's from the start of the attribute
 * text.
 */
#include "engine/render/SvgSizing.h"

#include <cctype>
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
        // A longer element name that merely begins with "<svg" fails this test, and the search
        // goes on behind it.
        if (after < text.size() && (std::isspace(static_cast<unsigned char>(text[after])) || text[after] == '>'))
            break;
        at = after;
    }
    if (at == std::string_view::npos) return std::nullopt;
    // A '>' inside a quoted value does not end the tag, so the open quote is remembered until the
    // same character closes it.
    char quote = 0;
    for (std::size_t i = at + 4; i < text.size(); ++i) {
        char c = text[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            // The slash of a self-closing tag stays outside the span, so new attributes land
            // before it.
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
        // Without the space test, "width" would also match inside "stroke-width".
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
            // startsName guarantees at >= 1. In ` width="5" height="6"` the span for width is [0,
            // 10), so its leading space goes with it.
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

}  // namespace

std::optional<std::string> ResizeSvg(std::string_view svg, int width, int height, int naturalWidth,
                                     int naturalHeight) {
    auto tag = RootTag(svg);
    if (!tag) return std::nullopt;
    std::string attributes(svg.substr(tag->begin, tag->end - tag->begin));
    bool hasViewBox = FindAttribute(attributes, "viewBox").has_value();
    // XML forbids the same attribute twice in one tag, so the old ones must go before the new ones
    // are written.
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
