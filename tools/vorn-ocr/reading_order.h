// Reading order of boxed elements: rows top to bottom, each row left to right.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace vorn::ocr {

// Normalised box: 0..1 across the upright picture, origin bottom-left, y grows upwards.
struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double minX() const { return x; }
  double minY() const { return y; }
  double maxY() const { return y + height; }
  double midY() const { return y + height / 2; }

  bool operator==(const Rect&) const = default;
};

// One recognised text line.
struct Observed {
  std::string text;
  Rect box;

  bool operator==(const Observed&) const = default;
};

// Elements whose boxes overlap the reference (first element) of the latest row by at least
// half the smaller height join that row; both sorts are stable.
template <class T, class BoxOf>
std::vector<T> inReadingOrder(std::vector<T> elements, BoxOf boxOf) {
  std::stable_sort(elements.begin(), elements.end(),
                   [&](const T& a, const T& b) { return boxOf(a).midY() > boxOf(b).midY(); });
  std::vector<std::vector<T>> rows;
  for (auto& element : elements) {
    if (!rows.empty()) {
      const Rect reference = boxOf(rows.back().front());
      const Rect box = boxOf(element);
      const double overlap = std::min(reference.maxY(), box.maxY()) - std::max(reference.minY(), box.minY());
      if (overlap >= 0.5 * std::min(reference.height, box.height)) {
        rows.back().push_back(std::move(element));
        continue;
      }
    }
    rows.emplace_back();
    rows.back().push_back(std::move(element));
  }
  std::vector<T> ordered;
  ordered.reserve(elements.size());
  for (auto& row : rows) {
    std::stable_sort(row.begin(), row.end(),
                     [&](const T& a, const T& b) { return boxOf(a).minX() < boxOf(b).minX(); });
    for (auto& element : row) {
      ordered.push_back(std::move(element));
    }
  }
  return ordered;
}

}  // namespace vorn::ocr
