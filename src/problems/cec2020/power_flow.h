#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#include "problems/cec2020/tables/ps2_p.h"
#include "problems/cec2020/tables/ps2_q.h"
#include "problems/problem.h"

// The arithmetic the power-system problems RC34 to RC43 share: complex numbers as pairs of
// doubles, the product I = Y V in the order of the BLAS that made the reference values, and
// the current mismatch at a bus.
namespace hybrid::cec2020::power_flow {

struct Complex {
  double re;
  double im;
};

constexpr Complex operator+(Complex a, Complex b) {
  return {a.re + b.re, a.im + b.im};
}

// (ac - bd, ad + bc), each product rounded on its own.
constexpr Complex operator*(Complex a, Complex b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// Smith's quotient as the GNU C runtime computes it (__divdc3), which Octave's complex
// division comes to; no operand in the suite's boxes needs the runtime's rescaling. 0 / 0
// is NaN, as in Octave.
inline Complex operator/(Complex numerator, Complex denominator) {
  const double a = numerator.re;
  const double b = numerator.im;
  const double c = denominator.re;
  const double d = denominator.im;
  constexpr double smallest = std::numeric_limits<double>::min();
  if (std::fabs(c) < std::fabs(d)) {
    const double r = c / d;
    const double scale = c * r + d;
    if (std::fabs(r) > smallest) return {(a * r + b) / scale, (b * r - a) / scale};
    return {(c * (a / d) + b) / scale, (c * (b / d) - a) / scale};
  }
  const double r = d / c;
  const double scale = d * r + c;
  if (std::fabs(r) > smallest) return {(b * r + a) / scale, (b - a * r) / scale};
  return {(a + d * (b / c)) / scale, (b - d * (a / c)) / scale};
}

// The modulus is the C library's hypot, not the square root of the sum of squares.
inline double modulus(Complex z) {
  return std::hypot(z.re, z.im);
}

// One complex value a bus, bus 1 first.
template <std::size_t n>
using Buses = std::array<Complex, n>;

// An n x n real matrix, row by row.
template <std::size_t n>
using Matrix = std::array<double, n * n>;

// The columns of one block whose entry is not zero, in order.
struct BlockColumns {
  std::array<std::uint8_t, 4> column{};
  std::uint8_t count = 0;
};

// For each row, its blocks of columns in the product's order (the blocks of four, then the
// last two columns), each with the columns whose entry of G, and those whose entry of B, is
// not zero.
template <std::size_t n>
struct Sparsity {
  struct Block {
    BlockColumns g;
    BlockColumns b;
  };
  std::array<std::array<Block, n / 4 + 1>, n> rows{};
};

template <std::size_t n>
constexpr Sparsity<n> sparsityOf(const Matrix<n>& g, const Matrix<n>& b) {
  static_assert(n < 256, "columns are held in a byte");
  Sparsity<n> sparsity{};
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      auto& block = sparsity.rows[i][j / 4];
      for (const auto& [entry, columns] :
           {std::pair{g[i * n + j], &block.g}, std::pair{b[i * n + j], &block.b}}) {
        if (entry != 0.0) columns->column[columns->count++] = static_cast<std::uint8_t>(j);
      }
    }
  }
  return sparsity;
}

// The sum of one block's products row[j] v[j].*part over the given columns, gathered by fused
// multiply-adds: the kernel's, with its zero entries left out.
template <std::size_t n>
double gathered(const double* row, const BlockColumns& columns, const Buses<n>& v,
                double Complex::*part) {
  if (columns.count == 0) return 0.0;
  double sum = row[columns.column[0]] * (v[columns.column[0]].*part);
  for (std::size_t k = 1; k < columns.count; ++k) {
    sum = std::fma(row[columns.column[k]], v[columns.column[k]].*part, sum);
  }
  return sum;
}

template <std::size_t n>
bool allFinite(const Buses<n>& v) {
  for (const Complex& z : v) {
    if (!(std::isfinite(z.re) && std::isfinite(z.im))) return false;
  }
  return true;
}

