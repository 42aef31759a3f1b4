#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "simd/double_pair.h"

namespace hybrid {

// a . b over n entries in a fixed order: four running sums over the entries by their index
// modulo 4, added as (s0 + s1) + (s2 + s3), then the last n mod 4 products in turn. Four
// chains in place of one, for the latency of the additions; the same bits on any machine. The
// sums are kept as two pairs of lanes, which are the four chains' own operations.
inline double dot(const double* a, const double* b, std::size_t n) {
  DoublePair s01 = {0.0, 0.0};
  DoublePair s23 = {0.0, 0.0};
  std::size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    s01 += loadPair(a + k) * loadPair(b + k);
    s23 += loadPair(a + k + 2) * loadPair(b + k + 2);
  }
  double sum = (s01[0] + s01[1]) + (s23[0] + s23[1]);
  for (; k < n; ++k) sum += a[k] * b[k];
  return sum;
}

// a . b and a . c at once, each exactly as dot computes it: a's entries loaded once for both.
inline std::array<double, 2> dotsWith(const double* a, const double* b, const double* c,
                                      std::size_t n) {
  DoublePair b01 = {0.0, 0.0};
  DoublePair b23 = {0.0, 0.0};
  DoublePair c01 = {0.0, 0.0};
  DoublePair c23 = {0.0, 0.0};
  std::size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    const DoublePair a01 = loadPair(a + k);
    const DoublePair a23 = loadPair(a + k + 2);
    b01 += a01 * loadPair(b + k);
    b23 += a23 * loadPair(b + k + 2);
    c01 += a01 * loadPair(c + k);
    c23 += a23 * loadPair(c + k + 2);
  }
  double sumB = (b01[0] + b01[1]) + (b23[0] + b23[1]);
  double sumC = (c01[0] + c01[1]) + (c23[0] + c23[1]);
  for (; k < n; ++k) {
    sumB += a[k] * b[k];
    sumC += a[k] * c[k];
  }
  return {sumB, sumC};
}

// The damped Gauss-Newton step of a repair: dx = -J^T (J J^T + lambda I)^-1 r over the chosen
// rows of J, lambda being `damping` times the largest diagonal entry of J J^T. A Cholesky
// factorisation in a fixed order, so the bits depend on nothing but the inputs; no library
// linear algebra. Its room is sized once, for the most rows and columns it will see.
class DampedStep {
  // J J^T over the columns not frozen, for the frozen columns it was made with.
  struct HeldGram {
    std::vector<double> gram;
    std::vector<char> frozen;
    bool valid = false;
  };

 public:
  DampedStep() = default;
  DampedStep(std::size_t maxRows, std::size_t columns)
      : gram_(maxRows * maxRows),
        normal_(maxRows * maxRows),
        solution_(maxRows),
        adjusted_(maxRows),
        packed_(maxRows * columns),
        step_(columns),
        frozen_(columns),
        columns_(columns) {
    for (HeldGram& held : heldGrams_) {
      held.gram.resize(maxRows * maxRows);
      held.frozen.resize(columns);
    }
  }

  // jacobian: row-major, `columns` entries a row; rows: which of its rows, with their residuals.
  // False, dx not to be used, when the system has no positive pivot (every chosen row zero, or a
  // damping too small for the rounding) or a step that is not finite. `again` says that the
  // Jacobian and the rows are those of the last call, unchanged: its J J^T is then reused, and
  // a step tried again with another damping costs only the factorisation.
  bool solve(std::span<const double> jacobian, std::span<const std::size_t> rows,
             std::span<const double> residuals, double damping, std::span<double> dx,
             bool again = false) {
    std::fill(frozen_.begin(), frozen_.end(), 0);
    if (!again) {
      multiply(jacobian, rows, gram_);
      for (HeldGram& held : heldGrams_) held.valid = false;
    }
    std::copy(gram_.begin(), gram_.begin() + rows.size() * rows.size(), normal_.begin());
    return factorizedStep(jacobian, rows, residuals, damping, dx);
  }

