#pragma once
// SVG sprites are rasterised at the size they are drawn, so they stay sharp at any scale.
// The SVG reader draws a document at its root's width and height, fitting the viewBox into
// them; asking for another size is rewriting those two attributes.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kl {

// The size in whole pixels the SVG reader gives the document, read from the root's own
// attributes without drawing it: each of width and height, in plain numbers or "px", else
// the viewBox's, rounded up. Empty where only drawing can tell (other units, percentages,
// no size at all), so the caller asks the reader instead.
std::optional<std::pair<int, int>> SvgNaturalSize(std::string_view svg);

// The document with its root sized `width` x `height` pixels and stretched to fill them
// (a non-uniform scale distorts, as it does for a bitmap). A root without a viewBox gets
// one of its natural size, so the drawing scales instead of being cropped. Empty when the
// text has no <svg> root element.
std::optional<std::string> ResizeSvg(std::string_view svg, int width, int height, int naturalWidth,
                                     int naturalHeight);

// Rows [top, top + rows) of the document as ResizeSvg sizes it `width` x `height`: the same
// drawing with its viewBox cut to the band, so bands drawn apart and stacked make the whole
// picture. Empty when the text has no <svg> root or its viewBox cannot be read.
std::optional<std::string> ResizeSvgBand(std::string_view svg, int width, int height, int top, int rows,
                                         int naturalWidth, int naturalHeight);

}  // namespace kl
