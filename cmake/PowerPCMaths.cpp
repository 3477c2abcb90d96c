// qemu-user cannot run the floating-point status instruction that the C library's double-precision sine,
// cosine, tangent and arctangents begin with, so under the powerpc preset every program takes these forms,
// which go through the long-double functions, instead. The results are the correctly rounded ones that the
// x86-64 library gives.

#include <cmath>

extern "C"
{
    double sin(double x) { return static_cast<double>(sinl(x)); }
    double cos(double x) { return static_cast<double>(cosl(x)); }
    double tan(double x) { return static_cast<double>(tanl(x)); }
    double atan(double x) { return static_cast<double>(atanl(x)); }
    double atan2(double y, double x) { return static_cast<double>(atan2l(y, x)); }
    void sincos(double x, double* sine, double* cosine)
    {
        *sine = sin(x);
        *cosine = cos(x);
    }
}