// Row i (from 0) of Y V, Y = G + iB, in the order of OpenBLAS's Haswell kernel, which Octave
// used for the reference: the first n - n mod 4 rows in blocks of four columns, each block's
// products gathered by fused multiply-adds before the block joins the row's sum, then the
// last two columns as a block; the last rows summed column by column. A plain sequential sum
// differs in the last bits in most rows. A zero entry's product with a finite voltage is a
// zero, which can only change the sign of a zero sum (and fma(a, b, 0) is a b rounded), and
// the kernel's last step, 0 + (1 s - 0 t), makes every zero +0: with finite voltages the zero
// entries are left out, for the same bits, and the whole sum is taken otherwise.
template <std::size_t n>
Complex rowTimes(const Matrix<n>& g, const Matrix<n>& b, const Sparsity<n>& sparsity,
                 const Buses<n>& v, std::size_t i, bool finiteVoltages) {
  static_assert(n % 4 == 2, "the order of the suite's two sizes, 30 and 38 buses");
  const double* gi = g.data() + i * n;
  const double* bi = b.data() + i * n;
  double sr = 0.0;
  double si = 0.0;
  const auto addBlock = [&](double rr, double ir, double ri, double ii) {
    sr = sr + (rr - ii);
    si = si + (ir + ri);
  };
  if (i < n - n % 4 && finiteVoltages) {
    for (const auto& block : sparsity.rows[i]) {
      if (block.g.count == 0 && block.b.count == 0) continue;
      addBlock(gathered(gi, block.g, v, &Complex::re), gathered(bi, block.b, v, &Complex::re),
               gathered(gi, block.g, v, &Complex::im), gathered(bi, block.b, v, &Complex::im));
    }
  } else if (i < n - n % 4) {
    for (std::size_t first = 0; first < n; first += 4) {
      BlockColumns columns{};
      for (std::size_t j = first; j < first + 4 && j < n; ++j) {
        columns.column[columns.count++] = static_cast<std::uint8_t>(j);
      }
      addBlock(gathered(gi, columns, v, &Complex::re), gathered(bi, columns, v, &Complex::re),
               gathered(gi, columns, v, &Complex::im), gathered(bi, columns, v, &Complex::im));
    }
  } else {
    for (std::size_t j = 0; j < n; ++j) {
      sr = sr + (gi[j] * v[j].re - bi[j] * v[j].im);
      si = si + (gi[j] * v[j].im + bi[j] * v[j].re);
    }
  }
  // The BLAS's y = alpha (A x) + beta y with alpha = 1 and y = 0.
  return {0.0 + (1.0 * sr - 0.0 * si), 0.0 + (1.0 * si + 0.0 * sr)};
}

// V1 as given, then V_k = (x_{k-1}, x_{k+n-2}) for k = 2..n: the real parts of V2..Vn first,
// then their imaginary parts.
template <std::size_t n, std::size_t dimension>
Buses<n> voltagesAfter(Complex first, const std::array<double, dimension>& x) {
  static_assert(dimension >= 2 * n - 2);
  Buses<n> v{};
  v[0] = first;
  for (std::size_t k = 1; k < n; ++k) v[k] = {x[k - 1], x[k - 1 + (n - 1)]};
  return v;
}

// The whole of I = Y V.
template <std::size_t n>
Buses<n> product(const Matrix<n>& g, const Matrix<n>& b, const Sparsity<n>& sparsity,
                 const Buses<n>& v) {
  const bool finite = allFinite(v);
  Buses<n> current{};
  for (std::size_t i = 0; i < n; ++i) current[i] = rowTimes(g, b, sparsity, v, i, finite);
  return current;
}

// A point with every coordinate `value`: most of these problems' boxes are -1 to 1.
template <int dimension>
constexpr Point<dimension> filled(double value) {
  Point<dimension> point{};
  point.fill(value);
  return point;
}

// Octave keeps a complex array whose imaginary parts are all 0 as a real one, and then
// divides by its entries as real numbers: where every bus voltage is real, S / V is
// (P / Vr, Q / Vr), or (P / Vr, 0) where every Q is 0 as well. Only the box's centre has it.
struct Narrowing {
  bool realVoltages;
  bool realPowers;
};

template <std::size_t n>
Narrowing narrowingOf(const Buses<n>& voltage, const Buses<n>& power, std::size_t first) {
  Narrowing narrowing{true, true};
  for (const Complex& z : voltage) narrowing.realVoltages = narrowing.realVoltages && z.im == 0.0;
  for (std::size_t k = first; k < n; ++k) {
    narrowing.realPowers = narrowing.realPowers && power[k].im == 0.0;
  }
  return narrowing;
}

inline Complex quotient(Complex power, Complex voltage, Narrowing narrowing) {
  if (!narrowing.realVoltages) return power / voltage;
  if (narrowing.realPowers) return {power.re / voltage.re, 0.0};
  return {power.re / voltage.re, power.im / voltage.re};
}

// The current mismatches of buses first..n (from 0) into h: the real parts at h[0..], the
// imaginary parts after them. I - conj(S / V); the code subtracts Im conj(S / V) = -qi.
template <std::size_t n, std::size_t m>
void currentMismatches(const Buses<n>& current, const Buses<n>& voltage, const Buses<n>& power,
                       std::size_t first, std::array<double, m>& h) {
  const Narrowing narrowing = narrowingOf(voltage, power, first);
  const std::size_t count = n - first;
  for (std::size_t k = first; k < n; ++k) {
    const Complex q = quotient(power[k], voltage[k], narrowing);
    h[k - first] = current[k].re - q.re;
    h[count + k - first] = current[k].im - (-q.im);
  }
}

// The voltage-dependent load of the 38-bus system at bus k (from 0) whose voltage has modulus
// u: P0 pow(u / Vref, alpha) from columns 1, 5 and 6 of the table, pow also where alpha is 6.
// Where alpha is 0, pow is 1 whatever u, and is not called.
inline double load(const std::array<double, 38 * 6>& table, std::size_t k, double u) {
  const double* row = table.data() + 6 * k;
  return row[0] * (row[5] == 0.0 ? 1.0 : std::pow(u / row[4], row[5]));
}

// The active and reactive loads at bus k.
inline Complex loadAt(std::size_t k, Complex v) {
  const double u = modulus(v);
  return {load(tables::ps2P, k, u), load(tables::ps2Q, k, u)};
}

}  // namespace hybrid::cec2020::power_flow