  // The same for a point x in the box [lower, upper]: a variable that the step would take out
  // of the box is held on the bound it crosses, and the others solve again for what it leaves
  // (two passes at most), so that a step along a bound is not lost to clamping.
  bool solveInBox(std::span<const double> jacobian, std::span<const std::size_t> rows,
                  std::span<const double> residuals, double damping, std::span<const double> x,
                  std::span<const double> lower, std::span<const double> upper,
                  std::span<double> dx, bool again = false) {
    if (!solve(jacobian, rows, residuals, damping, dx, again)) return false;
    for (std::size_t pass = 0; pass < heldGrams_.size() && holdOnBounds(x, lower, upper, dx);
         ++pass) {
      for (std::size_t r = 0; r < rows.size(); ++r) {
        double sum = residuals[r];
        for (std::size_t j = 0; j < columns_; ++j) {
          if (frozen_[j] != 0) sum += jacobian[rows[r] * columns_ + j] * dx[j];
        }
        adjusted_[r] = sum;
      }
      if (!solveFree(jacobian, rows, std::span<const double>(adjusted_).first(rows.size()), damping,
                     dx, heldGrams_[pass])) {
        return false;
      }
    }
    return true;
  }

 private:
  // The lower triangle of J J^T over the chosen rows and the columns not frozen, into `into`:
  // the rows' free columns packed side by side first, so that each entry is one dot product.
  void multiply(std::span<const double> jacobian, std::span<const std::size_t> rows,
                std::vector<double>& into) {
    const std::size_t n = rows.size();
    std::size_t free = 0;
    for (std::size_t a = 0; a < n; ++a) {
      const double* row = jacobian.data() + rows[a] * columns_;
      double* packed = packed_.data() + a * columns_;
      free = 0;
      for (std::size_t j = 0; j < columns_; ++j) {
        if (frozen_[j] == 0) packed[free++] = row[j];
      }
    }
    for (std::size_t a = 0; a < n; ++a) {
      const double* rowA = packed_.data() + a * columns_;
      const auto packed = [&](std::size_t r) { return packed_.data() + r * columns_; };
      std::size_t b = 0;
      for (; b + 1 <= a; b += 2) {
        const std::array<double, 2> entries = dotsWith(rowA, packed(b), packed(b + 1), free);
        into[a * n + b] = entries[0];
        into[a * n + b + 1] = entries[1];
      }
      if (b == a) into[a * n + a] = dot(rowA, rowA, free);
    }
  }

  // The step over the columns not frozen; a frozen column's dx is left as it is. The pass's
  // J J^T over those columns is kept and used again while the same columns are held.
  bool solveFree(std::span<const double> jacobian, std::span<const std::size_t> rows,
                 std::span<const double> residuals, double damping, std::span<double> dx,
                 HeldGram& held) {
    const std::size_t entries = rows.size() * rows.size();
    if (!held.valid || held.frozen != frozen_) {
      multiply(jacobian, rows, held.gram);
      held.frozen = frozen_;
      held.valid = true;
    }
    std::copy(held.gram.begin(), held.gram.begin() + static_cast<std::ptrdiff_t>(entries),
              normal_.begin());
    return factorizedStep(jacobian, rows, residuals, damping, dx);
  }

  // The step from J J^T in normal_'s lower triangle: damped, factorised, solved.
  bool factorizedStep(std::span<const double> jacobian, std::span<const std::size_t> rows,
                      std::span<const double> residuals, double damping, std::span<double> dx) {
    const std::size_t n = rows.size();
    const auto row = [&](std::size_t r) { return jacobian.subspan(rows[r] * columns_, columns_); };
    double largestDiagonal = 0.0;
    for (std::size_t a = 0; a < n; ++a) {
      largestDiagonal = std::max(largestDiagonal, normal_[a * n + a]);
    }
    if (!(largestDiagonal > 0.0 && std::isfinite(largestDiagonal))) return false;
    const double lambda = damping * largestDiagonal;
    for (std::size_t a = 0; a < n; ++a) normal_[a * n + a] += lambda;
    if (!factorize(n)) return false;
    substitute(n, residuals);
    // J^T times the solution, each sum over the rows in their order, row by row.
    std::fill(step_.begin(), step_.end(), 0.0);
    for (std::size_t r = 0; r < n; ++r) {
      const std::span<const double> jr = row(r);
      const double y = solution_[r];
      for (std::size_t j = 0; j < columns_; ++j) step_[j] += jr[j] * y;
    }
    for (std::size_t j = 0; j < columns_; ++j) {
      if (frozen_[j] != 0) continue;
      if (!std::isfinite(step_[j])) return false;
      dx[j] = -step_[j];
    }
    return true;
  }

