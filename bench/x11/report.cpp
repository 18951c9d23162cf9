/*
 * Gathers rows of text cells and writes them as an aligned pipe table or as comma-separated lines,
 * and turns figures into such cells. NaN stands for a figure that could not be had: Median returns
 * it for no values, and Fixed and Ratio write it as "-". PrintText goes through all rows for the
 * column widths before it writes the first line.
 */
#include "report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace xbench {

namespace {

// Characters on the screen, not bytes: "÷" is two bytes of UTF-8.
std::size_t Columns(const std::string& text) {
  std::size_t columns = 0;
  // Continuation bytes of UTF-8 look like 10xxxxxx; only the others start a character.
  for (const char byte : text)
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++columns;
  return columns;
}

}  // namespace

Table::Table(std::vector<std::string> headers) : headers_(std::move(headers)) {}

void Table::Add(std::vector<std::string> cells) {
  // Pads a short row with empty cells and cuts a long one, so PrintText never indexes past widths.
  cells.resize(headers_.size());
  rows_.push_back(std::move(cells));
}

void Table::PrintText(std::ostream& out) const {
  std::vector<std::size_t> widths;
  for (const std::string& header : headers_) widths.push_back(Columns(header));
  for (const auto& row : rows_)
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], Columns(row[i]));
  const auto line = [&](const std::vector<std::string>& cells) {
    out << '|';
    for (std::size_t i = 0; i < cells.size(); ++i)
      out << ' ' << cells[i] << std::string(widths[i] - Columns(cells[i]), ' ') << " |";
    out << '\n';
  };
  line(headers_);
  out << '|';
  // The 2 is for the spaces on either side of a cell.
  for (const std::size_t width : widths) out << std::string(width + 2, '-') << '|';
  out << '\n';
  for (const auto& row : rows_) line(row);
}

void Table::PrintCsv(std::ostream& out) const {
  const auto line = [&](const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) out << (i ? "," : "") << cells[i];
    out << '\n';
  };
  line(headers_);
  for (const auto& row : rows_) line(row);
}

double Median(std::vector<double> values) {
  if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1) return *middle;
  // nth_element has put nothing greater than *middle before it. For 4, 1, 3, 2 *middle is 3, the
  // largest before it 2, the median 2.5.
  const double below = *std::max_element(values.begin(), middle);
  return (below + *middle) / 2;
}

std::string Fixed(double value, int decimals) {
  if (std::isnan(value)) return "-";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Ratio(double a, double b) {
  if (std::isnan(a) || std::isnan(b) || !(b > 0)) return "-";
  return Fixed(a / b, 2);
}

}  // namespace xbench
