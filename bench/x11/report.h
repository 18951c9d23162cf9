// A table of figures, printed as a text table (Markdown's pipe table, so it
// can go into a README as it is) or as CSV.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace xbench {

class Table {
 public:
  explicit Table(std::vector<std::string> headers);
  void Add(std::vector<std::string> cells);  // one cell per header
  void PrintText(std::ostream& out) const;
  void PrintCsv(std::ostream& out) const;

 private:
  std::vector<std::string> headers_;
  std::vector<std::vector<std::string>> rows_;
};

// The median of the values; NaN for none.
double Median(std::vector<double> values);

// A figure with `decimals` decimals; "-" for NaN.
std::string Fixed(double value, int decimals);
// a / b with two decimals; "-" when either is NaN or b is not above zero.
std::string Ratio(double a, double b);

}  // namespace xbench
