/*
 * Numeric helpers over the standard integer and floating types. Integer Abs negates in the
 * matching unsigned type, so it never overflows. Min and Max use a single comparison, and the
 * floating functions forward to <cmath>.
 */
#include <Tizen/Base/Utility/Math.h>

#include <cmath>

namespace Tizen { namespace Base { namespace Utility {

const double Math::PI = 3.14159265358979323846;
const double Math::E = 2.71828182845904523536;

namespace {

template <typename T, typename U>
T WrappingAbs(T value) {
    // Negating in the unsigned type is defined for every value; the smallest
    // value maps to itself.
    U magnitude = value < 0 ? U(0) - static_cast<U>(value) : static_cast<U>(value);
    return static_cast<T>(magnitude);
}

}  // namespace

int Math::Abs(int value) { return WrappingAbs<int, unsigned int>(value); }
long Math::Abs(long value) { return WrappingAbs<long, unsigned long>(value); }
long long Math::Abs(long long value) { return WrappingAbs<long long, unsigned long long>(value); }
float Math::Abs(float value) { return std::fabs(value); }
double Math::Abs(double value) { return std::fabs(value); }

int Math::Min(int a, int b) { return a < b ? a : b; }
long Math::Min(long a, long b) { return a < b ? a : b; }
long long Math::Min(long long a, long long b) { return a < b ? a : b; }
// A comparison with NaN is false, so Min(NaN, 1) returns 1 while Min(1, NaN) returns NaN; Max
// behaves the same way.
float Math::Min(float a, float b) { return a < b ? a : b; }
double Math::Min(double a, double b) { return a < b ? a : b; }

int Math::Max(int a, int b) { return a > b ? a : b; }
long Math::Max(long a, long b) { return a > b ? a : b; }
long long Math::Max(long long a, long long b) { return a > b ? a : b; }
float Math::Max(float a, float b) { return a > b ? a : b; }
double Math::Max(double a, double b) { return a > b ? a : b; }

double Math::Pow(double base, double exponent) { return std::pow(base, exponent); }
double Math::Sqrt(double value) { return std::sqrt(value); }
double Math::Floor(double value) { return std::floor(value); }
double Math::Ceiling(double value) { return std::ceil(value); }
// std::round sends halves away from zero: -2.5 gives -3 and 2.5 gives 3.
double Math::Round(double value) { return std::round(value); }

}}}  // namespace Tizen::Base::Utility
