#pragma once
// Elementary arithmetic helpers as static functions.

namespace Tizen { namespace Base { namespace Utility {

class Math {
public:
    static const double PI;
    static const double E;

    // Absolute value. For the smallest int/long long the value wraps to itself,
    // as two's complement arithmetic gives (no undefined behaviour).
    static int Abs(int value);
    static long Abs(long value);
    static long long Abs(long long value);
    static float Abs(float value);
    static double Abs(double value);

    static int Min(int a, int b);
    static long Min(long a, long b);
    static long long Min(long long a, long long b);
    static float Min(float a, float b);
    static double Min(double a, double b);

    static int Max(int a, int b);
    static long Max(long a, long b);
    static long long Max(long long a, long long b);
    static float Max(float a, float b);
    static double Max(double a, double b);

    static double Pow(double base, double exponent);
    static double Sqrt(double value);
    static double Floor(double value);
    static double Ceiling(double value);
    // Nearest integral value; halves round away from zero (2.5 -> 3, -2.5 -> -3).
    static double Round(double value);

    Math() = delete;
};

}}}  // namespace Tizen::Base::Utility