  // Freezes each free variable that x + dx takes out of the box, its dx set to reach the bound;
  // true if any was.
  bool holdOnBounds(std::span<const double> x, std::span<const double> lower,
                    std::span<const double> upper, std::span<double> dx) {
    bool held = false;
    for (std::size_t j = 0; j < columns_; ++j) {
      const double moved = x[j] + dx[j];
      if (frozen_[j] != 0 || (moved >= lower[j] && moved <= upper[j])) continue;
      dx[j] = (moved < lower[j] ? lower[j] : upper[j]) - x[j];
      frozen_[j] = 1;
      held = true;
    }
    return held;
  }

  // The lower triangle of normal_ becomes L with L L^T = normal_.
  bool factorize(std::size_t n) {
    for (std::size_t j = 0; j < n; ++j) {
      const double* rowJ = normal_.data() + j * n;
      const double pivot = rowJ[j] - dot(rowJ, rowJ, j);
      if (!(pivot > 0.0)) return false;
      const double diagonal = std::sqrt(pivot);
      normal_[j * n + j] = diagonal;
      for (std::size_t i = j + 1; i < n; ++i) {
        double* rowI = normal_.data() + i * n;
        rowI[j] = (rowI[j] - dot(rowI, rowJ, j)) / diagonal;
      }
    }
    return true;
  }

  // solution_ = (L L^T)^-1 residuals: forward, then backward substitution.
  void substitute(std::size_t n, std::span<const double> residuals) {
    for (std::size_t i = 0; i < n; ++i) {
      const double* rowI = normal_.data() + i * n;
      solution_[i] = (residuals[i] - dot(rowI, solution_.data(), i)) / rowI[i];
    }
    for (std::size_t i = n; i-- > 0;) {
      double sum = solution_[i];
      for (std::size_t k = i + 1; k < n; ++k) sum -= normal_[k * n + i] * solution_[k];
      solution_[i] = sum / normal_[i * n + i];
    }
  }

  std::vector<double> gram_;           // J J^T of the last solve's rows, no column frozen
  std::array<HeldGram, 2> heldGrams_;  // each pass's, with the columns it held
  std::vector<double> normal_;         // J J^T + lambda I, then its factor
  std::vector<double> solution_;       // (J J^T + lambda I)^-1 r
  std::vector<double> adjusted_;       // r with the held variables' part of the step added
  std::vector<double> packed_;         // the chosen rows of J over the free columns, side by side
  std::vector<double> step_;           // J^T (J J^T + lambda I)^-1 r, every column
  std::vector<char> frozen_;           // 1 for a variable held on a bound
  std::size_t columns_ = 0;
};

// The rows a repair step aims at, from g1..gq, h1..hm at the point: each violated inequality,
// aimed `margin` inside (g = -margin), and every equality, aimed at h = 0, so that the met ones
// stay met. Returns how many rows were chosen.
inline std::size_t chooseRepairRows(std::span<const double> values, std::size_t inequalityCount,
                                    double margin, std::span<std::size_t> rows,
                                    std::span<double> residuals) {
  std::size_t chosen = 0;
  for (std::size_t r = 0; r < values.size(); ++r) {
    const bool inequality = r < inequalityCount;
    if (inequality && !(values[r] > 0.0)) continue;
    rows[chosen] = r;
    residuals[chosen] = inequality ? values[r] + margin : values[r];
    ++chosen;
  }
  return chosen;
}

}  // namespace hybrid
