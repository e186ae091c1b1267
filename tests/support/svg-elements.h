#ifndef RELIEF_TESTS_SUPPORT_SVG_ELEMENTS_H
#define RELIEF_TESTS_SUPPORT_SVG_ELEMENTS_H

// The elements of an SVG picture as relief writes them, each with the
// attributes it inherits from the groups around it, and the boxes they
// cover on the page, texts measured as the pictures measure them.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "relief/tracks/svg-picture.h"
#include "test-files.h"

namespace svg_elements {

struct Box {
  double left, top, right, bottom;

  bool overlaps(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  bool within(const Box& outer, double slack = 0.5) const {
    return left >= outer.left - slack && right <= outer.right + slack && top >= outer.top - slack &&
           bottom <= outer.bottom + slack;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << '[' << b.left << ", " << b.top << " .. " << b.right << ", " << b.bottom << ']';
}

struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;  // its own and its groups'
  std::string text;                               // of a text or title, unescaped

  bool has(const std::string& key) const { return attributes.count(key) != 0; }
  std::string get(const std::string& key) const {
    const auto at = attributes.find(key);
    return at == attributes.end() ? std::string() : at->second;
  }
  double number(const std::string& key) const { return std::atof(get(key).c_str()); }
  bool is(const std::string& class_name) const {
    std::istringstream names(get("class"));
    for (std::string n; names >> n;)
      if (n == class_name) return true;
    return false;
  }
};

inline std::string unescaped(const std::string& text) {
  static const std::pair<const char*, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  for (std::size_t k = 0; k < text.size();) {
    bool replaced = false;
    for (const auto& [entity, c] : kEntities)
      if (text.compare(k, std::char_traits<char>::length(entity), entity) == 0) {
        out += c;
        k += std::char_traits<char>::length(entity);
        replaced = true;
        break;
      }
    if (!replaced) out += text[k++];
  }
  return out;
}

// Every element in document order. Attributes that only groups pass on
// (`class` included) are inherited by what the groups hold.
inline std::vector<Element> readElements(const std::string& svg) {
  std::vector<Element> elements;
  std::vector<std::map<std::string, std::string>> open{{}};
  for (std::size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
    if (svg.compare(at, 2, "<?") == 0 || svg.compare(at, 4, "<!--") == 0) continue;
    const std::size_t close = svg.find('>', at);
    if (close == std::string::npos) break;
    if (svg[at + 1] == '/') {
      if (open.size() > 1) open.pop_back();
      continue;
    }
    const std::string tag = svg.substr(at + 1, close - at - 1);
    const bool self_closing = !tag.empty() && tag.back() == '/';
    Element e;
    std::size_t k = 0;
    while (k < tag.size() && !std::isspace(static_cast<unsigned char>(tag[k])) && tag[k] != '/')
      e.name += tag[k++];
    e.attributes = open.back();
    e.attributes.erase("x"), e.attributes.erase("y"), e.attributes.erase("transform");
    for (;;) {
      const std::size_t eq = tag.find('=', k);
      if (eq == std::string::npos) break;
      std::size_t key_start = tag.find_first_not_of(" \t\n", k);
      const std::string key = tag.substr(key_start, eq - key_start);
      const std::size_t value_start = eq + 2, value_end = tag.find('"', value_start);
      e.attributes[key] = unescaped(tag.substr(value_start, value_end - value_start));
      k = value_end + 1;
    }
    if (e.name == "text" || e.name == "title") {
      const std::size_t end = svg.find("</" + e.name + ">", close);
      e.text = unescaped(svg.substr(close + 1, end - close - 1));
      at = end;
      elements.push_back(e);
      continue;
    }
    if (!self_closing) open.push_back(e.attributes);
    elements.push_back(std::move(e));
  }
  return elements;
}

// Points of a path made of M, L, H, V and Z commands with absolute coordinates.
inline std::vector<std::pair<double, double>> pathPoints(const std::string& d) {
  std::vector<std::pair<double, double>> points;
  std::istringstream in(d);
  char command = 'M';
  double x = 0, y = 0;
  for (;;) {
    in >> std::ws;
    const int next = in.peek();
    if (next == EOF) break;
    if (std::isalpha(next)) {
      command = static_cast<char>(in.get());
      if (command == 'Z' || command == 'z') continue;
    }
    if (command == 'H')
      in >> x;
    else if (command == 'V')
      in >> y;
    else
      in >> x >> y;
    if (!in) break;
    points.emplace_back(x, y);
  }
  return points;
}

// The box of an element on the page; a text's from its size, anchor and
// characters, rotated when it is turned by a quarter.
inline Box boxOf(const Element& e) {
  const auto at = [&](const char* key) { return e.number(key); };
  if (e.name == "line")
    return {std::min(at("x1"), at("x2")), std::min(at("y1"), at("y2")),
            std::max(at("x1"), at("x2")), std::max(at("y1"), at("y2"))};
  if (e.name == "rect") {
    // width="100%" covers the picture; its box is none of a test's business.
    if (e.get("width").find('%') != std::string::npos) return {0, 0, 0, 0};
    return {at("x"), at("y"), at("x") + at("width"), at("y") + at("height")};
  }
  if (e.name == "path") {
    Box b{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
          std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (const auto& [x, y] : pathPoints(e.get("d")))
      b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x), std::max(b.bottom, y)};
    return b;
  }
  if (e.name != "text") return {0, 0, 0, 0};
  const double size = e.has("font-size") ? e.number("font-size") : 16;
  const double width = relief::svg::textWidth(e.text, size, e.get("font-weight") == "bold");
  const std::string anchor = e.get("text-anchor");
  const double from = anchor == "middle" ? -width / 2 : anchor == "end" ? -width : 0;
  double x = at("x"), y = at("y");
  const std::string transform = e.get("transform");
  const bool turned = transform.find("rotate(-90)") != std::string::npos ||
                      transform.find("rotate(90)") != std::string::npos;
  if (transform.rfind("translate(", 0) == 0) {
    std::istringstream numbers(transform.substr(10));
    numbers >> x >> y;
  }
  if (!turned) return {x + from, y - 0.75 * size, x + from + width, y + 0.22 * size};
  // Turned by a quarter: the text runs up (-90) or down (90) from its anchor.
  const bool up = transform.find("rotate(-90)") != std::string::npos;
  const double a = up ? y - from - width : y + from, b = a + width;
  return {x - 0.75 * size, a, x + 0.22 * size, b};
}

inline std::string describe(const Element& e) {
  std::ostringstream out;
  out << '<' << e.name << " class=\"" << e.get("class") << "\">";
  if (!e.text.empty()) out << " \"" << e.text << '"';
  out << " at " << boxOf(e);
  return out.str();
}

// What a reader sees of a picture: the lines, shapes and texts in it.
inline bool drawn(const Element& e) {
  return e.name == "line" || e.name == "rect" || e.name == "path" || e.name == "text";
}

// The drawn elements for which `which` holds that do not lie within `area`.
template <class Which>
std::vector<std::string> outside(const std::vector<Element>& elements, const Box& area,
                                 Which which) {
  std::vector<std::string> found;
  for (const Element& e : elements)
    if (drawn(e) && which(e) && !boxOf(e).within(area)) found.push_back(describe(e));
  return found;
}

// Every two texts that overlap.
inline std::vector<std::string> overlappingTexts(const std::vector<Element>& elements) {
  std::vector<const Element*> texts;
  for (const Element& e : elements)
    if (e.name == "text") texts.push_back(&e);
  std::vector<std::string> found;
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      if (boxOf(*texts[i]).overlaps(boxOf(*texts[j])))
        found.push_back(describe(*texts[i]) + " and " + describe(*texts[j]));
  return found;
}

// The box that the elements of a class span together.
inline Box spanOf(const std::vector<Element>& elements, const std::string& class_name) {
  Box b{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
        std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
  for (const Element& e : elements)
    if (e.is(class_name) && drawn(e)) {
      const Box c = boxOf(e);
      b = {std::min(b.left, c.left), std::min(b.top, c.top), std::max(b.right, c.right),
           std::max(b.bottom, c.bottom)};
    }
  return b;
}

// The width and height of the PNG picture that rsvg-convert makes of `svg`,
// or (0, 0) when it cannot.
inline std::pair<int, int> renderedSize(const test_files::fs::path& svg) {
  const test_files::fs::path png = test_files::fs::path(svg).replace_extension(".png");
  const test_files::RunResult r =
      test_files::run({"rsvg-convert", "-o", png.string(), svg.string()}, svg.parent_path());
  const std::string image = test_files::slurp(png);
  if (r.status != 0 || image.size() < 24 || image.compare(1, 3, "PNG") != 0) return {0, 0};
  const auto word = [&](std::size_t at) {
    int value = 0;
    for (std::size_t k = at; k < at + 4; ++k)
      value = value * 256 + static_cast<unsigned char>(image[k]);
    return value;
  };
  return {word(16), word(20)};
}

}  // namespace svg_elements

#endif
